/*
 * Maps game things to currency ids and back by the text of the id alone. Business slots and
 * lineages each use a pair of tables built from enumerator names on first use, while advisor
 * duplicates and time warps are recognised by the prefix that their format puts in front. A lookup
 * without a match gives an invalid id or member, 0 or an empty string.
 */
#include "game/economy/currencies/currency_type.h"

#include "engine/core/text/format.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"

namespace Trel {
namespace {

/// The currencies that are named after the members of an enumeration, both ways.
template <class Enum>
struct CurrencyFamily {
    static const CurrencyFamily& get() {
        static const CurrencyFamily s_family;
        return s_family;
    }

    CurrencyFamily() {
        // The id comes from the enumerator's name through DEFAULT_FORMAT: Lineage03 becomes
        // "CurrencyLineage03". Renaming an enumerator therefore changes the id of its currency.
        for (const Enum member : Engine::enum_members<Enum>()) {
            // Left out so that Invalid finds no entry and falls back to an invalid currency;
            // `create` would turn its name into "CurrencyInvalid", which counts as valid.
            if (member == Enum::Invalid) continue;
            const auto currency = CurrencyType::create(Engine::enum_name(member));
            currency_of[member] = currency;
            member_of[currency] = member;
        }
    }

    Engine::OrderedMap<Enum, CurrencyType> currency_of;
    Engine::OrderedMap<CurrencyType, Enum> member_of;
};

}  // namespace

const std::vector<CurrencyType>& CurrencyType::CURRENCIES_BUSINESS() {
    static const auto s_currencies = CurrencyFamily<BusinessSlotID>::get().currency_of.values();
    return s_currencies;
}

const std::vector<CurrencyType>& CurrencyType::CURRENCIES_LINEAGE() {
    static const auto s_currencies = CurrencyFamily<LineageType>::get().currency_of.values();
    return s_currencies;
}

const Engine::OrderedMap<FestivalSize, CurrencyType>& CurrencyType::CURRENCIES_FESTIVAL_PASS() {
    static const Engine::OrderedMap<FestivalSize, CurrencyType> s_passes = {
        {FestivalSize::Invalid, INVALID},
        {FestivalSize::Small, FESTIVAL_PASS_SMALL},
        {FestivalSize::Medium, FESTIVAL_PASS_MEDIUM},
        {FestivalSize::Large, FESTIVAL_PASS_LARGE}};
    return s_passes;
}

CurrencyType CurrencyType::create(std::string_view value, std::string_view format) {
    // Without the check an empty value would give the bare text of the format, such as "Currency",
    // and that would pass `IsValid`.
    return value.empty() ? INVALID : CurrencyType(Engine::format(format, value));
}

CurrencyType CurrencyType::create_advisor_duplicate(std::string_view advisor_id) {
    // "AdvisorFoo" becomes "CurrencyAdvisorDuplicateFoo". An id that consists of "Advisor" alone
    // leaves nothing and so gives an invalid currency.
    return create(Engine::replace_all(advisor_id, "Advisor", ""), ADVISOR_DUPLICATE_FORMAT);
}

CurrencyType CurrencyType::create_time_warp(double hours) {
    // Four digits, so that 4 hours give the same id as TIME_WARP_0004.
    return create(Engine::format_number(hours, "0000"), TIME_WARP_FORMAT);
}

CurrencyType CurrencyType::get_currency_soft_type(WorldType world) {
    // Each world but Main, Invalid included, shares the one festival currency.
    return world == WorldType::Main ? CURRENCY_SOFT : CURRENCY_FESTIVAL_SOFT;
}

CurrencyType CurrencyType::get_currency_advisor_type(WorldType world) {
    return world == WorldType::Main ? CURRENCY_ADVISOR : CURRENCY_FESTIVAL_ADVISOR;
}

CurrencyType CurrencyType::get_currency_type(BusinessSlotID slot_id) {
    return CurrencyFamily<BusinessSlotID>::get().currency_of.value_or(slot_id);
}

CurrencyType CurrencyType::get_currency_type(LineageType lineage) {
    return CurrencyFamily<LineageType>::get().currency_of.value_or(lineage);
}

bool CurrencyType::is_currency_soft(CurrencyType id) {
    return id.to_string() == CURRENCY_SOFT || id.to_string() == CURRENCY_FESTIVAL_SOFT;
}

bool CurrencyType::is_currency_advisor(CurrencyType id) {
    // Compares the whole text, because the ids of advisor duplicates begin with CURRENCY_ADVISOR
    // too and must not match.
    return id.to_string() == CURRENCY_ADVISOR || id.to_string() == CURRENCY_FESTIVAL_ADVISOR;
}

bool CurrencyType::is_advisor_duplicate_currency(CurrencyType id) {
    return id.to_string().starts_with(ADVISOR_DUPLICATE_BASE);
}

double CurrencyType::get_time_warp_amount(CurrencyType id) {
    const std::string_view text = id.to_string();
    if (!text.starts_with(TIME_WARP_BASE)) return 0;
    // "CurrencyTimeWarp0024" leaves "0024" and gives 24. A tail that isn't a number gives 0, so
    // the id doesn't count as a time warp.
    return Engine::parse_double(text.substr(TIME_WARP_BASE.size()), Engine::DigitGroups::Allow).value_or(0);
}

BusinessSlotID CurrencyType::get_business_slot_id(CurrencyType id) {
    return CurrencyFamily<BusinessSlotID>::get().member_of.value_or(id, BusinessSlotID::Invalid);
}

LineageType CurrencyType::get_lineage_type(CurrencyType id) {
    return CurrencyFamily<LineageType>::get().member_of.value_or(id, LineageType::Invalid);
}

FestivalSize CurrencyType::get_festival_size(CurrencyType id) {
    for (const auto& [size, pass] : CURRENCIES_FESTIVAL_PASS()) {
        if (pass == id) return size;
    }
    return FestivalSize::Invalid;
}

SoundType CurrencyType::get_currency_sound_type(CurrencyType id) {
    if (id == CURRENCY_SOFT) return SoundType::CurrencySoftCollection;
    if (is_currency_advisor(id)) return SoundType::CurrencyAdvisorCollection;
    if (id == CURRENCY_PREMIUM) return SoundType::CurrencyPremiumCollection;
    // Ids reach this line if no earlier case took them; the festival soft currency is one, and it
    // ends up with Invalid.
    return is_lineage_currency(id) ? SoundType::LineageProduct00 : SoundType::Invalid;
}

std::string CurrencyType::get_sprite_large_name(CurrencyType id) {
    if (is_currency_advisor(id)) return "SpriteCurrencyAdvisor00";
    if (id == CURRENCY_PREMIUM) return "SpriteCurrencyPremium00";
    if (id == TIME_WARP_0001) return "SpriteTimeWarp00";
    if (id == TIME_WARP_0004) return "SpriteTimeWarp01";
    // Just these three lengths have a large sprite; a time warp of another length gets an empty
    // name.
    return id == TIME_WARP_0024 ? "SpriteTimeWarp02" : "";
}

}  // namespace Trel
