#pragma once

#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

namespace Ostrik {

/// Named stopwatches that write to the native log, for measuring code. An empty id stands for the calling method.
class StopwatchHelper {
public:
    using Place = std::source_location;
    using OptionReader = std::function<bool(std::string_view key)>;

    /// The key in the preferences, and the name of the QA option.
    static constexpr std::string_view LOGGING_KEY = "IsStopwatchLoggingEnabled";

    static bool IsStopwatchLoggingEnabled();
    static void set_is_stopwatch_logging_enabled(bool is_enabled);

    static void set_qa_option_reader(OptionReader reader) { s_read_qa_option = std::move(reader); }

    /// "Class.method".
    static std::string GetCallingMethodId(Place caller = Place::current());

    static void Start(std::string_view stop_watch_id = {}, Place caller = Place::current());
    static void Stop(std::string_view stop_watch_id = {}, Place caller = Place::current());

private:
    static inline std::optional<bool> s_cached_log_enabled;
    static inline OptionReader s_read_qa_option;
};

}  // namespace Ostrik
