/*
 * Writes dates as text. Detail::date_fields cuts the pattern into fields, field_text writes each
 * one, and date_text strings the pieces together. DateTime passes no offset, so the zone letters
 * follow its kind; DateTimeOffset passes its own.
 */
#include "engine/core/text/strings.h"
#include "engine/core/time/date_time.h"
#include "engine/core/time/time_text.h"

namespace Engine {
namespace {

// `letters` must be at least 1; more than 3 count as 3.
std::string offset_text(TimeSpan offset, int letters) {
    constexpr std::string_view PATTERNS[] = {"%h", "hh", "hh:mm"};
    return (offset < TimeSpan::ZERO ? "-" : "+") + offset.to_string(PATTERNS[std::min(letters, 3) - 1]);
}

/// `offset` is that of a DateTimeOffset, and takes the place of the date's kind.
std::string field_text(const Detail::PatternField& field, DateTime date, std::optional<TimeSpan> offset,
                       const DateSymbols& symbols) {
    const int count = field.count;
    // Pads to two digits at most: 7 becomes "7" for one letter and "07" for two or more.
    const auto number = [&](int value) { return fmt::format("{:0{}}", value, std::min(count, 2)); };
    switch (field.letter) {
        // 2024 gives "24" for yy, "2024" for yyyy and "02024" for yyyyy.
        case 'y': return count <= 2 ? number(date.Year() % 100) : fmt::format("{:0{}}", date.Year(), count);
        case 'M':
            if (count <= 2) return number(date.Month());
            return (count == 3 ? symbols.short_months : symbols.months)[date.Month() - 1];
        case 'd':
            if (count <= 2) return number(date.Day());
            return (count == 3 ? symbols.short_days : symbols.days)[static_cast<int>(date.DayOfWeek())];
        case 'H': return number(date.Hour());
        // Maps 0 to 12, 12 to 12 and 13 to 1.
        case 'h': return number((date.Hour() + 11) % 12 + 1);
        case 'm': return number(date.Minute());
        case 's': return number(date.Second());
        case 'f': return Detail::fraction_digits(date.Ticks(), count);
        // A fraction of 1,200,000 ticks leaves "12", and a zero fraction leaves nothing, which
        // date_text looks out for.
        case 'F': return std::string(trim_end(Detail::fraction_digits(date.Ticks(), count), "0"));
        case 't': {
            const std::string& half = date.Hour() < 12 ? symbols.am : symbols.pm;
            // Takes a character and not a byte, since the mark may be in any script.
            return count == 1 ? std::string(first_characters(half, 1)) : half;
        }
        case 'z': return offset_text(offset ? *offset : date.UtcOffset(), count);
        case 'K':
            // Written like zzz, so a local date shows the device's offset.
            if (offset || date.Kind() == DateTimeKind::Local) return field_text({'z', 3}, date, offset, symbols);
            return date.Kind() == DateTimeKind::Utc ? "Z" : "";
        case '/': return join(std::vector(count, symbols.date_separator), "");
        default: return field.literal;
    }
}

std::string date_text(DateTime date, std::optional<TimeSpan> offset, std::string_view pattern, const Culture& culture) {
    // The r pattern uses invariant names whatever the culture.
    const DateSymbols& symbols = (pattern == "r" || pattern == "R" ? Culture::Invariant() : culture).Dates();
    std::string text;
    for (const auto& field : Detail::date_fields(pattern, symbols)) {
        const std::string piece = field_text(field, date, offset, symbols);
        // An F field without digits takes the point before it away: with "ss.FFF", five seconds
        // flat reads "05" and not "05.".
        if (field.letter == 'F' && piece.empty() && text.ends_with('.')) text.pop_back();
        text += piece;
    }
    return text;
}

}  // namespace

std::string DateTime::to_string(std::string_view pattern, const Culture& culture) const {
    return date_text(*this, std::nullopt, pattern, culture);
}

std::string DateTimeOffset::to_string(std::string_view pattern, const Culture& culture) const {
    const std::string text = date_text(clock, offset, pattern, culture);
    // The default pattern has no zone in it, so the offset is added behind.
    return pattern.empty() ? text + " " + offset_text(offset, 3) : text;
}

}  // namespace Engine
