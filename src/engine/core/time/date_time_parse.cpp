/*
 * Reads dates in two ways that fill the same DateFields: FreeDateReader finds the pieces by
 * itself, and parse_exact follows the fields of a pattern. DateFields::assemble then fills the
 * gaps, checks the ranges and makes a clock reading, and the entry points differ in how they apply
 * the offset. Text that does not fit comes back as an empty optional.
 */
#include <algorithm>
#include <span>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/text/strings.h"
#include "engine/core/time/clock.h"
#include "engine/core/time/date_time.h"
#include "engine/core/time/time_text.h"

namespace Engine {
namespace {

using Detail::TimeScanner;

constexpr int LAST_TWO_DIGIT_YEAR = 2049;
constexpr int LARGEST_OFFSET_HOURS = 14;

/// What a text has said so far.
struct DateFields {
    // Empty means that the text did not say, which assemble tells apart from a zero.
    std::optional<int> year, month, day, hour, minute, second, fraction;
    std::optional<bool> is_pm;
    std::optional<TimeSpan> offset;

    /// The clock reading, without regard to the offset. Calendar fields that are missing come from today.
    std::optional<DateTime> assemble() const {
        int hours = hour.value_or(0);
        // An optional equals false only when it holds false, so this refuses "13 AM", while "13
        // PM" goes on as 13.
        if (is_pm == false && hours > 12) return std::nullopt;
        // Tests that there is a mark, not which one: 12 AM becomes 0, 12 PM stays 12 and 3 PM
        // becomes 15.
        if (is_pm && hours <= 12) hours = hours % 12 + (*is_pm ? 12 : 0);
        // An empty optional compares below any number, so a missing minute or second passes.
        if (hours > 23 || minute > 59 || second > 59) return std::nullopt;

        // If the text gives some part of a date, a missing year is this year's but a missing month
        // or day is 1: "May 2024" is the first of May. Only a text with none of the three means
        // today.
        auto date = year || month || day
                        ? DateTime::try_from_day(year ? *year : Clock::Now().Year(), month.value_or(1), day.value_or(1))
                        : Clock::Now().Date().with_kind(DateTimeKind::Unspecified);
        if (!date) return std::nullopt;
        return date->add_ticks(TimeSpan(hours, minute.value_or(0), second.value_or(0)).Ticks() + fraction.value_or(0));
    }

    std::optional<DateTime> as_local_or_unspecified() const {
        const auto clock = assemble();
        // With an offset, the reading goes to UTC and on to the device's zone: 10:00 at +02:00 is
        // 08:00 UTC. Without one it stays unspecified.
        return clock && offset ? DateTimeOffset{*clock, *offset}.to_utc().to_local() : clock;
    }
};

// 49 becomes 2049 and 50 becomes 1950.
int full_year(int two_digits) {
    return 2000 + two_digits <= LAST_TWO_DIGIT_YEAR ? 2000 + two_digits : 1900 + two_digits;
}

/// The place in `names`, from 1, of the longest one that comes next.
std::optional<int> read_name(TimeScanner& scanner, std::span<const std::string> names) {
    std::optional<int> place;
    for (int i = 0; i < std::ssize(names); ++i) {
        // Has to be strictly longer, so empty names never match and the first of equal names wins.
        // Each try is on a copy of the scanner; the real one moves once, after the longest is
        // known.
        const bool is_longer = names[i].size() > (place ? names[*place - 1].size() : 0);
        if (is_longer && TimeScanner(scanner).take(names[i])) place = i + 1;
    }
    if (place) scanner.take(names[*place - 1]);
    return place;
}

std::optional<bool> read_is_pm(TimeScanner& scanner, std::string_view am, std::string_view pm) {
    if (scanner.take(am)) return false;
    return scanner.take(pm) ? std::optional(true) : std::nullopt;
}

/// "Z", "+2", "+02", "+0200" or "+02:00".
std::optional<TimeSpan> read_offset(TimeScanner& scanner) {
    if (scanner.take("Z")) return TimeSpan::ZERO;
    // Works on a copy and hands it back only for a complete offset, so a '-' that begins something
    // else is not used up.
    TimeScanner ahead = scanner;
    const bool is_behind = ahead.take("-");
    if (!is_behind && !ahead.take("+")) return std::nullopt;
    const auto hours = ahead.number(1, 2);
    // Minutes may be left out altogether, as in "+2", but after a colon or further digits exactly
    // two are needed.
    const auto minutes = ahead.take(":") || ahead.DigitsAhead() > 0 ? ahead.number(2, 2) : 0;
    if (!hours || !minutes || minutes > 59 || *hours * 60 + *minutes > LARGEST_OFFSET_HOURS * 60) return std::nullopt;
    scanner = ahead;
    return is_behind ? -TimeSpan(*hours, *minutes, 0) : TimeSpan(*hours, *minutes, 0);
}

// Reads one field into `date` and returns whether the text had it. Assigning and testing happen in
// one step, so a failed field is left empty.
bool read_field(TimeScanner& scanner, const Detail::PatternField& field, const DateSymbols& symbols, DateFields& date) {
    const int count = field.count;
    const auto found = [](const auto& value) { return value.has_value(); };
    // One letter accepts one or two digits, two or more letters exactly two.
    const auto number = [&] { return scanner.number(std::min(count, 2), 2); };
    switch (field.letter) {
        case 'y':
            // yyy accepts 3 or 4 digits, yyyy exactly 4 and yyyyy 4 or 5. The limit of 9 digits
            // keeps the value within an int.
            date.year = count <= 2 ? number() : scanner.number(std::min(count, 4), std::clamp(count, 4, 9));
            if (date.year && count <= 2) date.year = full_year(*date.year);
            return found(date.year);
        case 'M':
            return found(date.month = count <= 2
                                          ? number()
                                          : read_name(scanner, count == 3 ? symbols.short_months : symbols.months));
        case 'd':
            if (count <= 2) return found(date.day = number());
            // The day of the week has to be a known name, but it is not compared with the date.
            return found(read_name(scanner, count == 3 ? symbols.short_days : symbols.days));
        case 'H': return found(date.hour = number());
        case 'h': return found(date.hour = number()) && date.hour <= 12;
        case 'm': return found(date.minute = number());
        case 's': return found(date.second = number());
        case 'f': return found(date.fraction = scanner.fraction(count, count));
        // Accepts no digits at all, matching what to_string writes for a zero fraction.
        case 'F': return found(date.fraction = scanner.fraction(0, count));
        case 't':
            if (count > 1) return found(date.is_pm = read_is_pm(scanner, symbols.am, symbols.pm));
            return found(date.is_pm =
                             read_is_pm(scanner, first_characters(symbols.am, 1), first_characters(symbols.pm, 1)));
        case 'z': return found(date.offset = read_offset(scanner));
        // Succeeds without a zone too, since an unspecified date is written with none.
        case 'K': date.offset = read_offset(scanner); return true;
        case '/': return scanner.take(join(std::vector(count, symbols.date_separator), ""));
        default: return scanner.take(field.literal);
    }
}

/// Reads a date that follows no given pattern, piece by piece.
class FreeDateReader {
public:
    // Holds a reference to the culture's symbols, which must outlive the reader.
    FreeDateReader(std::string_view text, const Culture& culture) : m_scanner(trim(text)), m_symbols(culture.Dates()) {}

    std::optional<DateFields> read() {
        // Each successful step uses up some text, so the loop ends.
        while (!m_scanner.AtEnd()) {
            if (!(m_scanner.DigitsAhead() > 0 ? read_number() : read_word_or_separator())) return std::nullopt;
        }
        // Waits for the end of the text, because the place of a number depends on those after it
        // and on whether a month was named.
        if (!place_numbers()) return std::nullopt;
        return m_date;
    }

private:
    struct Number {
        int value;
        bool is_long;
    };

    bool read_number() {
        const std::size_t digits = m_scanner.DigitsAhead();
        if (digits > 4) return false;
        const int value = *m_scanner.number(1, 4);
        // Looks ahead on a copy, so that read_time still finds the colon or the mark. In "10:30"
        // and "3 PM" the number is an hour, and a second time in the same text is refused.
        TimeScanner ahead = m_scanner;
        if (ahead.take(":") || read_half_of_day(ahead)) return !m_date.hour && read_time(value);
        // More than two digits can only be a year, which place_numbers relies on.
        m_numbers.push_back({value, digits > 2});
        return m_numbers.size() <= 3;
    }

    // Accepts AM and PM in any culture, before the culture's own marks.
    std::optional<bool> read_half_of_day(TimeScanner& scanner) const {
        scanner.skip(" ");
        const auto is_pm = read_is_pm(scanner, "AM", "PM");
        return is_pm ? is_pm : read_is_pm(scanner, m_symbols.am, m_symbols.pm);
    }

    bool read_time(int hour) {
        m_date.hour = hour;
        // "3 PM" has no colon and gets minute 0, but a colon without digits leaves the field
        // empty, and the check below refuses it.
        m_date.minute = m_scanner.take(":") ? m_scanner.number(1, 2) : 0;
        const bool has_seconds = m_scanner.take(":");
        m_date.second = has_seconds ? m_scanner.number(1, 2) : 0;
        m_date.fraction = has_seconds && m_scanner.take(".") ? m_scanner.fraction(1, m_scanner.DigitsAhead()) : 0;
        if (!m_date.minute || !m_date.second || !m_date.fraction || m_scanner.DigitsAhead() > 0) return false;

        m_date.is_pm = read_half_of_day(m_scanner);
        m_scanner.skip(" ");
        if (m_scanner.take("GMT") || m_scanner.take("UTC")) m_date.offset = TimeSpan::ZERO;
        // Comes after GMT and UTC so that "GMT+2" ends up with two hours and not zero.
        if (const auto offset = read_offset(m_scanner)) m_date.offset = offset;
        // A minus left here did not make an offset. The main loop would skip it as a separator and
        // read on, so "10:00 -15:00" is refused at once.
        return !m_scanner.Rest().starts_with('-');
    }

    bool read_word_or_separator() {
        const std::size_t before = m_scanner.Rest().size();
        m_scanner.skip(" \t,./-");
        if (m_scanner.Rest().size() < before) return true;

        // Tries the culture's names, then the invariant ones. Full month names go before short
        // ones, or "March" could be read as "Mar" and leave "ch" behind.
        for (const DateSymbols* symbols : {&m_symbols, &Culture::Invariant().Dates()}) {
            if (read_name(m_scanner, symbols->days)) return true;
            auto month = read_name(m_scanner, symbols->months);
            if (!month) month = read_name(m_scanner, symbols->short_months);
            // Stores the month and fails if one was already named.
            if (month) return !std::exchange(m_date.month, month);
            if (read_name(m_scanner, symbols->short_days)) return true;
        }
        // T only joins a complete numeric date to its time, as in "2024-05-01T10:00".
        return m_numbers.size() == 3 && m_scanner.take("T") && m_scanner.DigitsAhead() > 0;
    }

    /// Decides which of the loose numbers are the year, the month and the day.
    bool place_numbers() {
        // Without loose numbers only a time will do; a month name alone is not a date.
        if (m_numbers.empty()) return m_date.hour && !m_date.month;
        const bool is_year_first = m_numbers.front().is_long;
        const std::size_t given = m_numbers.size() + m_date.month.has_value();
        if (given < 2 || given > 3) return false;

        // The year is the first number if that is long, else the last. Two short numbers, or a
        // named month and one short number, hold no year, and assemble takes the present one.
        if (is_year_first || m_numbers.back().is_long || given == 3) {
            const auto year = is_year_first ? m_numbers.begin() : m_numbers.end() - 1;
            m_date.year = year->is_long ? year->value : full_year(year->value);
            m_numbers.erase(year);
        }
        // In "03/04/2024" the numbers 3 and 4 remain. A culture that writes the day first has them
        // reversed, giving month 4 and day 3; otherwise it is month 3 and day 4. After a leading
        // year the month always comes first.
        const bool is_day_first = !is_year_first && m_symbols.short_date.find('d') < m_symbols.short_date.find('M');
        if (is_day_first) std::ranges::reverse(m_numbers);
        // The first number becomes the month unless one is known, and the next the day: in "5 May
        // 2024" the 5 goes straight to the day.
        for (const Number& number : m_numbers) (m_date.month ? m_date.day : m_date.month) = number.value;
        return true;
    }

    TimeScanner m_scanner;
    const DateSymbols& m_symbols;
    DateFields m_date;
    std::vector<Number> m_numbers;
};

}  // namespace

std::optional<DateTime> DateTime::parse(std::string_view text, const Culture& culture) {
    const auto fields = FreeDateReader(text, culture).read();
    return fields ? fields->as_local_or_unspecified() : std::nullopt;
}

std::optional<DateTime> DateTime::parse_utc(std::string_view text) {
    const auto fields = FreeDateReader(text, Culture::Invariant()).read();
    const auto clock = fields ? fields->assemble() : std::nullopt;
    if (!clock) return std::nullopt;
    return DateTimeOffset{*clock, fields->offset.value_or(TimeSpan::ZERO)}.to_utc();
}

std::optional<DateTimeOffset> DateTimeOffset::parse(std::string_view text, const Culture& culture) {
    const auto fields = FreeDateReader(text, culture).read();
    const auto clock = fields ? fields->assemble() : std::nullopt;
    if (!clock) return std::nullopt;
    // The reading is unspecified, so UtcOffset gives the device's zone at that date.
    return DateTimeOffset{*clock, fields->offset.value_or(clock->UtcOffset())};
}

std::optional<DateTime> DateTime::parse_exact(std::string_view text, std::string_view pattern, const Culture& culture) {
    std::vector<Detail::PatternField> fields;
    // A pattern that cannot be read counts as no match here and does not throw.
    try {
        fields = Detail::date_fields(pattern, culture.Dates());
    } catch (const FormatError&) {
        return std::nullopt;
    }
    TimeScanner scanner(text);
    DateFields date;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The point before an F field may be missing, because to_string drops it with an empty
        // fraction: "ss.FFF" also reads "05".
        const bool is_optional_point = fields[i].literal == "." && i + 1 < fields.size() && fields[i + 1].letter == 'F';
        if (!read_field(scanner, fields[i], culture.Dates(), date) && !is_optional_point) return std::nullopt;
    }
    // The whole text must be used up. Empty text is refused separately, since fields such as K and
    // F match nothing at all.
    return scanner.AtEnd() && !text.empty() ? date.as_local_or_unspecified() : std::nullopt;
}

}  // namespace Engine
