/*
 * Does the arithmetic, parsing and formatting of spans whose whole state is one 64-bit tick count.
 * Sums are formed in 128 bits and brought into range once, at the end, by saturated. parse drives
 * a TimeScanner from left to right and refuses a value that is out of range, where the arithmetic
 * would stop at the limit.
 */
#include "engine/core/time/time_span.h"

#include <fmt/format.h>

#include "engine/core/numbers.h"
#include "engine/core/text/strings.h"
#include "engine/core/time/time_text.h"

namespace Engine {
namespace {

using WideTicks = __int128;

TimeSpan saturated(WideTicks ticks) {
    return TimeSpan::from_ticks(
        static_cast<std::int64_t>(std::clamp<WideTicks>(ticks, TimeSpan::MIN.Ticks(), TimeSpan::MAX.Ticks())));
}

/// "h:m[:s[.fffffff]]" as ticks.
std::optional<std::int64_t> read_clock(Detail::TimeScanner& scanner) {
    const auto hours = scanner.number(1, 2);
    const auto minutes = scanner.take(":") ? scanner.number(1, 2) : std::nullopt;
    const bool has_seconds = scanner.take(":");
    // Omitted seconds count as 0, while "1:02:" is refused because its last colon calls for
    // digits.
    const auto seconds = has_seconds ? scanner.number(1, 2) : 0;
    const auto fraction = has_seconds && scanner.take(".") ? scanner.fraction(1, 7) : 0;
    if (!hours || !minutes || !seconds || !fraction || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    // "1:02:03.5" gives 3723 seconds, or 37,230,000,000 ticks, plus 5,000,000.
    return TimeSpan(*hours, *minutes, *seconds).Ticks() + *fraction;
}

}  // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : TimeSpan(saturated(WideTicks{days} * TICKS_PER_DAY + WideTicks{hours} * TICKS_PER_HOUR +
                         WideTicks{minutes} * TICKS_PER_MINUTE + WideTicks{seconds} * TICKS_PER_SECOND +
                         WideTicks{milliseconds} * TICKS_PER_MILLISECOND)) {}

TimeSpan TimeSpan::from_units(double count, std::int64_t ticks_per_unit) {
    // The whole units are multiplied as integers, since a double cannot hold every tick of a long span.
    double whole = 0;
    const double fraction = std::modf(count, &whole);
    // modf gives both parts the sign of the count: -1.5 seconds becomes -10,000,000 and -5,000,000
    // ticks.
    return saturated(WideTicks{saturate<std::int64_t>(whole)} * ticks_per_unit +
                     saturate<std::int64_t>(round_half_away(fraction * static_cast<double>(ticks_per_unit))));
}

std::optional<TimeSpan> TimeSpan::parse(std::string_view text) {
    Detail::TimeScanner scanner(trim(text));
    const int sign = scanner.take("-") ? -1 : 1;
    // Digits before a colon are hours and otherwise days, so "5" is five days and "5:00" five
    // hours.
    const bool has_days = !scanner.Rest().substr(scanner.DigitsAhead()).starts_with(':');
    const auto days = has_days ? scanner.number(1, 8) : 0;
    const auto clock = !has_days || scanner.take(".") ? read_clock(scanner) : 0;
    if (!days || !clock || !scanner.AtEnd()) return std::nullopt;
    const WideTicks ticks = sign * (WideTicks{*days} * TICKS_PER_DAY + *clock);
    const TimeSpan span = saturated(ticks);
    // Clamping changes only a value out of range, so a difference means overflow. Eight digits
    // allow 99,999,999 days, while the ticks hold about 10,675,199.
    return span.m_ticks == ticks ? std::optional(span) : std::nullopt;
}

TimeSpan TimeSpan::rounded_to_milliseconds() const {
    // Half a millisecond is added away from zero before the remainder is cut off: -15,000 becomes
    // -20,000. Close to MAX the result is MAX itself, which is no whole millisecond.
    const WideTicks shifted = WideTicks{m_ticks} + (m_ticks < 0 ? -1 : 1) * TICKS_PER_MILLISECOND / 2;
    return saturated(shifted - shifted % TICKS_PER_MILLISECOND);
}

std::string TimeSpan::to_string(std::string_view pattern, const Culture&) const {
    if (pattern.empty() || pattern == "c") {
        // The sign is written only here; a custom pattern prints absolute values. The inner
        // patterns are neither empty nor "c", so the recursion ends after one step.
        return (m_ticks < 0 ? "-" : "") + to_string(Days() != 0 ? "d.hh:mm:ss" : "hh:mm:ss") +
               (m_ticks % TICKS_PER_SECOND != 0 ? to_string(".fffffff") : "");
    }
    std::string text;
    for (const auto& field : Detail::split_pattern(pattern, "dhmsf")) {
        const auto add = [&](int part) { text += fmt::format("{:0{}}", std::abs(part), field.count); };
        switch (field.letter) {
            case 'd': add(Days()); break;
            case 'h': add(Hours()); break;
            case 'm': add(Minutes()); break;
            case 's': add(Seconds()); break;
            case 'f': text += Detail::fraction_digits(m_ticks, field.count); break;
            default: text += field.literal;
        }
    }
    return text;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return saturated(WideTicks{m_ticks} + other.m_ticks);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return saturated(WideTicks{m_ticks} - other.m_ticks);
}

}  // namespace Engine
