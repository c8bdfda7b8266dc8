#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/named_enum.h"
#include "engine/core/time/time_span.h"

namespace Engine {

ENGINE_ENUM(DateTimeKind, Unspecified, Utc, Local);
ENGINE_ENUM(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

/// Ticks of 100 ns since 0001-01-01, up to the end of 9999; leaving that range throws ArgumentError. Comparisons and
/// differences ignore the kind. For the present moment, see Clock.
///
/// Patterns are one letter (d D t T f F g G o r s u; none means G) or runs of y M d H h m s f F t z K between literals.
class DateTime {
public:
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    static const DateTime MIN, MAX, UNIX_EPOCH;

    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime from_ticks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Nothing for ticks or a calendar day out of range.
    static std::optional<DateTime> try_from_ticks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> try_from_day(int year, int month, int day);
    static DateTime from_unix_seconds(double seconds) { return UNIX_EPOCH.add_seconds(seconds); }

    /// Ticks in the low 62 bits and the kind above them. A local date is stored as its UTC moment.
    std::int64_t to_binary() const;
    static std::optional<DateTime> from_binary(std::int64_t binary);

    /// ISO 8601, the culture's numeric order, or a month by name, with an optional time; a time alone means today.
    /// A text with a zone gives that moment as a local date, any other an unspecified one.
    static std::optional<DateTime> parse(std::string_view text, const Culture& culture = Culture::Invariant());
    /// The same texts as a UTC date; one without a zone is taken to be UTC.
    static std::optional<DateTime> parse_utc(std::string_view text);
    static std::optional<DateTime> parse_exact(std::string_view text, std::string_view pattern,
                                               const Culture& culture = Culture::Invariant());

    static int days_in_month(int year, int month);

    constexpr std::int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    Engine::DayOfWeek DayOfWeek() const { return Engine::DayOfWeek((m_ticks / TimeSpan::TICKS_PER_DAY + 1) % 7); }
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    TimeSpan TimeOfDay() const { return TimeSpan::from_ticks(m_ticks % TimeSpan::TICKS_PER_DAY); }
    /// Midnight at the start of the day, of the same kind.
    DateTime Date() const { return *this - TimeOfDay(); }

    DateTime with_kind(DateTimeKind kind) const { return {m_ticks, kind}; }
    /// An unspecified date is taken to be of the other kind. Both stop at MIN and MAX.
    DateTime to_utc() const;
    DateTime to_local() const;
    /// How far this date's clock is ahead of UTC: zero for a UTC date, else the device's zone at that date.
    TimeSpan UtcOffset() const;
    double to_unix_seconds() const { return (to_utc() - UNIX_EPOCH).TotalSeconds(); }

    DateTime add_ticks(std::int64_t count) const { return *this + TimeSpan::from_ticks(count); }
    DateTime add_milliseconds(double count) const { return *this + TimeSpan::from_milliseconds(count); }
    DateTime add_seconds(double count) const { return *this + TimeSpan::from_seconds(count); }
    DateTime add_minutes(double count) const { return *this + TimeSpan::from_minutes(count); }
    DateTime add_hours(double count) const { return *this + TimeSpan::from_hours(count); }
    DateTime add_days(double count) const { return *this + TimeSpan::from_days(count); }
    /// A day that the new month lacks becomes its last.
    DateTime add_months(int count) const;
    DateTime add_years(int count) const;
    /// Stops at MIN and MAX where `+` would throw.
    DateTime add_clamped(TimeSpan span) const;

    std::string to_string(std::string_view pattern = {}, const Culture& culture = Culture::Invariant()) const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan::from_ticks(m_ticks - other.m_ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {}

    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MIN{};
inline constexpr DateTime DateTime::MAX{MAX_TICKS, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::UNIX_EPOCH{621'355'968'000'000'000, DateTimeKind::Utc};

/// A reading of some clock, with how far that clock is ahead of UTC.
struct DateTimeOffset {
    DateTime clock;
    TimeSpan offset;

    static DateTimeOffset of(DateTime date) { return {date.with_kind(DateTimeKind::Unspecified), date.UtcOffset()}; }
    /// As DateTime::parse; a text without a zone is in the device's.
    static std::optional<DateTimeOffset> parse(std::string_view text, const Culture& culture = Culture::Invariant());

    DateTime to_utc() const { return clock.add_clamped(-offset).with_kind(DateTimeKind::Utc); }
    std::string to_string(std::string_view pattern = {}, const Culture& culture = Culture::Invariant()) const;
};

}  // namespace Engine
