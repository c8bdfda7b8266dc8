#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers to and from text, the same in every locale. For patterns such as "N2", see format.h.
namespace Engine {

/// Decimal digits with an optional sign and surrounding white space; nothing when out of range.
std::optional<int> parse_int(std::string_view text);
std::optional<std::int64_t> parse_int64(std::string_view text);

enum class DigitGroups { Refuse, Allow };

/// Also takes a point, an exponent, "NaN" and "Infinity", and with `Allow` commas before the point. A number too
/// large for the type gives nothing, one too small gives zero.
std::optional<double> parse_double(std::string_view text, DigitGroups groups = DigitGroups::Refuse);
std::optional<float> parse_float(std::string_view text, DigitGroups groups = DigitGroups::Refuse);

/// "True" or "False" in any case, with optional surrounding white space.
std::optional<bool> parse_bool(std::string_view text);

/// The fewest digits that read back as the same number: "6", "0.1", "1E+15".
std::string shortest_text(double number);
std::string shortest_text(float number);

/// At most 15 significant digits of a double or 7 of a float, which is what "{0}" prints.
std::string general_text(double number);
std::string general_text(float number);

}  // namespace Engine
