/*
 * Converts dates and spans to and from text and measures the time since the UNIX epoch. The epoch
 * getters all start from the same difference to the UTC clock. Remaining time and float seconds
 * are first turned into a span that is not negative, then formatted by the one overload that does
 * the work. Parsing falls back to a default date when the text cannot be used.
 */
#include "framework/foundation/time/date_time_utilities.h"

#include "engine/core/console.h"
#include "engine/core/numbers.h"
#include "engine/core/text/format.h"
#include "engine/core/text/number_text.h"
#include "engine/core/time/clock.h"

namespace Ostrik {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;

std::string count_text(double count, std::string_view unit) {
    // Rounds down before choosing the plural, so 1.9 hours read "1 hour" and 0.5 seconds read "0
    // seconds".
    return Engine::format("{0} {1}{2}", std::floor(count), unit, std::floor(count) == 1 ? "" : "s");
}

}  // namespace

DateTime DateTimeUtilities::get_date(std::string_view date_string) {
    if (date_string.empty()) return DEFAULT_DATE;
    // The fixed culture makes the same text give the same date whatever the device's language.
    const auto date = DateTime::parse(date_string, Engine::Culture::get(CULTURE));
    if (!date) Engine::Console::error(fmt::format("DateTimeUtilities: get_date: \"{}\" is not a date.", date_string));
    return date.value_or(DEFAULT_DATE);
}

TimeSpan DateTimeUtilities::get_timespan_since_epoch() {
    return Engine::Clock::UtcNow() - UNIX_EPOCH;
}

// Both cut the span's total in that unit, a double, so that they agree with the timestamp in seconds.
std::int64_t DateTimeUtilities::get_milliseconds_since_epoch() {
    return Engine::saturate<std::int64_t>(get_timespan_since_epoch().TotalMilliseconds());
}

std::string DateTimeUtilities::get_epoch_utc_timestamp() {
    return std::to_string(Engine::saturate<std::int64_t>(get_epoch_utc_timestamp_double()));
}

std::string DateTimeUtilities::get_formatted_time_remaining(DateTime start_date, DateTime end_date, bool verbose) {
    // An end before the start counts as no time left.
    return get_formatted_time_span(std::max(end_date - start_date, TimeSpan::ZERO), verbose);
}

std::string DateTimeUtilities::get_formatted_time_span(TimeSpan time_span, bool verbose) {
    if (!verbose) {
        // The hours are the whole total and do not wrap at 24: 1 day, 6 hours, 15 minutes and 15
        // seconds give "30:15:15".
        return Engine::format("{0:00}:{1:00}:{2:00}", std::floor(time_span.TotalHours()), time_span.Minutes(),
                              time_span.Seconds());
    }
    // The limits are exclusive, so a unit appears only once its length is exceeded: exactly 24
    // hours read "24 hours", and one second more reads "1 day". Likewise exactly 60 seconds stay
    // "60 seconds".
    if (time_span.TotalHours() > HOURS_IN_DAY) return count_text(time_span.Days(), "day");
    if (time_span.TotalSeconds() > SECONDS_IN_HOUR) return count_text(time_span.TotalHours(), "hour");
    if (time_span.TotalSeconds() > SECONDS_IN_MINUTE) return count_text(time_span.TotalMinutes(), "minute");
    return count_text(time_span.TotalSeconds(), "second");
}

std::string DateTimeUtilities::get_formatted_time_span(float seconds, bool verbose) {
    // Rounding to milliseconds removes the small error of a float, which could otherwise push a
    // value just under a whole second and lose that second when it is cut.
    return get_formatted_time_span(TimeSpan::from_seconds(std::max(seconds, 0.0f)).rounded_to_milliseconds(), verbose);
}

DateTime DateTimeUtilities::binary_string_to_datetime(std::string_view binary_date_string, DateTime default_date) {
    const auto binary = Engine::parse_int64(binary_date_string);
    // Text that is no integer gives the default without a log; only a number that makes no date is
    // reported.
    if (!binary) return default_date;
    if (const auto date = DateTime::from_binary(*binary)) return *date;
    Engine::Console::error(
        fmt::format("DateTimeUtilities: binary_string_to_datetime: error parsing DateTime from {}Exception: "
                    "The ticks are outside the calendar.",
                    binary_date_string));
    return default_date;
}

bool DateTimeUtilities::is_consecutive(const std::vector<DateTime>& check_these_times) {
    // Equal neighbours pass, and so do an empty list and a single date.
    return std::ranges::is_sorted(check_these_times);
}

std::string DateTimeUtilities::to_short_long_string(DateTime date) {
    // Both placeholders take the same date, first as a short date and then as a long time.
    return Engine::format(Engine::Culture::Current(), "{0:d} {0:T}", date);
}

}  // namespace Ostrik
