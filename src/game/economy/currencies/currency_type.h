/*
 * Identifies a currency by its text, held as a symbol, and gathers the rules by which ids are
 * composed and taken apart. The string constants convert to ids implicitly, so the two mix freely
 * in calls and comparisons. Static functions lead from worlds, slots, lineages and hours to ids,
 * and others lead back. Nothing here tells whether a currency is defined: any text that isn't
 * empty makes a valid id.
 */
#pragma once

#include <compare>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text/symbol.h"
#include "game/content/resources/sound_type.h"
#include "game/economy/businesses/business_enums.h"
#include "game/events/festivals/festival_enums.h"

namespace Trel {

/// The id of a currency; the empty one is invalid. As cheap to pass and to compare as a pointer.
class CurrencyType {
public:
    static constexpr std::string_view CURRENCY_SOFT = "CurrencySoft";
    static constexpr std::string_view CURRENCY_FESTIVAL_SOFT = "CurrencyFestivalSoft";
    static constexpr std::string_view CURRENCY_PREMIUM = "CurrencyPremium";
    static constexpr std::string_view CURRENCY_ADVISOR = "CurrencyAdvisor";
    static constexpr std::string_view CURRENCY_FESTIVAL_ADVISOR = "CurrencyFestivalAdvisor";
    static constexpr std::string_view FESTIVAL_PASS_SMALL = "CurrencyFestivalPassSmall";
    static constexpr std::string_view FESTIVAL_PASS_MEDIUM = "CurrencyFestivalPassMedium";
    static constexpr std::string_view FESTIVAL_PASS_LARGE = "CurrencyFestivalPassLarge";
    static constexpr std::string_view TIME_WARP_0001 = "CurrencyTimeWarp0001";
    static constexpr std::string_view TIME_WARP_0004 = "CurrencyTimeWarp0004";
    static constexpr std::string_view TIME_WARP_0024 = "CurrencyTimeWarp0024";
    // Must stay the part of TIME_WARP_FORMAT before "{0}": `get_time_warp_amount` cuts this many
    // characters off to reach the hours.
    static constexpr std::string_view TIME_WARP_BASE = "CurrencyTimeWarp";
    static constexpr std::string_view TIME_WARP_FORMAT = "CurrencyTimeWarp{0}";
    // Must stay the start of ADVISOR_DUPLICATE_FORMAT, since `is_advisor_duplicate_currency` looks
    // for it in ids made with that format.
    static constexpr std::string_view ADVISOR_DUPLICATE_BASE = "CurrencyAdvisorDuplicate";
    static constexpr std::string_view ADVISOR_DUPLICATE_FORMAT = "CurrencyAdvisorDuplicate{0}";
    static constexpr std::string_view DEFAULT_FORMAT = "Currency{0}";

    // Categories group currencies and are compared as plain text. This one reads the same as the
    // id CURRENCY_SOFT, so the two can't be told apart by their text.
    static constexpr std::string_view CATEGORY_SOFT = "CurrencySoft";
    static constexpr std::string_view CATEGORY_LINEAGE = "Lineage";
    static constexpr std::string_view CATEGORY_BUSINESS = "Business";
    static constexpr std::string_view CATEGORY_ADVISOR_DUPLICATES = "AdvisorDuplicates";
    static constexpr std::string_view CATEGORY_FESTIVAL_PASS = "FestivalPass";
    static constexpr std::string_view CATEGORY_TIME_WARP = "TimeWarp";

    // Only declared here, because the class is still incomplete at this point and can't hold a
    // constant of its own type; the definition follows the class.
    static const CurrencyType INVALID;

    static const std::vector<CurrencyType>& CURRENCIES_BUSINESS();
    static const std::vector<CurrencyType>& CURRENCIES_LINEAGE();
    static const Engine::OrderedMap<FestivalSize, CurrencyType>& CURRENCIES_FESTIVAL_PASS();

    constexpr CurrencyType() = default;
    CurrencyType(std::string_view id) : m_value(id) {}
    // This overload and the next are needed for implicit use: going from a std::string or a
    // literal through string_view to an id would take two user-defined conversions, and C++ allows
    // one.
    CurrencyType(const std::string& id) : CurrencyType(std::string_view(id)) {}
    // The pointer must not be null, since string_view measures the text behind it.
    CurrencyType(const char* id) : CurrencyType(std::string_view(id)) {}

    bool IsValid() const { return !m_value.IsEmpty(); }
    const std::string& to_string() const { return m_value.text(); }

    bool operator==(const CurrencyType&) const = default;
    // Orders by text rather than by symbol, so sorted ids come out the same in each run.
    std::strong_ordering operator<=>(const CurrencyType& other) const { return to_string() <=> other.to_string(); }

    /// `format` filled with `value`; invalid when that is empty.
    static CurrencyType create(std::string_view value, std::string_view format = DEFAULT_FORMAT);
    static CurrencyType create_advisor_duplicate(std::string_view advisor_id);
    static CurrencyType create_time_warp(double hours);

    static CurrencyType get_currency_soft_type(WorldType world);
    static CurrencyType get_currency_advisor_type(WorldType world);

    /// A slot's level is the amount of its own currency.
    static CurrencyType get_currency_type(BusinessSlotID slot_id);
    static CurrencyType get_currency_type(LineageType lineage);

    static bool is_currency_soft(CurrencyType id);
    static bool is_currency_advisor(CurrencyType id);
    static bool is_advisor_duplicate_currency(CurrencyType id);
    // An id with the time warp prefix but 0 hours, such as "CurrencyTimeWarp0000", isn't one.
    static bool is_time_warp_currency(CurrencyType id) { return get_time_warp_amount(id) > 0; }
    static bool is_lineage_currency(CurrencyType id) { return get_lineage_type(id) != LineageType::Invalid; }

    /// In hours; 0 for any other currency.
    static double get_time_warp_amount(CurrencyType id);
    static BusinessSlotID get_business_slot_id(CurrencyType id);
    static LineageType get_lineage_type(CurrencyType id);
    static FestivalSize get_festival_size(CurrencyType id);
    static SoundType get_currency_sound_type(CurrencyType id);
    static std::string get_sprite_large_name(CurrencyType id);

private:
    // The hash reads the private symbol directly.
    friend struct std::hash<CurrencyType>;

    Engine::Symbol m_value;
};

// Constant-initialized, so static tables in other source files can use it during their own
// start-up, whatever the order.
inline constexpr CurrencyType CurrencyType::INVALID{};

}  // namespace Trel

template <>
struct std::hash<Trel::CurrencyType> {
    // Built from the same symbol that `==` compares, so equal ids have equal hashes, as unordered
    // containers require.
    std::size_t operator()(Trel::CurrencyType type) const { return type.m_value.hash(); }
};

// Inherits the parsing of string_view, so width and alignment work on ids as they do on text.
template <>
struct fmt::formatter<Trel::CurrencyType> : fmt::formatter<std::string_view> {
    auto format(Trel::CurrencyType type, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(type.to_string(), context);
    }
};
