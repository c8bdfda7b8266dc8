/*
 * Takes the number, date, casing and ordering rules of a language from ICU and puts them into the
 * engine's own symbols and pattern letters. Culture::get reduces a requested name to a canonical
 * one and keeps one Culture for each, for the life of the program. Number symbols are read when a
 * culture is constructed, while date symbols and collators wait for their first use behind once
 * flags. Parsing goes the other way: it rewrites local separators to invariant ones and leaves the
 * rest to the engine's number parser.
 */
#include "engine/core/text/culture.h"

#include <atomic>
#include <map>
#include <mutex>

#include <unicode/coll.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/normalizer2.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>

#include "engine/core/error.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"

namespace Engine {
namespace {

constexpr std::string_view NO_BREAK_SPACE = "\u00A0";
constexpr std::string_view NARROW_NO_BREAK_SPACE = "\u202F";

// Null until set_current is called. It holds just the address, so the culture that was set must
// outlive its use.
std::atomic<const Culture*> s_current;

icu::UnicodeString to_icu(std::string_view text) {
    return icu::UnicodeString::fromUTF8(text);
}

std::string from_icu(const icu::UnicodeString& text) {
    std::string bytes;
    return text.toUTF8String(bytes);
}

// ICU's warnings, such as one for falling back to default data, are not failures and pass.
void check(UErrorCode status) {
    if (U_FAILURE(status)) throw Error(std::string("Culture data is missing: ") + u_errorName(status));
}

/// Empty for a language that has no data.
std::string canonical_name(std::string_view name) {
    // Cuts off an encoding or keywords, so "de_DE.UTF-8" becomes "de_DE" and is returned as
    // "de-DE". Only the language is looked up in ICU's list; the region is not checked.
    const icu::Locale locale(std::string(name.substr(0, name.find_first_of(".@"))).c_str());
    for (int i = 0; i < uloc_countAvailable(); ++i) {
        if (std::string_view(uloc_getAvailable(i)) == locale.getLanguage()) {
            return replace_all(locale.getBaseName(), "_", "-");
        }
    }
    return {};
}

NumberSymbols number_symbols_of(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    // A percent format supplies the separators, the grouping and the percent suffix at once.
    const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createPercentInstance(locale, status));
    check(status);
    const auto& percent = dynamic_cast<const icu::DecimalFormat&>(*format);
    const auto symbol = [&](icu::DecimalFormatSymbols::ENumberFormatSymbol kind) {
        // Few fonts have the narrow space.
        return replace_all(from_icu(percent.getDecimalFormatSymbols()->getSymbol(kind)), NARROW_NO_BREAK_SPACE,
                           NO_BREAK_SPACE);
    };
    NumberSymbols symbols{symbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol),
                          symbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)};
    // ICU gives zero or less when further groups are no different, and the default of 3 stays.
    // Hindi as written in India gives 2, as in 12,34,567.
    if (percent.getSecondaryGroupingSize() > 0) symbols.group_size = percent.getSecondaryGroupingSize();
    icu::UnicodeString suffix;
    // A suffix longer than the sign itself, as in German, has a space before it, which is written
    // here as a plain one.
    symbols.percent_suffix = percent.getPositiveSuffix(suffix).length() > 1 ? " %" : "%";
    return symbols;
}

/// Takes over `format` and rewrites its pattern in our letters, with the year in full.
std::string pattern_of(icu::DateFormat* format) {
    // Owned before anything can throw, so the format is freed on each way out.
    const std::unique_ptr<icu::DateFormat> owner(format);
    if (!owner) check(U_MISSING_RESOURCE_ERROR);
    icu::UnicodeString original;
    dynamic_cast<icu::SimpleDateFormat&>(*owner).toPattern(original);
    const std::string source = replace_all(from_icu(original), NARROW_NO_BREAK_SPACE, " ");

    std::string pattern;
    bool is_quoted = false;
    for (std::size_t at = 0; at < source.size();) {
        const char letter = source[at];
        // Length of the run of equal letters, which is translated as one unit: "EEEE, d. MMMM y"
        // becomes "dddd, d. MMMM yyyy".
        const std::size_t run = std::min(source.find_first_not_of(letter, at), source.size()) - at;
        // An odd run of quotes opens or closes literal text; a doubled quote stands for itself and
        // changes nothing. Quoted letters take the default case, so the "de" in "d 'de' MMMM" is
        // copied and not read as a day.
        if (letter == '\'' && run % 2 == 1) is_quoted = !is_quoted;
        switch (is_quoted ? '\'' : letter) {
            case 'y': pattern += "yyyy"; break;
            case 'a':
            case 'B': pattern += "tt"; break;
            case 'E':
            case 'c': pattern += "dddd"; break;
            case 'K': pattern.append(run, 'h'); break;
            // The era is left out.
            case 'G': break;
            default: pattern.append(run, letter);
        }
        at += run;
    }
    return pattern;
}

DateSymbols date_symbols_of(const icu::Locale& locale) {
    using Format = icu::DateFormat;
    DateSymbols symbols{pattern_of(Format::createDateInstance(Format::SHORT, locale)),
                        pattern_of(Format::createDateInstance(Format::FULL, locale)),
                        pattern_of(Format::createTimeInstance(Format::SHORT, locale)),
                        pattern_of(Format::createTimeInstance(Format::MEDIUM, locale))};
    // A short date of "dd.MM.yyyy" gives "."; if none of the three occurs, the default slash
    // stays.
    const std::size_t separator = symbols.short_date.find_first_of("/.-");
    if (separator != std::string::npos) symbols.date_separator = symbols.short_date[separator];

    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols names(locale, status);
    check(status);
    int count = 0;
    symbols.am = from_icu(names.getAmPmStrings(count)[0]);
    symbols.pm = from_icu(names.getAmPmStrings(count)[1]);
    for (int month = 0; month < 12; ++month) {
        symbols.months[month] = from_icu(names.getMonths(count)[month]);
        symbols.short_months[month] = from_icu(names.getShortMonths(count)[month]);
    }
    for (int day = 0; day < 7; ++day) {
        // ICU's weekday arrays begin at UCAL_SUNDAY, which is 1, and ours at 0.
        symbols.days[day] = from_icu(names.getWeekdays(count)[UCAL_SUNDAY + day]);
        symbols.short_days[day] = from_icu(names.getShortWeekdays(count)[UCAL_SUNDAY + day]);
    }
    return symbols;
}

std::unique_ptr<icu::Collator> make_collator(const icu::Locale& locale, icu::Collator::ECollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    check(status);
    collator->setStrength(strength);
    return collator;
}

std::string with_invariant_separators(std::string_view text, const NumberSymbols& symbols) {
    // Splitting at the decimal separator comes first, because the two signs may trade places.
    // German "1.234,5" gives "1.234" and "5", then "1,234" and "5", and is joined as "1,234.5".
    auto sides = split(text, symbols.decimal_separator);
    for (std::string& side : sides) {
        // Where a point is neither separator, as in French, "1.5" must not pass as one and a half,
        // so the text is given up.
        const bool has_foreign_point = symbols.group_separator != "." && contains(side, ".");
        if (has_foreign_point) return {};
        side = replace_all(side, symbols.group_separator, ",");
    }
    return join(sides, ".");
}

}  // namespace

/// What takes much room and time to make is made when it is first needed.
struct Culture::Rules {
    // Both collators are made together on first use. Tertiary strength tells case apart; secondary
    // ignores case but still tells accents apart. If making them throws, the flag stays unset and
    // the next call tries again.
    const icu::Collator& collator(icu::Collator::ECollationStrength strength) {
        std::call_once(collators_made, [&] {
            with_case = make_collator(locale, icu::Collator::TERTIARY);
            without_case = make_collator(locale, icu::Collator::SECONDARY);
        });
        return strength == icu::Collator::TERTIARY ? *with_case : *without_case;
    }

    icu::Locale locale;
    std::once_flag collators_made, dates_made;
    std::unique_ptr<icu::Collator> with_case, without_case;
};

Culture::Culture(std::string name) : m_name(std::move(name)) {
    // The keywords fix the Gregorian calendar and Latin digits, whatever the region's own defaults
    // are.
    const icu::Locale locale =
        m_name.empty() ? icu::Locale::getRoot() : icu::Locale((m_name + "@calendar=gregorian;numbers=latn").c_str());
    m_rules = std::make_unique<Rules>(locale);
    // The invariant culture keeps the defaults of NumberSymbols, but it needs the rules above for
    // casing and comparing.
    if (m_name.empty()) return;
    m_numbers = number_symbols_of(locale);
}

// Defined here because destroying m_rules needs the complete Rules type.
Culture::~Culture() = default;

const Culture& Culture::Invariant() {
    static const Culture s_invariant("");
    return s_invariant;
}

const Culture& Culture::get(std::string_view name) {
    static std::mutex s_mutex;
    // Keyed by the name as requested, so "de-DE" and "de_DE.UTF-8" have an entry each but share
    // one Culture. Unknown names are remembered too, as the invariant culture.
    static std::map<std::string, const Culture*, std::less<>> s_by_request;
    static std::map<std::string, std::unique_ptr<Culture>> s_cultures;

    const std::scoped_lock lock(s_mutex);
    if (const auto known = s_by_request.find(name); known != s_by_request.end()) return *known->second;
    const std::string canonical = canonical_name(name);
    // If the constructor throws, an empty entry stays behind and no request is recorded, so a
    // later call tries again.
    if (!canonical.empty() && !s_cultures[canonical]) s_cultures[canonical].reset(new Culture(canonical));
    return *s_by_request.emplace(name, canonical.empty() ? &Invariant() : s_cultures[canonical].get()).first->second;
}

const Culture& Culture::Current() {
    const Culture* current = s_current;
    return current ? *current : get("en-US");
}

void Culture::set_current(const Culture& culture) {
    s_current = &culture;
}

const DateSymbols& Culture::Dates() const {
    // The once flag lets a const method fill m_dates while other threads wait for it. The
    // invariant culture skips this and keeps the defaults.
    if (!m_name.empty()) std::call_once(m_rules->dates_made, [&] { m_dates = date_symbols_of(m_rules->locale); });
    return m_dates;
}

int Culture::compare(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    return m_rules->collator(icu::Collator::TERTIARY).compareUTF8(a, b, status);
}

int Culture::compare_ignore_case(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    return m_rules->collator(icu::Collator::SECONDARY).compareUTF8(a, b, status);
}

std::string Culture::to_upper(std::string_view text) const {
    return from_icu(to_icu(text).toUpper(m_rules->locale));
}

std::string Culture::to_lower(std::string_view text) const {
    return from_icu(to_icu(text).toLower(m_rules->locale));
}

std::optional<double> Culture::parse_double(std::string_view text) const {
    // The qualified name reaches the free function, which this member would otherwise hide. Groups
    // are allowed because the rewritten text may hold commas.
    return Engine::parse_double(with_invariant_separators(text, m_numbers), DigitGroups::Allow);
}

std::optional<float> Culture::parse_float(std::string_view text) const {
    return Engine::parse_float(with_invariant_separators(text, m_numbers), DigitGroups::Allow);
}

std::string remove_diacritics(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decomposer = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* composer = icu::Normalizer2::getNFCInstance(status);
    check(status);
    // Decomposing turns "è" into "e" and a separate mark, which the loop drops. Composing at the
    // end rejoins what was split but is no such mark, for instance Korean syllables.
    const icu::UnicodeString decomposed = decomposer->normalize(to_icu(text), status);
    icu::UnicodeString bare;
    // Steps by whole code points, so a character stored as a surrogate pair is not cut in two.
    for (int at = 0; at < decomposed.length(); at = decomposed.moveIndex32(at, 1)) {
        if (u_charType(decomposed.char32At(at)) != U_NON_SPACING_MARK) bare.append(decomposed.char32At(at));
    }
    return from_icu(composer->normalize(bare, status));
}

}  // namespace Engine
