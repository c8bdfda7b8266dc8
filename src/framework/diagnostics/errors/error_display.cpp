/*
 * Gathers entries from the engine console, the levelled log and kit event exceptions and leads
 * them to debug_display_error, which checks the whitelist, writes the log file and chooses between
 * the displayed list and the dismissed buffer. Dismissing moves a message from the first to the
 * second. Changes to what is shown end in update_current_display_text, which pushes the text to
 * the drawer. initialize has to run first, as it makes the subscriptions and creates the drawer.
 * Two flags, set by timed routines, decide when warnings and errors may leave the banner.
 */
#include "framework/diagnostics/errors/error_display.h"

#include <regex>

#include "engine/core/files.h"
#include "engine/core/text/format.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/kit/input/kit_event_delegate.h"
#include "framework/diagnostics/errors/error_display_drawer.h"
#include "framework/diagnostics/errors/error_display_options.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/logging/file_logger.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/foundation/runtime/engine_event_relay.h"
#include "framework/foundation/runtime/persistent_component.h"
#include "framework/services/device/device_utilities.h"
#include "framework/services/device/qv_date_time.h"

namespace Ostrik {
namespace {

using namespace Engine;

constexpr std::string_view ENGINE_MARKER = "ENGINE: ";
constexpr std::string_view COLOR_CODE_PREFIX_REGEX_FORMAT = R"(<color=#\w{6}>)";
constexpr std::string_view COLOR_CODE_POSTFIX = "</color>";
constexpr std::string_view DISMISSABLE_DELAY_ERROR_ROUTINE_NAME = "ErrorDisplayErrorDismissable";
constexpr std::string_view DISMISSABLE_DELAY_WARNING_ROUTINE_NAME = "ErrorDisplayWarningDismissable";
// Must stay the first bytes of an export: write_export knows an earlier export by it, and after a
// change here would refuse to replace files written with the old heading.
constexpr std::string_view EXPORT_HEADING = "Current\n";
const std::string FILE_IO_SEPARATOR(75, '=');

/// They shorten the paths in a stack trace.
std::vector<std::pair<std::string, std::string>> s_message_format_strings = {
    {"\\", "/"}, {"//", "/"}, {"C:/", ""}, {"P4Depot/", ""}, {"(at Assets/", "(at "}};

const ErrorDisplayOptions& options() {
    return ErrorDisplayOptions::Instance();
}

// Returns a view into the caller's text, so that text has to outlive the result.
std::string_view or_null_message(std::string_view text) {
    return text.empty() ? ErrorDisplay::NULL_MESSAGE : text;
}

// The closing tag is looked for first, so plain text skips the regex; text with only an opening
// tag comes back unchanged. The pattern takes exactly six characters after the '#', so an
// eight-digit colour keeps its opening tag.
std::string without_color_codes(const std::string& text) {
    if (!contains(text, COLOR_CODE_POSTFIX)) return text;
    static const std::regex COLOR_CODE_PREFIX_REGEX{std::string(COLOR_CODE_PREFIX_REGEX_FORMAT)};
    return std::regex_replace(replace_all(text, COLOR_CODE_POSTFIX, ""), COLOR_CODE_PREFIX_REGEX, "");
}

std::string export_block(const ErrorDisplay::Message& message) {
    return fmt::format("{}\n{} [x{}]\n{}\n\n", FILE_IO_SEPARATOR, message.Time, message.Count, message.Text);
}

// Separators are refused so that a name cannot lead into another folder. The explicit length 3
// keeps the NUL in the search set, where a plain literal would end before it. An existing file
// that cannot be read is refused like a foreign one.
FileStatus write_export(std::string_view file_name, std::string_view contents) {
    if (file_name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return {fmt::format("'{}' is no plain file name", file_name)};

    const Path path = Path(ErrorDisplay::SaveFileDirectory()) / file_name;
    if (Files::exists(path)) {
        const auto present = Files::read_text(path);
        if (!present || !present->starts_with(EXPORT_HEADING))
            return {fmt::format("'{}' exists and is no export of this overlay", file_name)};
    }
    return Files::write_atomic(path, contents);
}

}  // namespace

// The time is taken once, here. Repeats only raise Count, so an entry marked [x3] carries the time
// of its first occurrence.
ErrorDisplay::Message::Message(LogKind kind, std::string text, bool is_dev_log, bool is_whitelisted)
    : LogType(kind),
      Text(or_null_message(text)),
      IsDevLog(is_dev_log),
      IsWhitelisted(is_whitelisted),
      Time(Engine::format(Culture::Current(), "{0:d}_{0:t}", QVDateTime::Now())) {}

// The marks are added on output and never stored in Text, so the duplicate search compares bare
// texts, and the same words from the engine log and the levelled log count as one message.
std::string ErrorDisplay::Message::MarkedText() const {
    return fmt::format("{}{}{}", IsWhitelisted ? "WHITELISTED: " : "", IsDevLog ? ENGINE_MARKER : "", Text);
}

// A second call returns at once; without the guard it would append the program folder to the
// replacement list again and repeat the subscriptions.
void ErrorDisplay::initialize(WhitelistFunction is_whitelisted_function) {
    if (m_is_initialized) return;
    s_message_format_strings.emplace_back(Folders::Program().string(), "");
    m_custom_is_white_listed_function = std::move(is_whitelisted_function);
    subscribe_to_logs();

    if (options().AutoOutputToFile) {
        FileLogger::set_log_rotation_type(LOG_FILE_NAME, false);
        FileLogger::log(fmt::format("\n{0}\n{1}\n{0}\n", FILE_IO_SEPARATOR, "New Session"), LOG_FILE_NAME);
    }
    EngineEventRelay::Instance().on_engine_quit_event.subscribe(this, &ErrorDisplay::on_engine_quit_listener);
    // In other builds m_drawer_instance stays empty, which update_current_display_text checks
    // before it uses it.
    if (Device::IsDebugBuild() || Device::IsEditor()) find_or_create_persistent(m_drawer_instance, GAME_OBJECT_NAME);
    StatusReport::subscribe({this, &ErrorDisplay::on_request_status_listener});
    m_is_initialized = true;
}

void ErrorDisplay::subscribe_to_logs() {
    if (options().TargetEngineLogs) Console::on_entry_event.subscribe(this, &ErrorDisplay::handle_log);
    // The console never passes the levelled log on, not even in the editor, so nothing is heard twice.
    if (options().TargetDebugManagerLogs)
        DebugManager::OnLogEvent.subscribe(this, &ErrorDisplay::on_debug_log_listener);
    if (options().TargetKitExceptions) {
        KitEventDelegate::on_event_delegate_exception_event.subscribe(
            this, &ErrorDisplay::on_event_delegate_exception_listener);
    }
}

// Unsubscribes from all three sources without asking the options again, so an option switched off
// during the run leaves no handler behind.
void ErrorDisplay::on_engine_quit_listener() {
    Console::on_entry_event.unsubscribe(this, &ErrorDisplay::handle_log);
    DebugManager::OnLogEvent.unsubscribe(this, &ErrorDisplay::on_debug_log_listener);
    KitEventDelegate::on_event_delegate_exception_event.unsubscribe(
        this, &ErrorDisplay::on_event_delegate_exception_listener);
    EngineEventRelay::Instance().on_engine_quit_event.unsubscribe(this, &ErrorDisplay::on_engine_quit_listener);
}

StatusAnswer ErrorDisplay::on_request_status_listener() {
    StatusAnswer answer{"Ostrik", std::string(SYSTEM_IDENTIFIER), "", {}};
    if (const auto log = FileLogger::get_log(LOG_FILE_NAME)) answer.additional_files.push_back(*log);
    return answer;
}

LogKind ErrorDisplay::get_log_type(LogLevel level) {
    if (level == LogLevel::LogWarning) return LogKind::Warning;
    return level == LogLevel::LogError ? LogKind::Error : LogKind::Log;
}

// The replacements run in list order, each on the result of the one before: "C:\src\a.cpp" becomes
// "C:/src/a.cpp", then "src/a.cpp". Backslashes have to go first, because the later patterns are
// written with forward slashes. The message is rewritten as well as the trace.
std::string ErrorDisplay::format_message(std::string_view message, std::string_view stack_trace) {
    std::string text = stack_trace.empty() ? std::string(message) : fmt::format("{0}\n\n{1}", message, stack_trace);
    for (const auto& [search, replacement] : s_message_format_strings) text = replace_all(text, search, replacement);
    return text;
}

void ErrorDisplay::handle_log(const LogEntry& entry) {
    if (entry.kind == LogKind::Log) return;
    debug_display_error(entry.kind, format_message(or_null_message(entry.message), entry.trace.to_string()), true);
}

// No trace is passed on, since log_exception has already joined its trace to the text.
void ErrorDisplay::on_debug_log_listener(LogLevel level, const LogMessage& message) {
    const LogKind kind = get_log_type(level);
    if (kind != LogKind::Log) debug_display_error(kind, format_message(or_null_message(message.Text()), ""), false);
}

// Recursion follows the inner exceptions until a null one returns false, so "disk full" is logged
// before the "save failed" it caused. A throw while logging is caught and reported to the console
// instead of DebugManager, whose call may be the one that threw; the result is still true.
bool ErrorDisplay::log_exception(const std::exception_ptr& exception) {
    if (!exception) return false;
    try {
        const ErrorDetails details = ErrorDetails::of(exception);
        log_exception(details.inner);
        DebugManager::log_error(format_message(details.message, details.trace.to_string()));
    } catch (...) {
        Console::error("ErrorManager: log_exception: Exception thrown while logging an exception");
    }
    return true;
}

// The listeners pass text that format_message has already rewritten, so a whitelist entry with a
// path needs the shortened form with forward slashes. A match only keeps the message off the
// banner: it can still be written to the log file and is kept among the dismissed ones.
bool ErrorDisplay::is_whitelisted(std::string_view text) const {
    if (m_custom_is_white_listed_function && m_custom_is_white_listed_function(text)) return true;
    return std::ranges::any_of(options().Whitelist, [&](const std::string& entry) { return contains(text, entry); });
}

void ErrorDisplay::debug_display_error(LogKind kind, std::string text, bool is_dev_log) {
    if (kind == LogKind::Log) return;
    if (Device::IsEditor()) text = without_color_codes(text);
    const auto message = std::make_shared<Message>(kind, text, is_dev_log, is_whitelisted(text));
    // Comes before the file output and the build check, so tests and silent mode write nothing to
    // the log file but still keep the message, whatever the build.
    if (UnitTestMode::IsUnitTestingActive() || SilentModeActive) return add_dismissed(message);

    const bool is_warning = kind == LogKind::Warning;
    if (options().AutoOutputToFile && (!is_warning || options().OutputWarningsToFile))
        FileLogger::log(fmt::format("{}\n\n{}\n\n", message->MarkedText(), FILE_IO_SEPARATOR), LOG_FILE_NAME);
    if (!Device::IsDebugBuild()) return;

    // A repeat only raises the count: the third copy of an error sets Count to 3, with no event
    // and no change to the banner, even if the first copy was already dismissed. With
    // ShowDuplicateMessages on, the search is skipped and each copy is treated as new.
    if (const MessagePtr earlier = options().ShowDuplicateMessages ? nullptr : get_duplicate_message(*message)) {
        ++earlier->Count;
    } else if ((!is_warning || options().ShowWarnings) && !message->IsWhitelisted) {
        display(message);
    } else {
        add_dismissed(message);
    }
}

void ErrorDisplay::display(const MessagePtr& message) {
    m_displayed_messages.push_back(message);
    // With three messages and index 0, a fourth moves the index to 3 when unlocked and leaves it
    // at 0 when locked. The first message is selected either way, which also replaces the -1 that
    // dismiss_current leaves for an empty list.
    if (!IndexLocked || NumMessages() == 1) m_current_text_index = NumMessages() - 1;
    update_current_display_text();

    const auto routine_name = message->LogType == LogKind::Warning ? DISMISSABLE_DELAY_WARNING_ROUTINE_NAME
                                                                   : DISMISSABLE_DELAY_ERROR_ROUTINE_NAME;
    // Stops the running delay first, or an earlier message's timer would set the flag in the
    // middle of the new delay. Warnings and errors have separate names, so neither restarts the
    // other's wait.
    CoroutineManager::Instance().stop_coroutine(this, routine_name);
    CoroutineManager::Instance().start_coroutine(this, routine_name, dismissible_delay_routine(message->LogType));
    on_error_enqueue_event.raise(message);
}

Routine ErrorDisplay::dismissible_delay_routine(LogKind kind) {
    const bool is_warning = kind == LogKind::Warning;
    if (!is_warning && !is_error_kind(kind)) co_return;

    bool& is_dismissable = is_warning ? WarningDismissable : ErrorDismissable;
    const float delay = is_warning ? options().WarningDismissibleDelay : options().ErrorDismissibleDelay;
    is_dismissable = false;
    // A negative delay ends here with the flag still false, so messages of this kind stay held
    // back.
    if (delay < 0) co_return;
    co_await Wait::seconds(delay);
    is_dismissable = true;
}

ErrorDisplay::MessagePtr ErrorDisplay::get_duplicate_message(const Message& message) const {
    for (const MessagePtr& dismissed : m_dismissed_messages) {
        if (dismissed->Text == message.Text) return dismissed;
    }
    const auto displayed = std::ranges::find(m_displayed_messages, message.Text, &Message::Text);
    return displayed == m_displayed_messages.end() ? nullptr : *displayed;
}

// Keeps one entry per text: on a match the stored Count goes up and the new message is not added.
// ShowDuplicateMessages therefore has no effect on this list.
void ErrorDisplay::add_dismissed(const MessagePtr& message) {
    if (!message) return;
    for (int index = m_dismissed_messages.Count() - 1; index >= 0; --index) {
        if (m_dismissed_messages[index]->Text != message->Text) continue;
        ++m_dismissed_messages[index]->Count;
        return;
    }
    m_dismissed_messages.Add(message);
}

// Kinds other than warning, error and exception are not held back, whatever the flags say.
bool ErrorDisplay::is_held_back(LogKind kind) const {
    return kind == LogKind::Warning ? !WarningDismissable : is_error_kind(kind) && !ErrorDismissable;
}

void ErrorDisplay::dismiss_current() {
    if (!std::exchange(m_forced_display_error, nullptr) && HasMessages()) {
        const auto current = m_displayed_messages.begin() + std::clamp(m_current_text_index, 0, NumMessages() - 1);
        if (is_held_back((*current)->LogType)) return;
        add_dismissed(*current);
        m_displayed_messages.erase(current);
        // Steps to the message before the erased one: index 2 of three becomes min(2, 2) - 1 = 1.
        // Erasing index 0 gives -1, which update_current_display_text clamps to 0 while messages
        // remain.
        m_current_text_index = std::min(m_current_text_index, NumMessages()) - 1;
    }
    update_current_display_text();
}

void ErrorDisplay::dismiss_all() {
    if (!std::exchange(m_forced_display_error, nullptr)) {
        for (const MessagePtr& message : m_displayed_messages) {
            if (message->LogType == LogKind::Warning ? WarningDismissable : ErrorDismissable) add_dismissed(message);
        }
        std::erase_if(m_displayed_messages, [this](const MessagePtr& message) {
            return message->LogType != LogKind::Assert && !is_held_back(message->LogType);
        });
        // Selects the last message that stayed, such as an error whose delay still runs after the
        // warnings around it have gone.
        m_current_text_index = std::max(NumMessages() - 1, 0);
    }
    update_current_display_text();
}

// Stops at both ends instead of wrapping: at index 2 of three, a shift of 1 stays at 2.
void ErrorDisplay::cycle_displayed_text(int index_shift) {
    if (!std::exchange(m_forced_display_error, nullptr) && HasMessages())
        m_current_text_index = std::clamp(m_current_text_index + index_shift, 0, NumMessages() - 1);
    update_current_display_text();
}

// Shows the message ahead of the list without changing the list or its index; null brings the
// list's current message back.
void ErrorDisplay::force_show_message(MessagePtr message) {
    m_forced_display_error = std::move(message);
    update_current_display_text();
}

void ErrorDisplay::update_current_display_text() {
    MessagePtr message = m_forced_display_error;
    if (!message && HasMessages()) {
        // Done before the drawer check, so the index is put in range even when there is no drawer.
        m_current_text_index = std::clamp(m_current_text_index, 0, NumMessages() - 1);
        message = m_displayed_messages[m_current_text_index];
    }
    if (!m_drawer_instance) return;
    if (!message) return m_drawer_instance->set_current_display("", LogKind::Log);
    // Line breaks are doubled only in the copy for the banner; exports use the stored text.
    m_drawer_instance->set_current_display(replace_all(message->MarkedText(), "\n", "\n\n"), message->LogType);
}

bool ErrorDisplay::save_to_file(std::string_view file_name) const {
    if (!HasMessages() && m_dismissed_messages.Count() == 0) return true;

    std::string contents(EXPORT_HEADING);
    for (const MessagePtr& message : m_displayed_messages) contents += export_block(*message);
    contents += "Previous\n";
    for (const MessagePtr& message : m_dismissed_messages) contents += export_block(*message);

    // The string from SaveFileName is a temporary that lives until write_export has returned.
    // Storing the chosen view in a variable first would leave it dangling.
    const FileStatus status = write_export(file_name.empty() ? SaveFileName() : file_name, contents);
    if (!status) DebugManager::log_error("ErrorDisplay: save_to_file: " + status.error);
    return static_cast<bool>(status);
}

bool ErrorDisplay::AutomaticFileWriteEnabled() {
    return options().AutoOutputToFile;
}

std::string ErrorDisplay::SaveFileDirectory() {
    return DeviceUtilities::get_internal_storage_path();
}

}  // namespace Ostrik
