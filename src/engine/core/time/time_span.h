/*
 * Defines a signed length of time held as a single 64-bit tick count, so comparing two spans
 * compares two integers. Constructors and factories turn units into ticks, and the getters divide
 * them back, either into parts or into a total in one unit. Negation and the compound operators go
 * through the two binary ones, which saturate.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/text/culture.h"

namespace Engine {

/// A signed length of time in ticks of 100 ns. Whatever would overflow stops at MIN or MAX.
class TimeSpan {
public:
    // Each unit is built from the one below; a day is 864,000,000,000 ticks, too many for 32 bits.
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    // Only declared here, because the class is incomplete inside its own body; the constexpr
    // definitions follow it.
    static const TimeSpan ZERO, MIN, MAX;

    constexpr TimeSpan() = default;
    // Three numbers start at hours but four start at days: (1, 2, 3) is 1:02:03, while (1, 2, 3,
    // 4) is 1 day and 2:03:04.
    TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    // Every 64-bit count is a valid span, so nothing is clamped.
    static constexpr TimeSpan from_ticks(std::int64_t ticks) {
        TimeSpan span;
        span.m_ticks = ticks;
        return span;
    }

    /// To the nearest tick (see rounded_to_milliseconds); NaN gives zero.
    static TimeSpan from_milliseconds(double count) { return from_units(count, TICKS_PER_MILLISECOND); }
    static TimeSpan from_seconds(double count) { return from_units(count, TICKS_PER_SECOND); }
    static TimeSpan from_minutes(double count) { return from_units(count, TICKS_PER_MINUTE); }
    static TimeSpan from_hours(double count) { return from_units(count, TICKS_PER_HOUR); }
    static TimeSpan from_days(double count) { return from_units(count, TICKS_PER_DAY); }

    /// "[-][d.]h:m[:s[.fffffff]]", or a whole number of days.
    static std::optional<TimeSpan> parse(std::string_view text);

    constexpr std::int64_t Ticks() const { return m_ticks; }

    /// The parts of "d.hh:mm:ss.fff", each with the span's sign.
    constexpr int Days() const { return static_cast<int>(m_ticks / TICKS_PER_DAY); }
    // Division truncates toward zero and the remainder keeps the sign: -90 minutes gives Hours -1
    // and Minutes -30.
    constexpr int Hours() const { return static_cast<int>(m_ticks / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return static_cast<int>(m_ticks / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return static_cast<int>(m_ticks / TICKS_PER_SECOND % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(m_ticks / TICKS_PER_MILLISECOND % 1000); }

    // The whole span in one unit: 90 minutes gives TotalHours 1.5 where Hours gives 1. Beyond 2^53
    // ticks, about 28.5 years, the conversion to double can round.
    constexpr double TotalDays() const { return static_cast<double>(m_ticks) / TICKS_PER_DAY; }
    constexpr double TotalHours() const { return static_cast<double>(m_ticks) / TICKS_PER_HOUR; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_ticks) / TICKS_PER_MINUTE; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / TICKS_PER_SECOND; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(m_ticks) / TICKS_PER_MILLISECOND; }

    // MIN has no positive counterpart, so its negation saturates to MAX, one tick short.
    TimeSpan absolute() const { return m_ticks < 0 ? -*this : *this; }
    /// A half goes away from zero.
    TimeSpan rounded_to_milliseconds() const;

    /// "[-][d.]hh:mm:ss[.fffffff]" without a pattern or with "c"; else runs of d, h, m, s and f between literals.
    std::string to_string(std::string_view pattern = {}, const Culture& culture = Culture::Invariant()) const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    // Compares m_ticks alone and supplies == too, so a negative span is less than ZERO.
    auto operator<=>(const TimeSpan&) const = default;

private:
    static TimeSpan from_units(double count, std::int64_t ticks_per_unit);

    std::int64_t m_ticks = 0;
};

inline constexpr TimeSpan TimeSpan::ZERO{};
inline constexpr TimeSpan TimeSpan::MIN = from_ticks(std::numeric_limits<std::int64_t>::min());
inline constexpr TimeSpan TimeSpan::MAX = from_ticks(std::numeric_limits<std::int64_t>::max());

}  // namespace Engine
