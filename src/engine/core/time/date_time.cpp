/*
 * Converts ticks to and from calendar fields, the packed binary form and the device's zone.
 * Calendar work goes through std::chrono, whose days count from 1970 and are shifted by
 * UNIX_EPOCH_DAY. The try_ functions return nothing when out of range; the constructor, from_ticks
 * and operator+ turn that into an ArgumentError, while add_clamped stops at the ends.
 */
#include "engine/core/time/date_time.h"

#include <chrono>
#include <ctime>

#include "engine/core/error.h"

namespace Engine {
namespace {

namespace chrono = std::chrono;

constexpr int LAST_YEAR = 9999;
constexpr int KIND_SHIFT = 62;
// 2^62 is about 4.6e18 and MAX_TICKS about 3.2e18, so a valid tick count never reaches the bits of
// the kind.
constexpr std::int64_t TICKS_CEILING = std::int64_t{1} << KIND_SHIFT;
constexpr std::int64_t UNIX_EPOCH_DAY = DateTime::UNIX_EPOCH.Ticks() / TimeSpan::TICKS_PER_DAY;

chrono::year_month_day calendar_day(std::int64_t ticks) {
    return chrono::sys_days(chrono::days(ticks / TimeSpan::TICKS_PER_DAY - UNIX_EPOCH_DAY));
}

// Expects ticks in UTC; a local reading has to be brought to UTC first, as UtcOffset does.
TimeSpan zone_offset_at(std::int64_t utc_ticks) {
    const std::time_t seconds =
        utc_ticks / TimeSpan::TICKS_PER_SECOND - DateTime::UNIX_EPOCH.Ticks() / TimeSpan::TICKS_PER_SECOND;
    std::tm local{};
    localtime_r(&seconds, &local);
    // Zones before standard time are off by seconds, which no text form can hold.
    return TimeSpan::from_ticks(local.tm_gmtoff / 60 * TimeSpan::TICKS_PER_MINUTE);
}

DateTime checked(std::optional<DateTime> date) {
    if (!date) throw ArgumentError("The date is not in the calendar of the years 1 to 9999.");
    return *date;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : m_kind(kind) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw ArgumentError(fmt::format("{}:{}:{} is no time of day.", hour, minute, second));
    }
    // The day is checked by itself, and a time of day stays below 24 hours, so the sum cannot pass
    // MAX_TICKS.
    m_ticks = checked(try_from_day(year, month, day)).m_ticks + TimeSpan(hour, minute, second).Ticks();
}

DateTime DateTime::from_ticks(std::int64_t ticks, DateTimeKind kind) {
    return checked(try_from_ticks(ticks, kind));
}

std::optional<DateTime> DateTime::try_from_ticks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > MAX_TICKS) return std::nullopt;
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::try_from_day(int year, int month, int day) {
    if (year < 1 || year > LAST_YEAR || month < 1 || month > 12) return std::nullopt;
    // Runs after the check of the month, because days_in_month needs a real one.
    if (day < 1 || day > days_in_month(year, month)) return std::nullopt;
    const chrono::sys_days since_epoch = chrono::year(year) / month / day;
    return try_from_ticks((since_epoch.time_since_epoch().count() + UNIX_EPOCH_DAY) * TimeSpan::TICKS_PER_DAY);
}

std::int64_t DateTime::to_binary() const {
    // Subtracts without clamping, so the result may be below zero; the mask in the next step then
    // wraps it into 62 bits.
    const std::int64_t ticks = m_kind == DateTimeKind::Local ? m_ticks - UtcOffset().Ticks() : m_ticks;
    return (ticks & (TICKS_CEILING - 1)) | static_cast<std::int64_t>(m_kind) << KIND_SHIFT;
}

std::optional<DateTime> DateTime::from_binary(std::int64_t binary) {
    // For example, one hour before zero is -36,000,000,000 ticks and was stored as 2^62 less that
    // hour. That lies within a day of the ceiling, where no valid date comes, so taking 2^62 off
    // again restores it. A negative `binary` means a local date, as the kind fills the top two
    // bits.
    std::int64_t ticks = binary & (TICKS_CEILING - 1);
    if (binary >= 0) return try_from_ticks(ticks, static_cast<DateTimeKind>(binary >> KIND_SHIFT));
    // East of Greenwich the first hours of year 1 are before zero in UTC, and were stored wrapped.
    if (ticks > TICKS_CEILING - TimeSpan::TICKS_PER_DAY) ticks -= TICKS_CEILING;
    return try_from_ticks(ticks + zone_offset_at(ticks).Ticks(), DateTimeKind::Local);
}

int DateTime::days_in_month(int year, int month) {
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

int DateTime::Year() const {
    return static_cast<int>(calendar_day(m_ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(calendar_day(m_ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(calendar_day(m_ticks).day()));
}

int DateTime::DayOfYear() const {
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

// An unspecified date counts as local. In a zone two hours ahead, 12:00 is first looked up as if
// it were UTC, which gives two hours, and then again at 10:00 UTC, the real moment.
TimeSpan DateTime::UtcOffset() const {
    if (m_kind == DateTimeKind::Utc) return TimeSpan::ZERO;
    // The zone is known by UTC moment, so a first guess finds the moment.
    return zone_offset_at(m_ticks - zone_offset_at(m_ticks).Ticks());
}

DateTime DateTime::to_utc() const {
    return add_clamped(-UtcOffset()).with_kind(DateTimeKind::Utc);
}

DateTime DateTime::to_local() const {
    if (m_kind == DateTimeKind::Local) return *this;
    return add_clamped(zone_offset_at(m_ticks)).with_kind(DateTimeKind::Local);
}

DateTime DateTime::add_months(int count) const {
    // Counts months from year 0 in 64 bits, so that no `count` overflows. For 2024-01-31 plus 1
    // this is 24289, which divides into year 2024 and remainder 1, February; the day is then cut
    // from 31 to 29.
    const std::int64_t months = std::int64_t{Year()} * 12 + Month() - 1 + count;
    const DateTime first = checked(try_from_day(static_cast<int>(months / 12), static_cast<int>(months % 12) + 1, 1));
    const int day = std::min(Day(), days_in_month(first.Year(), first.Month()));
    // try_from_day made an unspecified date, so the kind has to be put back.
    return (first.add_days(day - 1) + TimeOfDay()).with_kind(m_kind);
}

DateTime DateTime::add_years(int count) const {
    // The clamp keeps the product within an int. A shift of 9999 years leaves the calendar from
    // any date, so larger counts still throw.
    return add_months(12 * std::clamp(count, -LAST_YEAR, LAST_YEAR));
}

DateTime DateTime::add_clamped(TimeSpan span) const {
    return {std::clamp<std::int64_t>((TimeSpan::from_ticks(m_ticks) + span).Ticks(), 0, MAX_TICKS), m_kind};
}

DateTime DateTime::operator+(TimeSpan span) const {
    return from_ticks((TimeSpan::from_ticks(m_ticks) + span).Ticks(), m_kind);
}

}  // namespace Engine
