#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/data/ordered_map.h"
#include "engine/core/event.h"
#include "engine/core/named_enum.h"
#include "engine/net/mail.h"
#include "framework/config/ab/ab_variable.h"
#include "framework/foundation/runtime/singleton.h"

namespace Ostrik {

/// Sends a player's message to support as an HTML mail, with a device report and the logs attached.
class UserFeedback : public Singleton<UserFeedback> {
public:
    ENGINE_NESTED_ENUM(ErrorCodes, Valid = -1, InvalidSubject = 0, InvalidSenderEmail = 1, InvalidFeedbackBody = 2,
                       SendFailed = 3);

    static constexpr std::string_view FILE_NAME_STATUS_REPORT_DATA_FORMAT = "{0}Data.html";
    static constexpr std::string_view FILE_NAME_GAME_DATA = "GameData.html";
    static constexpr std::string_view STATUS_REPORT_IDENTIFIER_GAME_DATA = "GameData";
    static constexpr std::string_view NUM_EMAIL_SENT_SAVE_KEY = "ScreenSendFeedback::NumEmailSent";
    static constexpr std::string_view GENERIC_BODY = "Type feedback here...";
    static constexpr std::string_view SEPARATOR = "<br/>--------------------<br/><br/>";
    static constexpr std::string_view DEFAULT_RESULT_TEXT = "Feedback failed to be sent.\nPlease try again later.";
    static constexpr double MAIL_DISPOSAL_DELAY = 2;
    /// The studio's mail domain, "@" included; a staff address typed as the subject is the recipient.
    static constexpr std::string_view STUDIO_DOMAIN_SETTING = "feedback.studio_domain";
    /// A trust store of its own for the mail server's certificate; empty for the system's.
    static constexpr std::string_view CA_FILE_SETTING = "feedback.ca_file";

    static std::string_view SEND_RESULT_TEXT_VALUES(ErrorCodes code);

    /// Raised once for each call of `send_feedback` that was not ignored.
    static inline Engine::Event<ErrorCodes, std::string> on_send_complete_event;

    void send_feedback(std::string sender_email, std::string subject_text, std::string body_text, std::string game_info,
                       std::vector<std::filesystem::path> additional_files);

    bool IsAvailable() const;
    /// From the start of a send until its completion event.
    bool IsSending() const { return m_is_busy; }
    static int NumEmailSent();
    static void set_num_email_sent(int count);

    const std::string& TargetEditorEmail() const { return m_target_editor_email; }
    void set_target_editor_email(std::string email) { m_target_editor_email = std::move(email); }
    const std::string& TargetDeveloperEmail() const { return m_target_developer_email; }
    void set_target_developer_email(std::string email) { m_target_developer_email = std::move(email); }

    /// The device's internal storage, or else the app's data folder.
    static std::filesystem::path SaveFileDirectory();
    /// The folder of the temporary files and the paths inside it, fixed the first time one is asked for.
    static std::filesystem::path TempFileCacheDirectory();
    static std::filesystem::path StatusReportDataFilePathFormat();
    static std::filesystem::path GameDataFilePath();

    std::string fetch_system_info() const;
    /// Exactly one address of the studio's domain typed as the subject, else the configured recipient.
    std::string get_target_email(std::string_view subject) const;
    void clear_temp_files();
    /// The A/B values as indented JSON, secrets masked.
    void save_ab_variables(const std::filesystem::path& file_path, ABVariableBase::VariableValueType value_type);

    /// Only while the built-in tests run; else nothing, and an error.
    std::optional<Engine::MailMessage> create_mock_mail_message(std::string sender, std::string subject,
                                                                std::string body,
                                                                std::vector<std::filesystem::path> extra_files);

    /// HTML-escapes a text that the player typed.
    static std::string escape_html(std::string_view text);

private:
    friend class Singleton<UserFeedback>;
    /// Reports completions as the mail thread would.
    friend class UserFeedback_UnitTest;
    UserFeedback() = default;

    void fix_temp_paths();
    std::optional<Engine::MailMessage> create_mail_message();
    std::string fetch_body_text(const Engine::MailMessage& message) const;
    void add_file(Engine::MailMessage& message, const std::filesystem::path& file) const;
    bool write_status_report(const std::string& system, const Engine::OrderedMap<std::string, std::string>& entries);
    bool write_game_data(const Engine::OrderedMap<std::string, std::string>* entries);
    static bool write_to_temp_file(const std::filesystem::path& file, std::string contents);
    Engine::SmtpOptions smtp_options() const;
    void handle_send_finished(ErrorCodes code);
    void send_completed_callback(const std::string& error);
    static Engine::Routine send_coroutine();

    int m_fail_count = 0;
    /// Set from a send's start until its completion event; the mail thread only clears `m_is_sending`.
    bool m_is_busy = false;
    std::atomic<bool> m_is_sending = false;
    std::string m_sender_email, m_feedback_subject, m_feedback_body, m_game_info;
    /// Written by the mail thread before it clears `m_is_sending`.
    std::string m_error_string;
    std::atomic<bool> m_send_failed = false;
    std::vector<std::filesystem::path> m_extra_files;
    std::vector<std::filesystem::path> m_status_report_filepaths;
    std::string m_target_editor_email, m_target_developer_email;
    std::filesystem::path m_temp_file_directory_path, m_file_path_status_report_data_format, m_file_path_game_data;
};

}  // namespace Ostrik
