#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct NumberSymbols {
    std::string decimal_separator = ".";
    std::string group_separator = ",";
    /// Digits in the group next to the point, and in each further one.
    int first_group_size = 3, group_size = 3;
    std::string percent_suffix = " %";
};

struct DateSymbols {
    std::string short_date = "MM/dd/yyyy", long_date = "dddd, dd MMMM yyyy";
    std::string short_time = "HH:mm", long_time = "HH:mm:ss";
    std::string date_separator = "/";
    std::string am = "AM", pm = "PM";
    std::array<std::string, 12> months = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    std::array<std::string, 12> short_months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    /// Sunday first.
    std::array<std::string, 7> days = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> short_days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
};

/// How a language and region write numbers and dates and order texts. Cultures last for ever; any thread.
class Culture {
public:
    /// For ids, keys, files and servers; also the default of everything that takes a culture.
    static const Culture& Invariant();
    /// By a name such as "de-DE", "de" or "de_DE.UTF-8". An unknown one gives the invariant culture.
    static const Culture& get(std::string_view name);

    /// The device's culture: en-US until the app sets another.
    static const Culture& Current();
    static void set_current(const Culture& culture);

    Culture(const Culture&) = delete;
    ~Culture();

    /// "de-DE"; empty for the invariant culture.
    const std::string& Name() const { return m_name; }
    const NumberSymbols& Numbers() const { return m_numbers; }
    const DateSymbols& Dates() const;

    /// Dictionary order: -1, 0 or 1.
    int compare(std::string_view a, std::string_view b) const;
    int compare_ignore_case(std::string_view a, std::string_view b) const;

    std::string to_upper(std::string_view text) const;
    std::string to_lower(std::string_view text) const;

    /// A number written with this culture's separators.
    std::optional<double> parse_double(std::string_view text) const;
    std::optional<float> parse_float(std::string_view text) const;

private:
    struct Rules;

    explicit Culture(std::string name);

    std::string m_name;
    NumberSymbols m_numbers;
    mutable DateSymbols m_dates;
    std::unique_ptr<Rules> m_rules;
};

/// "Crème" gives "Creme".
std::string remove_diacritics(std::string_view text);

}  // namespace Engine
