#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time/date_time.h"

namespace Ostrik {

/// Dates against the UNIX epoch, their texts, and cutting them down to a unit. Now is the device's clock.
class DateTimeUtilities {
public:
    using DateTime = Engine::DateTime;
    using TimeSpan = Engine::TimeSpan;

    static constexpr double DECISECOND = 0.1;
    static constexpr double HOURS_IN_DAY = 24;
    static constexpr double SECONDS_IN_MINUTE = 60;
    static constexpr double SECONDS_IN_MINUTES_15 = 15 * SECONDS_IN_MINUTE;
    static constexpr double SECONDS_IN_MINUTES_30 = 30 * SECONDS_IN_MINUTE;
    static constexpr double SECONDS_IN_HOUR = 60 * SECONDS_IN_MINUTE;
    static constexpr double SECONDS_IN_HOURS_02 = 2 * SECONDS_IN_HOUR;
    static constexpr double SECONDS_IN_HOURS_04 = 4 * SECONDS_IN_HOUR;
    static constexpr double SECONDS_IN_DAY = HOURS_IN_DAY * SECONDS_IN_HOUR;
    static constexpr double SECONDS_IN_WEEK = 7 * SECONDS_IN_DAY;
    static constexpr double SECONDS_IN_MONTH = 30 * SECONDS_IN_DAY;
    static constexpr double SECONDS_IN_YEAR = 365 * SECONDS_IN_DAY;
    static constexpr std::string_view DATE_TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";
    static constexpr std::string_view CULTURE = "en-US";
    static constexpr DateTime DEFAULT_DATE = DateTime::MIN;
    static constexpr DateTime UNIX_EPOCH = DateTime::UNIX_EPOCH;

    /// DEFAULT_DATE for an empty text, and (with an error logged) for one that is no date.
    static DateTime get_date(std::string_view date_string);

    static TimeSpan get_timespan_since_epoch();
    static std::int64_t get_milliseconds_since_epoch();
    static double get_epoch_utc_timestamp_double() { return get_timespan_since_epoch().TotalSeconds(); }
    static std::string get_epoch_utc_timestamp();
    static double get_timestamp_from_epoch_double(DateTime date) { return date.to_unix_seconds(); }

    /// "30:15:15", or with `verbose` only the largest unit: "1 day".
    static std::string get_formatted_time_remaining(DateTime start_date, DateTime end_date, bool verbose = false);
    static std::string get_formatted_time_span(TimeSpan time_span, bool verbose = false);
    static std::string get_formatted_time_span(float seconds, bool verbose = false);

    static std::string datetime_to_binary_string(DateTime date) { return std::to_string(date.to_binary()); }
    static DateTime binary_string_to_datetime(std::string_view binary_date_string,
                                              DateTime default_date = DEFAULT_DATE);

    /// Whether none is later than the next.
    static bool is_consecutive(const std::vector<DateTime>& check_these_times);

    /// In the device's culture.
    static std::string to_short_long_string(DateTime date);

    /// Each result is of the unspecified kind.
    static DateTime trim_to_seconds(DateTime date) { return trim(date, TimeSpan::TICKS_PER_SECOND); }
    static DateTime trim_to_minutes(DateTime date) { return trim(date, TimeSpan::TICKS_PER_MINUTE); }
    static DateTime trim_to_hours(DateTime date) { return trim(date, TimeSpan::TICKS_PER_HOUR); }
    static DateTime trim_to_days(DateTime date) { return trim(date, TimeSpan::TICKS_PER_DAY); }
    static DateTime trim_to_months(DateTime date) { return {date.Year(), date.Month(), 1}; }
    static DateTime trim_to_years(DateTime date) { return {date.Year(), 1, 1}; }

private:
    static DateTime trim(DateTime date, std::int64_t unit) { return DateTime::from_ticks(date.Ticks() / unit * unit); }
};

}  // namespace Ostrik
