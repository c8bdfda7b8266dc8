/*
 * Checks a player's message, writes the status reports to temporary HTML files, and mails both
 * with the logs attached. send_feedback validates and writes the files on the caller's thread,
 * then starts send_coroutine, which builds the mail, hands it to the mail client and waits frame
 * by frame. The client answers through send_completed_callback on its own thread, and clearing
 * m_is_sending there is what lets the coroutine go on. Each accepted or rejected call ends in
 * handle_send_finished, which frees m_is_busy and raises the completion event. m_fail_count
 * carries failures from one send to the next and closes IsAvailable at a configured limit.
 */
#include "framework/services/feedback/user_feedback.h"

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>

#include "engine/core/files.h"
#include "engine/core/text/format.h"
#include "engine/core/text/strings.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/device/hardware.h"
#include "engine/device/preferences.h"
#include "engine/device/settings.h"
#include "framework/analytics/metric_event_data.h"
#include "framework/analytics/metrics.h"
#include "framework/config/ab/ab_test_manager.h"
#include "framework/config/ab_variables.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/logging/file_logger.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/foundation/runtime/unit_test_mode.h"
#include "framework/foundation/text/json_formatter.h"
#include "framework/foundation/text/string_extensions.h"
#include "framework/services/app/app_info.h"
#include "framework/services/device/device_utilities.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/network/network_time.h"

namespace Ostrik {

namespace {

using Engine::Wait;
namespace fs = std::filesystem;

constexpr std::string_view SPAN_INDENT = "<span style=\"margin-left: 1em;\">";

// Returns an owned string, so the result does not depend on the life of the text passed in.
std::string trimmed(std::string_view text) {
    return std::string(Engine::trim(text));
}

/// Line breaks become HTML ones, tabs an indent.
std::string to_html_lines(std::string_view text) {
    // Text must be escaped before it comes here: the tags added below would show up as plain text
    // if escape_html ran afterwards.
    std::string html;
    for (char c : text) {
        if (c == '\n')
            html += "<br/>";
        else if (c == '\t')
            html += SPAN_INDENT;
        else
            html += c;
    }
    // Line breaks are already tags at this point, so a trailing one survives the trim, while plain
    // blanks at the ends go.
    return trimmed(html);
}

// The date is converted to UTC first, which is what makes the fixed zero offset at the end true
// for a local date too.
std::string date_text(Engine::DateTime date) {
    const Engine::DateTime utc = date.to_utc();
    return utc.to_string("dd.MM.yyyy HH:mm:ss") + " +00:00";
}

// Keys and values are escaped one by one, before the bold tags go round the key. The breaks stay
// plain newlines, for to_html_lines to turn into tags later.
std::string entries_text(const Engine::OrderedMap<std::string, std::string>& entries) {
    std::string text;
    for (const auto& [key, value] : entries)
        text += "<b>" + UserFeedback::escape_html(key) + "</b>\n" + UserFeedback::escape_html(value) + "\n\n";
    return text;
}

/// The attachment takes the dates of the file that it stands for; a file system that keeps no birth time gives the
/// last write as the creation.
void take_file_dates(const fs::path& file, Engine::MailAttachment& attachment) {
    struct statx info{};
    // When the file cannot be queried, the attachment keeps the dates it already had.
    if (statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME | STATX_ATIME, &info) != 0) return;
    const auto date = [](const statx_timestamp& stamp) {
        // Seconds and nanoseconds are joined into one fraction: 10 s and 500000000 ns give 10.5.
        return Engine::DateTime::from_unix_seconds(static_cast<double>(stamp.tv_sec) + stamp.tv_nsec / 1e9);
    };
    attachment.modification_date = date(info.stx_mtime);
    attachment.read_date = date(info.stx_atime);
    // The mask tells which fields the kernel really filled in, so the birth time is used only when
    // its bit is set.
    attachment.creation_date = (info.stx_mask & STATX_BTIME) ? date(info.stx_btime) : date(info.stx_mtime);
}

// Blank pieces are dropped, so "a, ,b," gives just "a" and "b", and an empty list gives no
// address.
std::vector<std::string> split_addresses(std::string_view list) {
    std::vector<std::string> addresses;
    for (const auto& part : Engine::split(list, ',')) {
        const std::string address = trimmed(part);
        if (!address.empty()) addresses.push_back(address);
    }
    return addresses;
}

}  // namespace

// The views point at string literals and so stay valid for good. A code outside the cases gives an
// empty view, which handle_send_finished replaces with the default text.
std::string_view UserFeedback::SEND_RESULT_TEXT_VALUES(ErrorCodes code) {
    switch (code) {
        case ErrorCodes::Valid: return "Thank you for the feedback";
        case ErrorCodes::InvalidSubject: return "Invalid Subject.\nPlease try again.";
        case ErrorCodes::InvalidSenderEmail: return "Invalid Email Address.\nPlease try again.";
        case ErrorCodes::InvalidFeedbackBody: return "Invalid Message.\nPlease try again.";
        case ErrorCodes::SendFailed: return "Feedback failed to be sent.\nPlease try again later.";
    }
    return {};
}

// Works in a single pass over the input, so the ampersand of an entity just added is not escaped
// again. Running it twice over the same text would escape those ampersands, so each text must pass
// through here once.
std::string UserFeedback::escape_html(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// Needs a complete mail account, both addresses, and fewer failures than the limit: with a limit
// of 3, the third failure makes this false. Only a delivered mail sets the count back to 0, and
// the count is not saved, so it starts at 0 in each run. Input that send_feedback rejects does not
// count as a failure. send_feedback does not ask this itself; that is left to its callers.
bool UserFeedback::IsAvailable() const {
    const Engine::SmtpOptions options = smtp_options();
    return !options.host.empty() && !options.user_name.empty() && !options.password.empty() &&
           !ABVariables::FEEDBACK_SENDER_EMAIL->Value().empty() &&
           !ABVariables::FEEDBACK_RECIPIENT_EMAIL->Value().empty() && options.port != 0 &&
           m_fail_count < ABVariables::FEEDBACK_FAIL_LIMIT->Value();
}

// Built anew on each call, so a send uses the values that hold when it is handed over, not those
// at the start of the program.
Engine::SmtpOptions UserFeedback::smtp_options() const {
    Engine::SmtpOptions options;
    options.host = ABVariables::FEEDBACK_SENDER_HOST->Value();
    options.port = ABVariables::FEEDBACK_SENDER_PORT->Value();
    options.user_name = ABVariables::FEEDBACK_SENDER_USER_NAME->Value();
    // The A/B layers are published in the clear, so the password is only ever a local setting.
    options.password = ABVariables::FEEDBACK_SENDER_PASSWORD->Value();
    if (options.password.empty()) options.password = ABVariables::FeedbackSenderPassword();
    options.ca_file = Engine::Settings::get(CA_FILE_SETTING);
    return options;
}

int UserFeedback::NumEmailSent() {
    return Engine::Preferences::get_int(NUM_EMAIL_SENT_SAVE_KEY, 0);
}

void UserFeedback::set_num_email_sent(int count) {
    Engine::Preferences::set_int(NUM_EMAIL_SENT_SAVE_KEY, count);
}

fs::path UserFeedback::SaveFileDirectory() {
    const std::string folder = DeviceUtilities::get_internal_storage_path();
    return folder.empty() ? Engine::Folders::Data() : fs::path(folder);
}

void UserFeedback::fix_temp_paths() {
    // The folder path doubles as the mark that the paths are fixed, so later calls keep them even
    // if SaveFileDirectory would by then answer differently.
    if (!m_temp_file_directory_path.empty()) return;
    m_temp_file_directory_path = SaveFileDirectory() / "TempFeedback";
    // The placeholder stays in this path until write_status_report fills in the system's name:
    // "Network" gives the file NetworkData.html.
    m_file_path_status_report_data_format =
        m_temp_file_directory_path / std::string(FILE_NAME_STATUS_REPORT_DATA_FORMAT);
    m_file_path_game_data = m_temp_file_directory_path / std::string(FILE_NAME_GAME_DATA);
}

// Static and routed through Instance, so that const methods such as add_file can ask for the path
// although fix_temp_paths may have to write it.
fs::path UserFeedback::TempFileCacheDirectory() {
    UserFeedback& self = Instance();
    self.fix_temp_paths();
    return self.m_temp_file_directory_path;
}

fs::path UserFeedback::StatusReportDataFilePathFormat() {
    UserFeedback& self = Instance();
    self.fix_temp_paths();
    return self.m_file_path_status_report_data_format;
}

fs::path UserFeedback::GameDataFilePath() {
    UserFeedback& self = Instance();
    self.fix_temp_paths();
    return self.m_file_path_game_data;
}

// Checks address, subject and body in that order and stops at the first that fails, raising the
// completion event before it returns. A call during a running send is dropped without any event.
// The trimmed fields are kept in members, because the mail is built from them later, in
// create_mail_message.
void UserFeedback::send_feedback(std::string sender_email, std::string subject_text, std::string body_text,
                                 std::string game_info, std::vector<fs::path> additional_files) {
    if (m_is_busy) return;
    m_sender_email = trimmed(sender_email);
    if (!StringExtensions::is_email_address_format_valid(m_sender_email))
        return handle_send_finished(ErrorCodes::InvalidSenderEmail);
    m_feedback_subject = trimmed(subject_text);
    if (m_feedback_subject.empty()) return handle_send_finished(ErrorCodes::InvalidSubject);
    m_feedback_body = trimmed(body_text);
    // The input field's placeholder text, in whatever case, counts as nothing typed.
    if (m_feedback_body.empty() || Engine::equals_ignore_case(m_feedback_body, GENERIC_BODY))
        return handle_send_finished(ErrorCodes::InvalidFeedbackBody);

    // From here on, every way out has to reach handle_send_finished; otherwise the flag would stay
    // set and later calls would be ignored.
    m_is_busy = true;
    m_error_string.clear();
    // Has to come before the reports are written, since it removes the whole folder with whatever
    // an earlier send left there.
    clear_temp_files();
    m_game_info = trimmed(game_info);
    m_extra_files = std::move(additional_files);
    m_status_report_filepaths.clear();

    // Ids asked for before initialize come back empty with an error logged, so this precedes the
    // request that collects the reports.
    if (!UserIDs::IsInitialized()) UserIDs::initialize();
    StatusReport::send_system_status_request();
    const auto& reports = StatusReport::SystemStatus();
    // Points into the collected reports, so it is used up here, before send_coroutine calls
    // clear_report. It stays null when no system reported game data.
    const Engine::OrderedMap<std::string, std::string>* game_data = nullptr;
    for (const auto& [system, entries] : reports) {
        if (system == STATUS_REPORT_IDENTIFIER_GAME_DATA) {
            // Game data gets a file of its own with the app version on top, so it is held back
            // from the general reports.
            game_data = &entries;
            continue;
        }
        write_status_report(system, entries);
    }
    write_game_data(game_data);
    // With no coroutine there is nobody left to end this send, so it is finished here.
    if (!CoroutineManager::Instance().start_coroutine(this, "send_feedback_message", send_coroutine())) {
        m_error_string = "UserFeedback: send_feedback: the send could not start";
        handle_send_finished(ErrorCodes::SendFailed);
    }
}

// A report without a name or entries is skipped. The path is remembered only after the file was
// written, so create_mail_message attaches no report that failed.
bool UserFeedback::write_status_report(const std::string& system,
                                       const Engine::OrderedMap<std::string, std::string>& entries) {
    if (system.empty() || entries.empty()) return false;
    std::string text = "<b>" + escape_html(system) + ":</b>\n\n" + entries_text(entries);
    // Stands at the end of each system's report, whatever the system is.
    text += std::string("\tAdTrackingEnabled: ") + (UserIDs::IsAdTrackingEnabled() ? "True" : "False") + "\n";
    const fs::path file = Engine::format(StatusReportDataFilePathFormat().string(), system);
    if (!write_to_temp_file(file, to_html_lines(text))) return false;
    m_status_report_filepaths.push_back(file);
    return true;
}

// Writes a file even when entries is null, holding then the version, the revision and any game
// info. A failed write does not stop the send, as add_file leaves out a file that is not there.
bool UserFeedback::write_game_data(const Engine::OrderedMap<std::string, std::string>* entries) {
    std::string text = "App Version: " + AppInfo::VersionString() + "\n";
    text += "App Revision: " + AppInfo::RevisionString() + "\n";
    // The separator already consists of tags and dashes, so it passes through to_html_lines
    // unchanged.
    text += std::string(SEPARATOR) + "\n<b>Game Info:</b>\n";
    if (!m_game_info.empty()) text += m_game_info + "\n" + std::string(SEPARATOR) + "\n";
    if (entries) text += entries_text(*entries);
    return write_to_temp_file(GameDataFilePath(), to_html_lines(text));
}

bool UserFeedback::write_to_temp_file(const fs::path& file, std::string contents) {
    const fs::path folder = file.parent_path();
    std::error_code error;
    // Needed on each write, as clear_temp_files removes the folder itself. A folder that already
    // exists is no error, and the error code overload keeps file system errors from being thrown.
    fs::create_directories(folder, error);
    if (error) {
        DebugManager::log_error("UserFeedback: write_to_temp_file: could not create temp directory: " +
                                folder.string() + " with error: " + error.message());
        return false;
    }
    const auto status = Engine::Files::write(file, trimmed(contents));
    if (!status) {
        DebugManager::log_error("UserFeedback: write_to_temp_file: failed to write contents to file: + " +
                                file.string() + " with error: " + status.error);
        return false;
    }
    return true;
}

// Removes the reports and the copies made by add_file in one go, folder included. Failure is only
// logged, so a send goes on with old files still in place.
void UserFeedback::clear_temp_files() {
    std::error_code error;
    if (fs::exists(TempFileCacheDirectory(), error)) fs::remove_all(TempFileCacheDirectory(), error);
    if (error) DebugManager::log_error("UserFeedback: clear_temp_files: " + error.message());
}

// The first match wins: a staff address in the subject, then the editor's address, then the
// developer's, then the configured recipient. Without a studio domain the first way is closed,
// which matters because every text ends with an empty domain.
std::string UserFeedback::get_target_email(std::string_view subject) const {
    // Both sides are lowered so that case does not matter; the address returned is therefore in
    // lower case as well.
    const std::string lowered = Engine::to_lower(subject);
    const std::string domain = Engine::to_lower(Engine::Settings::get(STUDIO_DOMAIN_SETTING));
    // One address and nothing else: a list would carry the player's mail and its logs to someone else.
    const bool is_one_staff_address = !domain.empty() && lowered.size() > domain.size() && lowered.ends_with(domain) &&
                                      std::ranges::count(lowered, '@') == 1 &&
                                      lowered.find_first_of(" \t\r\n,;<>\"'()") == std::string::npos &&
                                      StringExtensions::is_email_address_format_valid(lowered);
    if (is_one_staff_address) return lowered;
    // Asked ahead of the debug test, so the editor's address wins where both apply. An empty
    // address falls through to the next choice.
    if (Engine::Device::IsEditor() && !m_target_editor_email.empty()) return m_target_editor_email;
    if ((Engine::Device::IsDebugBuild() || QAToolkit::Instance().IsAvailable()) && !m_target_developer_email.empty())
        return m_target_developer_email;
    // May hold several addresses separated by commas, which create_mail_message splits.
    return ABVariables::FEEDBACK_RECIPIENT_EMAIL->Value();
}

// Collects the files first and writes the body last. An exception is caught and counted as a
// failure, so that send_coroutine gets an empty result and can still finish the send.
std::optional<Engine::MailMessage> UserFeedback::create_mail_message() {
    try {
        Engine::MailMessage message;
        message.from = ABVariables::FEEDBACK_SENDER_EMAIL->Value();
        message.to = split_addresses(get_target_email(m_feedback_subject));
        // Without an "@", find gives npos and the whole text is taken; mock messages can get here
        // with such a sender, as their address is not checked.
        const std::string local_part = m_sender_email.substr(0, m_sender_email.find('@'));
        // Product "Game", flavor "Lite", local part "player" and subject "Crash" give
        // "GameLite::PLAYER || Crash".
        message.subject = Engine::format("{0}{1}::{2} || {3}", AppInfo::ProductName(), AppInfo::ProductFlavorName(),
                                         Engine::to_upper(local_part), m_feedback_subject);
        for (const auto& file : m_status_report_filepaths) add_file(message, file);
        add_file(message, GameDataFilePath());
        // The current log goes in ahead of the previous one, and either is left out when there is
        // none.
        for (const bool previous : {false, true})
            if (const auto log = FileLogger::get_log("Ostrik.Network", previous)) add_file(message, *log);
        for (const auto& file : StatusReport::SystemLogFiles()) add_file(message, file);
        for (const auto& file : m_extra_files) add_file(message, file);
        // Must follow all the add_file calls, because the body lists the attachments that the
        // message holds by then.
        message.html_body = fetch_body_text(message);
        return message;
    } catch (const std::exception& error) {
        DebugManager::log_error(std::string("UserFeedback: create_mail_message: ") + error.what());
        ++m_fail_count;
        return std::nullopt;
    }
}

// A file from outside the temp folder is copied into it and the copy attached, so later writes to
// a live log do not change what is mailed. If the copy fails, the original is attached instead.
// Missing files are left out without an error.
void UserFeedback::add_file(Engine::MailMessage& message, const fs::path& file) const {
    std::error_code error;
    if (!fs::exists(file, error)) return;
    const fs::path folder = TempFileCacheDirectory();
    fs::path attached = file;
    // Compares the normalized text of the paths, so "a/./b" equals "a/b". Our own reports already
    // lie in the folder and need no copy.
    if (file.parent_path().lexically_normal() != folder.lexically_normal()) {
        const fs::path copy = folder / file.filename();
        fs::create_directories(folder, error);
        // Runs only if the folder could be made, so the one error code tells of the first step
        // that failed.
        if (!error) fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
        if (error)
            DebugManager::log_error("UserFeedback: add_file: Error making temp copy of " + file.string() +
                                    " Exception: " + error.message());
        else
            attached = copy;
    }
    Engine::MailAttachment attachment{attached, attached.filename().string()};
    // Takes the dates from the source, as those of a fresh copy would only tell when the mail was
    // built.
    take_file_dates(file, attachment);
    message.attachments.push_back(std::move(attachment));
}

// What the player typed and the attachment names are escaped one by one, while the tags of the
// layout stay as they are. to_html_lines then turns the remaining newlines and tabs into tags for
// the whole text at once.
std::string UserFeedback::fetch_body_text(const Engine::MailMessage& message) const {
    std::string text = "Email: " + escape_html(m_sender_email) + "\n";
    // Uses the count before this mail is added to it; handle_send_finished subtracts one later to
    // report the same number.
    text += "Feedback ID: " + std::to_string(NumEmailSent()) + "\n";
    text += std::string(SEPARATOR) + "<b>User Message:</b>\n" + escape_html(m_feedback_body);
    text += std::string(SEPARATOR) + fetch_system_info();
    text += std::string(SEPARATOR) + "<b>Attachments:</b>\n";
    for (const auto& attachment : message.attachments)
        text += std::string(SPAN_INDENT) + escape_html(attachment.name) + "\n";
    return to_html_lines(text);
}

std::string UserFeedback::fetch_system_info() const {
    const Engine::Hardware hardware = Engine::Hardware::query();
    const auto& graphics = hardware.graphics;
    const std::string data_path = Engine::Folders::Data().string();
    const std::string external = DeviceUtilities::get_external_storage_path();
    const std::string internal = DeviceUtilities::get_internal_storage_path();
    const auto bool_text = [](bool value) { return std::string(value ? "True" : "False"); };
    // Read once, so that the projected line and the fallback for the override time show the same
    // moment.
    const auto network = NetworkTime::ProjectedDate();
    std::string text = "<b>Device Info:</b>\n";
    // Appends to the text above by reference; the leading tab becomes an indent in to_html_lines.
    const auto line = [&](std::string_view label, const std::string& value) {
        text += "\t" + std::string(label) + value + "\n";
    };
    line("Device Model: ", Engine::Device::Model());
    line("Device Name: ", hardware.device_name);
    line("Device Type: ", hardware.device_type);
    line("Device Time: ", date_text(Engine::Clock::UtcNow()));
    line("Network Time(Projected): ", date_text(network));
    line("Override File Time: ", date_text(QVDateTime::UtcNow()));
    // Shows the projected network time when there is no network time from the override clock.
    line("Override File Network Time: ", date_text(QVDateTime::NetworkTimeNow().value_or(network)));
    line("Graphics Device ID: ", std::to_string(graphics.device_id));
    line("Graphics Device Name: ", graphics.device_name);
    line("Graphics Device Type: ", graphics.api);
    line("Graphics Device Vendor: ", graphics.vendor);
    line("Graphics Memory Size: ", std::to_string(graphics.memory_megabytes));
    line("Graphics Multi Threaded: ", bool_text(graphics.is_multi_threaded));
    line("Graphics Shader Level: ", std::to_string(graphics.shader_level));
    line("Max Texture Size: ", std::to_string(graphics.max_texture_size));
    line("Operating System: ", Engine::Device::OperatingSystem());
    line("Processor Count: ", std::to_string(hardware.processor_count));
    line("Processor Frequency: ", std::to_string(hardware.processor_megahertz));
    line("Processor Type: ", hardware.processor_type);
    line("Supports Accelerometer: ", bool_text(hardware.has_accelerometer));
    line("System Memory Size: ", std::to_string(hardware.memory_megabytes));
    line("Data Path: ", data_path);
    line("External Available Space: ", std::to_string(DeviceUtilities::get_available_space(external)) + "b");
    line("External Total Space: ", std::to_string(DeviceUtilities::get_total_space(external)) + "b");
    line("Internal Available Space: ", std::to_string(DeviceUtilities::get_available_space(internal)) + "b");
    line("Internal Total Space: ", std::to_string(DeviceUtilities::get_total_space(internal)) + "b");
    return trimmed(text);
}

// Runs one send from building the mail to the completion event. Whatever the mail's outcome, the
// steps after the wait are the same: delay, cleanup, count, event.
Engine::Routine UserFeedback::send_coroutine() {
    UserFeedback& self = Instance();
    auto message = self.create_mail_message();
    // No mail exists yet, so the count stays as it is, and the temporary files remain until the
    // next send clears them.
    if (!message) {
        self.handle_send_finished(ErrorCodes::SendFailed);
        co_return;
    }
    // Set before the hand-over, because the callback may run before send_async returns; set
    // afterwards, it could undo the callback's clearing and the wait below would never end.
    self.m_is_sending = true;
    co_await Wait::frame();

    UserFeedback* target = &self;
    bool started = false;
    try {
        // The message is moved away here and cannot be used again. The callback keeps a bare
        // pointer, so the singleton has to outlive the mail.
        started = Engine::MailClient::send_async(
            self.smtp_options(), std::move(*message),
            [target](const std::string& error) { target->send_completed_callback(error); });
        if (!started) self.m_error_string = "UserFeedback: send_coroutine: another mail is still on its way";
    } catch (const std::exception& error) {
        self.m_error_string = std::string("UserFeedback: send_coroutine: ") + error.what();
        DebugManager::log_error(self.m_error_string);
    }
    if (!started) {
        // Without a started mail, no callback is counted on, so its bookkeeping is done here and
        // the flag is cleared to pass the wait.
        self.m_send_failed = true;
        ++self.m_fail_count;
        self.m_is_sending = false;
    }
    while (self.m_is_sending) co_await Wait::frame();

    // The error text can be read now, since the mail thread wrote it before clearing the flag that
    // ended the wait.
    if (self.m_send_failed) DebugManager::log_error(self.m_error_string);
    // Leaves two seconds between the end of the mail and the removal of the files that it had
    // attached.
    co_await Wait::seconds(MAIL_DISPOSAL_DELAY);
    self.clear_temp_files();
    StatusReport::clear_report();
    // Goes up after a failed send too, so the number counts finished attempts and the next mail
    // gets a new id. It has to precede handle_send_finished, which derives the ticket from it.
    set_num_email_sent(NumEmailSent() + 1);
    self.handle_send_finished(self.m_send_failed ? ErrorCodes::SendFailed : ErrorCodes::Valid);
}

// An empty error means that the mail was delivered.
void UserFeedback::send_completed_callback(const std::string& error) {
    // On the mail thread: the flag is cleared last, after everything that the main thread reads.
    if (error.empty()) {
        m_error_string.clear();
        m_send_failed = false;
        // One success wipes out all earlier failures, so IsAvailable starts again with the full
        // limit.
        m_fail_count = 0;
    } else {
        m_error_string = "UserFeedback: send_completed_callback: [send_message] " + error;
        m_send_failed = true;
        ++m_fail_count;
    }
    m_is_sending = false;
}

void UserFeedback::handle_send_finished(ErrorCodes code) {
    // Cleared before the event is raised, so a listener can start the next send from inside its
    // handler.
    m_is_busy = false;
    // After a mail with id 4 the count is 5, so 4 is reported. A call rejected earlier did not
    // raise the count and so reports the id of the mail before it.
    Engine::ValueMap parameters{{"ticketID", NumEmailSent() - 1}};
    Metrics::track_event(MetricEventData("support", parameters));
    std::string text(SEND_RESULT_TEXT_VALUES(code));
    if (text.empty()) {
        DebugManager::log_error(
            "UserFeedback: handle_send_finished: failed to find valid text response for error "
            "code: " +
            Engine::enum_name(code));
        text = DEFAULT_RESULT_TEXT;
    }
    on_send_complete_event.raise(code, text);
}

// Writes the first piece of the export, indented by four spaces. The path can lie anywhere:
// write_to_temp_file creates its parent folder if needed and logs a failure, which is not passed
// on to the caller.
void UserFeedback::save_ab_variables(const fs::path& file_path, ABVariableBase::VariableValueType value_type) {
    const auto pieces = ABTestManager::Instance().get_all_variables_as_json(INT_MAX, value_type, false);
    if (pieces.empty()) {
        DebugManager::log_error("UserFeedback: save_ab_variables: no variables found to export to file");
        return;
    }
    write_to_temp_file(file_path, JSONFormatter::format(pieces.front(), "    "));
}

// Takes the texts untrimmed and unchecked, unlike send_feedback, and sends nothing. A failure
// while building counts towards the limit as in a real send.
std::optional<Engine::MailMessage> UserFeedback::create_mock_mail_message(std::string sender, std::string subject,
                                                                          std::string body,
                                                                          std::vector<fs::path> extra_files) {
    if (!UnitTestMode::IsUnitTestingActive()) {
        DebugManager::log_error(
            "UserFeedback: create_mock_mail_message: This method can only be called from UnitTests.");
        return std::nullopt;
    }
    m_sender_email = std::move(sender);
    m_feedback_subject = std::move(subject);
    m_feedback_body = std::move(body);
    m_extra_files = std::move(extra_files);
    auto message = create_mail_message();
    // The message has its own copies by now, so the fields are emptied to leave no test data
    // behind in the singleton.
    m_sender_email.clear();
    m_feedback_subject.clear();
    m_feedback_body.clear();
    m_extra_files.clear();
    return message;
}

}  // namespace Ostrik
