/*
 * Turns numbers, prices, durations and version data into text for display, and reads abbreviated
 * numbers back. The general to_string cleans the value, settles a threshold, then picks a plain,
 * scientific or suffix form; build_string, build_percent and build_progress go through it. The
 * suffix texts and the table of their values share one index, so both must keep the same length
 * and order. The two tables are built on first use and then kept.
 */
#include <array>
#include <cmath>

#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "engine/kit/localization.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/app/app_info.h"
#include "framework/services/device/user_ids.h"
#include "game/spine/helpers/math_helper_trel.h"
#include "game/spine/text/localization_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/text/string_settings.h"

namespace Trel {
namespace {

using Engine::Culture;
using Engine::format_number;
using Engine::Localization;

// Plain numbers from here up lose their decimals.
constexpr double WHOLE_FROM = 99.9;
// Up to this size numbers keep their suffix even when the scientific format is chosen. The higher
// limit below applies from a precision of 3.
constexpr double SCIENTIFIC_ABOVE = 999999999.9;
constexpr double SCIENTIFIC_PRECISE_ABOVE = 999999999999999.9;
constexpr int DECIMALS_MAX = 13;
// 309 / 3 - 1 = 102 suffixes, the last for 1e306. The largest double, about 1.8e308, is some 180
// of those, so it still fits the table.
constexpr int SUFFIX_COUNT = StringHelper::POWER / 3 - 1;

/// What each suffix stands for, as exactly as a literal would.
const std::array<double, SUFFIX_COUNT>& suffix_values() {
    static const auto s_values = [] {
        std::array<double, SUFFIX_COUNT> values;
        for (int index = 0; index < SUFFIX_COUNT; ++index) {
            // Multiplying up by 1000 instead would gather rounding errors, and a round amount
            // could then land under the suffix below its own.
            values[index] = *Engine::parse_double(fmt::format("1e{}", 3 * (index + 1)));
        }
        return values;
    }();
    return s_values;
}

/// -1 below a thousand.
int suffix_index(double size) {
    // The search needs ascending values. It finds the first one above the size, and the one before
    // that is the suffix that fits: 999 gives -1, 1000 gives 0 and 2.5e6 gives 1.
    return static_cast<int>(std::ranges::upper_bound(suffix_values(), size) - suffix_values().begin()) - 1;
}

const Culture& culture_or_language(const Culture* culture) {
    return culture ? *culture : LocalizationManager::FormatProvider();
}

int decimals_of(int precision) {
    // A negative precision, or one of 13 and more, asks for the full 13 decimals.
    return precision >= 0 && precision < DECIMALS_MAX ? precision : DECIMALS_MAX;
}

std::string grouped(double value, int decimals, const Culture& culture) {
    return format_number(value, fmt::format("N{}", std::max(decimals, 0)), culture);
}

std::string plain_form(double value, int precision, bool trim_zeros, const Culture& culture) {
    // Rounding down keeps the text from showing more than there is: 999.9 gives 999.
    if (std::abs(value) >= WHOLE_FROM) return grouped(std::floor(value), 0, culture);
    const int decimals = std::min(precision, 2);
    if (!trim_zeros || decimals == 0) return grouped(value, decimals, culture);
    return format_number(value, decimals == 1 ? "0.#" : "0.##", culture);
}

std::string scientific_form(double value, int precision, const Culture& culture) {
    auto text = format_number(value, fmt::format("e{}", decimals_of(precision)), culture);
    const auto plus = text.find('+');
    if (plus == text.npos) return text;
    // An exponent such as "e+012" loses its plus and leading zeros and becomes "e12". The bound at
    // the last character keeps one digit when the exponent is all zeros. Negative exponents have
    // no plus and were returned above.
    return text.erase(plus, std::min(text.find_first_not_of('0', plus + 1), text.size() - 1) - plus);
}

std::string suffix_form(double value, int precision, bool trim_zeros, const Culture& culture) {
    const int index = suffix_index(std::abs(value));
    // The mantissa is taken without its sign, which is put back by hand below: -2500000 becomes
    // 2.5 and then "-2.5 M".
    const double mantissa = index < 0 ? std::abs(value) : std::abs(value) / suffix_values()[index];
    const auto digits = trim_zeros ? format_number(mantissa, "0." + std::string(decimals_of(precision), '#'), culture)
                                   : grouped(mantissa, precision, culture);
    if (index < 0) return value < 0 ? "- " + digits : digits;
    return fmt::format("{}{} {}", value < 0 ? "-" : "", digits, StringHelper::LARGE_NUMBERS()[index]);
}

/// NaN reads as nothing, and infinity as the largest number.
double finite(double value) {
    // An infinite value would stay infinite after the division by its suffix, so it is brought
    // into range before a form is chosen.
    constexpr double MOST = std::numeric_limits<double>::max();
    return std::isnan(value) ? 0 : std::clamp(value, -MOST, MOST);
}

std::string with_sign(int sign, const std::string& text) {
    return sign == 0 ? text : (sign < 0 ? "-" : "+") + text;
}

std::string two_units(int large, const std::string& large_unit, int small, const std::string& small_unit) {
    // The smaller unit is padded to two digits and left out when it is 0, so two full hours read
    // "2h" and not "2h 00m".
    return Engine::format(small == 0 ? "{0:D1}{1}" : "{0:D1}{1} {2:D2}{3}", large, large_unit, small, small_unit);
}

template <class Accept>
std::string_view first_run(std::string_view text, Accept accept) {
    // Without a match both ends meet at the end of the text and the view is empty. It points into
    // the caller's text, which must outlive it.
    const auto first = std::ranges::find_if(text, accept);
    return {first, std::find_if_not(first, text.end(), accept)};
}

}  // namespace

const StringHelper::Texts& StringHelper::LARGE_NUMBERS() {
    static const auto s_suffixes = [] {
        Texts suffixes = {"K", "M", "B", "T"};
        // Letters are repeated, not combined: "AA" to "ZZ" stand at 4 to 29, then "AAA" follows at
        // 30 for 1e93.
        for (int index = 0; suffixes.size() < SUFFIX_COUNT; ++index)
            suffixes.emplace_back(2 + index / 26, 'A' + index % 26);
        // The regular one would spell a hate group's name.
        suffixes[40] = "KFC";
        return suffixes;
    }();
    return s_suffixes;
}

std::string StringHelper::to_string(double value, int precision, bool trim_zeros, double double_threshold,
                                    const Culture* format_provider_override) {
    const Culture& culture = culture_or_language(format_provider_override);
    value = finite(value);
    // With the default settings 1234.5 is above the threshold of 999.99 at precision 2 and gives
    // "1.23 K"; precision 3 takes the far higher threshold, and the number is written out as 1234
    // with the culture's grouping.
    if (double_threshold <= 0) {
        double_threshold = precision > StringSettings::MaxDecimals() ? StringSettings::NumberDoubleThresholdMax()
                                                                     : StringSettings::NumberDoubleThresholdMin();
    }

    const double size = std::abs(value);
    if (size <= double_threshold) return plain_form(value, precision, trim_zeros, culture);
    // Fewer decimals switch to the scientific form earlier. Sizes between the threshold and this
    // limit fall through to the suffix form.
    if (s_number_format == NumberFormat::Scientific &&
        size > (precision < 3 ? SCIENTIFIC_ABOVE : SCIENTIFIC_PRECISE_ABOVE)) {
        return scientific_form(value, precision, culture);
    }
    return suffix_form(value, precision, trim_zeros, culture);
}

std::string StringHelper::to_string(double value, int precision, std::string& suffix,
                                    const Culture* format_provider_override) {
    const Culture& culture = culture_or_language(format_provider_override);
    const double size = std::abs(finite(value));
    const int index = suffix_index(size);
    // Index 0 is "K", which this overload leaves out: 12500 stays in full with an empty suffix,
    // while 2.5e6 at precision 2 gives "2.50" and "M".
    suffix = index < 1 ? "" : LARGE_NUMBERS()[index];
    return index < 1 ? format_number(size, "0.##", culture)
                     : grouped(size / suffix_values()[index], precision, culture);
}

std::string StringHelper::build_string(double quantity, int sign, Text prefix, int precision, bool trim_zeros,
                                       double double_threshold) {
    // For 0 and below the sign is dropped, so a negative quantity shows just the minus that
    // to_string writes.
    return with_sign(quantity > 0 ? sign : 0,
                     std::string(prefix) + to_string(quantity, precision, trim_zeros, double_threshold));
}

std::string StringHelper::build_percent(double percent, int sign) {
    // Unlike in build_string, the sign is set before a 0 as well.
    return with_sign(sign, to_string(percent * 100) + "%");
}

std::string StringHelper::build_progress(double current, double total) {
    return Engine::format("{0} / {1}", to_string(current), to_string(total));
}

std::string StringHelper::to_metric(double value) {
    return format_number(value, "0.##");
}

std::string StringHelper::to_metric(float value) {
    return format_number(value, "0.##");
}

std::string StringHelper::to_hex(int value) {
    return format_number(value, "X8");
}

int StringHelper::to_cents(Text usd_value) {
    const auto pieces = Engine::split(usd_value, '.');
    const auto dollars = Engine::parse_int(pieces.front());
    if (!dollars || pieces.size() > 2) return -1;
    // The factor is a double, so a large amount cannot overflow an int before it is narrowed.
    if (pieces.size() == 1) return Engine::saturate(*dollars * 100.0);

    const auto& fraction = pieces.back();
    if (fraction.empty() || !std::ranges::all_of(fraction, Engine::is_ascii_digit)) return -1;
    // The added zero makes "4.9" count as 90 cents, and the cut drops further digits: "4.999"
    // gives 499. The digit check above is what allows the result to be used without a test.
    return Engine::saturate(*dollars * 100.0 + *Engine::parse_int((fraction + "0").substr(0, 2)));
}

bool StringHelper::try_parse(Text value, double& result) {
    result = 0;
    // A text that is a number as a whole is done here. The rest of the method handles those with a
    // suffix.
    if (const auto whole = Culture::Current().parse_double(value)) {
        result = *whole;
        return true;
    }

    // The number is what stands before the first capital: "2.5 M" gives "2.5". A suffix in small
    // letters stays in this part, so the parse fails and the answer is false without a log entry.
    const auto digits = remove_whitespace(first_run(value, std::not_fn(Engine::is_ascii_upper)));
    const auto number = Culture::Current().parse_double(digits);
    if (!number) return false;

    const auto suffix = std::ranges::find(LARGE_NUMBERS(), first_run(value, Engine::is_ascii_letter));
    if (suffix == LARGE_NUMBERS().end()) {
        Ostrik::DebugManager::log_error("StringHelper", fmt::format("Could not Parse value: {}", value));
        return false;
    }
    // The position in the suffix list is also that in the value table: "M" is at 1, so 2.5 becomes
    // 2500000.
    result = *number * suffix_values()[suffix - LARGE_NUMBERS().begin()];
    return true;
}

std::string StringHelper::build_timer(double seconds) {
    constexpr int DAYS_IN_YEAR = 365;
    // Checked before the conversion, as a span cannot hold more than this.
    if (seconds > std::floor(Engine::TimeSpan::MAX.TotalSeconds())) return "MAX";

    // The order of the arguments matters: std::max returns its first one when the other is NaN, so
    // NaN counts as 0. Rounding comes before the units are read, so 59.9996 seconds become a full
    // minute.
    const auto span = Engine::TimeSpan::from_seconds(std::max(0.0, seconds)).rounded_to_milliseconds();
    if (span.Days() >= DAYS_IN_YEAR) return Localization::Format("LABEL_YEAR_PLURAL", span.Days() / DAYS_IN_YEAR);
    if (span.Days() > 0) return two_units(span.Days(), ShortDaysString(), span.Hours(), ShortHoursString());
    if (span.Hours() > 0) return two_units(span.Hours(), ShortHoursString(), span.Minutes(), ShortMinutesString());
    if (span.Minutes() > 0)
        return two_units(span.Minutes(), ShortMinutesString(), span.Seconds(), ShortSecondsString());
    // Tenths appear just below one second; 1.7 seconds read as 1, and exactly 0 reads as 0 without
    // a decimal.
    if (span.Seconds() == 0 && span.Milliseconds() != 0) {
        return Engine::format(LocalizationManager::FormatProvider(), "{0:F1}{1}", span.Milliseconds() * 0.001,
                              ShortSecondsString());
    }
    return Engine::format("{0:D1}{1}", span.Seconds(), ShortSecondsString());
}

bool StringHelper::build_timer(double seconds, int& cached_seconds, std::string& result) {
    const int whole_seconds = Engine::saturate(seconds);
    // The cache is updated in the same step as the comparison. It should start at a value that
    // cannot occur, or a first call that matches it leaves `result` unwritten.
    if (std::exchange(cached_seconds, whole_seconds) == whole_seconds) return false;
    result = build_timer(seconds);
    return true;
}

std::string StringHelper::build_version_number(bool include_version_colon) {
    // Version 1.3 with revision 100300 gives "1.30.100300".
    const auto version = Engine::format("{0:0.00}.{1}", Ostrik::AppInfo::Version(), Ostrik::AppInfo::RevisionString());
    return include_version_colon ? Localization::Format("LABEL_VERSION", version) : version;
}

std::string StringHelper::build_account_id() {
    return Ostrik::UserIDs::get_user_id(Ostrik::UserIDType::PlayerID);
}

// The unit texts are looked up at each call and not kept here.
std::string StringHelper::ShortDaysString() {
    return Localization::Get("TIMER_DAYS");
}

std::string StringHelper::ShortHoursString() {
    return Localization::Get("TIMER_HOURS");
}

std::string StringHelper::ShortMinutesString() {
    return Localization::Get("TIMER_MINUTES");
}

std::string StringHelper::ShortSecondsString() {
    return Localization::Get("TIMER_SECONDS");
}

}  // namespace Trel
