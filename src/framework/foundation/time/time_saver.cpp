/*
 * Stores dates as the decimal text of their binary form and spans as their own text, one
 * preference entry for each key. Dates and spans share the same keys, so saving one under the
 * other's key overwrites it.
 */
#include "framework/foundation/time/time_saver.h"

#include "engine/core/text/number_text.h"
#include "engine/device/preferences.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/time/date_time_utilities.h"

namespace Ostrik {

using Engine::Preferences;

void TimeSaver::save_date(std::string_view key, Engine::DateTime date) {
    Preferences::set_string(key, DateTimeUtilities::datetime_to_binary_string(date));
}

Engine::DateTime TimeSaver::load_date(std::string_view key, Engine::DateTime default_date) {
    const auto binary = Engine::parse_int64(Preferences::get_string(key));
    // Text that is no integer gives the default without a warning, unlike a number outside the
    // calendar, which is logged below.
    if (!binary) return default_date;
    const auto date = Engine::DateTime::from_binary(*binary);
    if (!date)
        DebugManager::log(LogLevel::LogWarning, "TimeSaver.get_date_from_key: The ticks are outside the calendar.");
    return date.value_or(default_date);
}

void TimeSaver::save_time_span(std::string_view key, Engine::TimeSpan time) {
    Preferences::set_string(key, time.to_string());
}

Engine::TimeSpan TimeSaver::load_time_span(std::string_view key, Engine::TimeSpan default_time) {
    // A span that cannot be parsed becomes the default without a log.
    return Engine::TimeSpan::parse(Preferences::get_string(key)).value_or(default_time);
}

bool TimeSaver::has_data(std::string_view key) {
    return Preferences::has_key(key);
}

void TimeSaver::delete_data(std::string_view key) {
    // Works for a date and a span alike, as each takes up just the one key.
    Preferences::delete_key(key);
}

}  // namespace Ostrik
