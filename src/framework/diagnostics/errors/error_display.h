#pragma once

#include <functional>
#include <memory>

#include "engine/async/routine.h"
#include "engine/core/console.h"
#include "framework/foundation/data/circular_buffer.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/logging/log_level.h"
#include "framework/foundation/runtime/singleton.h"

namespace Ostrik {

class ErrorDisplayDrawer;
class LogMessage;

/// Collects every warning and error, writes them to a log file and, in debug builds, keeps them for the banner.
class ErrorDisplay : public Singleton<ErrorDisplay> {
public:
    using LogKind = Engine::LogKind;

    struct Message {
        Message(LogKind kind, std::string text, bool is_dev_log, bool is_whitelisted);

        /// With the marks of its origin.
        std::string MarkedText() const;

        LogKind LogType;
        std::string Text;
        /// From the engine's own log.
        bool IsDevLog;
        bool IsWhitelisted;
        int Count = 1;
        std::string Time;
    };
    using MessagePtr = std::shared_ptr<Message>;
    using WhitelistFunction = std::function<bool(std::string_view)>;

    static constexpr std::string_view SYSTEM_IDENTIFIER = "Ostrik.ErrorDisplay";
    static constexpr std::string_view LOG_FILE_NAME = SYSTEM_IDENTIFIER;
    static constexpr std::string_view GAME_OBJECT_NAME = "ErrorDisplayDrawer";
    static constexpr std::string_view NULL_MESSAGE = "NULL_MESSAGE";
    static constexpr int DISMISSED_CAPACITY = 200;

    /// Raised when a message joins the displayed ones.
    static inline Engine::Event<MessagePtr> on_error_enqueue_event;

    static bool is_error_kind(LogKind kind) { return kind == LogKind::Error || kind == LogKind::Exception; }
    static LogKind get_log_type(LogLevel level);
    static std::string format_message(std::string_view message, std::string_view stack_trace);

    void initialize(WhitelistFunction is_whitelisted_function);

    /// Reports the innermost cause first. False for no exception.
    bool log_exception(const std::exception_ptr& exception);
    void debug_display_error(LogKind kind, std::string text, bool is_dev_log);
    bool is_whitelisted(std::string_view text) const;

    MessagePtr get_duplicate_message(const Message& message) const;
    void add_dismissed(const MessagePtr& message);
    void clear_dismissed() { m_dismissed_messages = CircularBuffer<MessagePtr>(DISMISSED_CAPACITY); }

    // Each of these three only drops the forced message while there is one.
    void dismiss_current();
    void dismiss_all();
    void cycle_displayed_text(int index_shift);

    void force_show_message(MessagePtr message);
    void update_current_display_text();

    /// Takes a plain file name, and replaces no file but an earlier export. False, with an error, when nothing was
    /// written for a reason other than there being no messages.
    bool save_to_file(std::string_view file_name = {}) const;

    bool HasMessages() const { return !m_displayed_messages.empty(); }
    int NumMessages() const { return static_cast<int>(m_displayed_messages.size()); }
    const std::vector<MessagePtr>& DisplayedMessages() const { return m_displayed_messages; }
    std::vector<MessagePtr> DismissedMessages() const { return m_dismissed_messages.ToArray(); }
    int CurrentMessageIndex() const { return m_current_text_index; }
    bool ForcedDisplay() const { return m_forced_display_error != nullptr; }

    static bool AutomaticFileWriteEnabled();
    static std::string SaveFileDirectory();
    static std::string SaveFileName() { return "Ostrik.ErrorDisplay.txt"; }
    static std::string SaveFilePath() { return SaveFileDirectory() + '/' + SaveFileName(); }

    /// New messages go straight to the dismissed ones.
    bool SilentModeActive = false;
    /// The banner stays on its message when another arrives.
    bool IndexLocked = true;
    bool WarningDismissable = false;
    bool ErrorDismissable = false;

private:
    void subscribe_to_logs();
    void handle_log(const Engine::LogEntry& entry);
    void on_debug_log_listener(LogLevel level, const LogMessage& message);
    void on_event_delegate_exception_listener(const std::exception_ptr& exception) { log_exception(exception); }
    void on_engine_quit_listener();
    StatusAnswer on_request_status_listener();

    void display(const MessagePtr& message);
    Engine::Routine dismissible_delay_routine(LogKind kind);
    bool is_held_back(LogKind kind) const;

    WhitelistFunction m_custom_is_white_listed_function;
    std::vector<MessagePtr> m_displayed_messages;
    CircularBuffer<MessagePtr> m_dismissed_messages{DISMISSED_CAPACITY};
    MessagePtr m_forced_display_error;
    int m_current_text_index = 0;
    Engine::Ref<ErrorDisplayDrawer> m_drawer_instance;
    bool m_is_initialized = false;
};

}  // namespace Ostrik
