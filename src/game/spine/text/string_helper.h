#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/named_enum.h"
#include "engine/core/time/date_time.h"

namespace Trel {

ENGINE_ENUM(NumberFormat, Default, Scientific);

/// Every amount and duration that the player reads is written here, and so are the text keys made from ids.
class StringHelper {
public:
    using Text = std::string_view;
    using Texts = std::vector<std::string>;

    static constexpr int POWER = 309;

    /// "K", "M", "B", "T", "AA" ...: the entry at i stands for 10^(3 (i + 1)).
    static const Texts& LARGE_NUMBERS();

    // Numbers. Without a culture they are written in that of the chosen language.

    static Trel::NumberFormat NumberFormat() { return s_number_format; }
    static void set_number_format(Trel::NumberFormat format) { s_number_format = format; }

    /// "12.5", "1.23 M", "1.50e12". Numbers up to `double_threshold` are written out; 0 takes it from the settings.
    static std::string to_string(double value, int precision = 2, bool trim_zeros = true, double double_threshold = 0,
                                 const Engine::Culture* format_provider_override = nullptr);

    /// Without its sign; the suffix begins at millions.
    static std::string to_string(double value, int precision, std::string& suffix,
                                 const Engine::Culture* format_provider_override = nullptr);

    /// ISO 8601, to the tick.
    static std::string to_string(Engine::DateTime date) { return date.to_string("o"); }

    /// A quantity above 0 gets a "+" or "-" by the sign of `sign`, before the prefix.
    static std::string build_string(double quantity, int sign = 0, Text prefix = {}, int precision = 2,
                                    bool trim_zeros = true, double double_threshold = 0);

    /// 0.25 gives "25%".
    static std::string build_percent(double percent, int sign = 0);
    static std::string build_progress(double current, double total);

    /// For logs and analytics: the same in every language.
    static std::string to_metric(double value);
    static std::string to_metric(float value);
    static std::string to_hex(int value);

    /// "4.99" gives 499; what is no price gives -1.
    static int to_cents(Text usd_value);

    /// Reads a number, with or without a suffix.
    static bool try_parse(Text value, double& result);

    // Durations

    /// The two largest units: "1d 01h", "1m 01s", "0.5s".
    static std::string build_timer(double seconds);

    /// Writes `result`, and answers true, only when the whole second is not `cached_seconds`.
    static bool build_timer(double seconds, int& cached_seconds, std::string& result);

    static std::string ShortDaysString();
    static std::string ShortHoursString();
    static std::string ShortMinutesString();
    static std::string ShortSecondsString();

    /// "1.30.100300", or with the flag inside the version label.
    static std::string build_version_number(bool include_version_colon);
    static std::string build_account_id();
    /// Of the content catalogue.
    static std::string build_manifest_version();

    // Texts

    /// Unless `source` ends with it already, or it is "Invalid" and `ignore_invalid` is set; an empty `source` takes
    /// whatever it is given. Numbers get three digits at least.
    static std::string append(Text source, Text value, bool ignore_invalid = true, bool add_pipe = false);
    static std::string append(Text source, int value, bool ignore_invalid = true, bool add_pipe = false);
    static std::string append(Text source, double value, bool ignore_invalid = true, bool add_pipe = false);

    static std::string build_vertical(Text source);

    /// Empty values are skipped; an empty text contains nothing.
    static bool contains_all(Text text, std::initializer_list<Text> values);
    static bool contains_any(Text text, std::initializer_list<Text> values);
    static bool contains_lower(Text text, Text value);
    static bool contains_lower(const Texts& list, Text value);

    /// The number after the first separator: "A:100" gives 100.
    static double extract_double(Text value, double default_value) { return extract_double(value, ":", default_value); }
    static double extract_double(Text value, Text separator, double default_value);
    static int extract_int(Text value, int default_value) { return extract_int(value, ":", default_value); }
    static int extract_int(Text value, Text separator, int default_value);

    static bool is_hex(Text value);
    static std::string remove(Text source, std::initializer_list<Text> parts);
    static std::string remove_whitespace(Text text);
    static std::string remove_diacritics(Text text) { return Engine::remove_diacritics(text); }

    /// Drops empty pieces, then trims the others.
    static Texts split_list(Text text, Text separator = ",");
    static Texts split_list_element(Text text) { return split_list(text); }
    static void to_lower(Texts& texts);

    // Identifiers

    static bool is_acronym(Text source);

    /// Of the first acronym after the start, or else of a festival's code such as "F01"; -1 for neither.
    static int index_of_acronym(Text source, int& length);
    static Texts split_pascal(Text source, bool split_numbers);

    /// "BusinessSlot01_03" gives "BUSINESS_SLOT_01_03".
    static std::string pascal_to_snake(Text source, bool upper_case = true, bool split_numbers = true,
                                       Texts blacklist = {});
    static std::string snake_to_pascal(Text source, Texts blacklist = {});

    /// The share of the words of both that the other has too.
    static float percent_match_pascal(Text lhs, Text rhs);

private:
    static inline Trel::NumberFormat s_number_format = Trel::NumberFormat::Default;
};

}  // namespace Trel
