/*
 * Turns a perk's type, power and targets into the numbers the economy uses and the texts and icons
 * the player sees. The small predicates at the top put perk types into groups such as percentages,
 * crate bonuses and business perks, and the public methods branch on them, so a new type has to be
 * placed in a group first. Targets are plain strings: `target_as` reads the first one as an enum,
 * and callers try one enum after another until one fits. Text methods build a localization key and
 * fill it, while the sprite info methods take a sprite name and choose where to look it up.
 */
#include "game/economy/advisors/perk.h"

#include "engine/kit/localization.h"
#include "framework/foundation/data/list_extensions.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/advisors/perk_enums.h"
#include "game/economy/businesses/business.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/events/investors/vorsk_enums.h"
#include "game/spine/helpers/enum_helper.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/text/string_settings.h"
#include "game/spine/time/time_helper.h"

namespace Trel {

using Engine::Localization;
using Ostrik::ListExtensions;

namespace {

/// The first target as a member of `Enum`, if it is one.
template <class Enum>
std::optional<Enum> target_as(const Perk::Targets& targets) {
    // A text that is no member parses to Invalid, which becomes nullopt, so callers can chain
    // their tries. Only the first target counts here; a second one matters just to the crate
    // texts.
    const auto member = EnumHelper::parse_enum<Enum>(ListExtensions::first(targets), false);
    return member == Enum::Invalid ? std::nullopt : std::optional(member);
}

bool is_lineage_chance(PerkType type) {
    return PerkEnums::is_perk_type_crate_chance_currency_lineage(type);
}

bool is_crate_bonus(PerkType type) {
    return type == PerkType::CrateCardsBonus || type == PerkType::CrateCurrencyAdvisorBonus;
}

// BusinessCritChance is a percentage and also lies in the business range below, so code that
// treats the two groups differently must ask this first.
bool is_percent(PerkType type) {
    return type == PerkType::BusinessCritChance || is_crate_bonus(type);
}

// Relies on the numbers in `PerkType`: 22103020 to 22119060 spans the five business perks, while
// the crate perks and TradePower lie above. A new value inside that range counts as a business
// perk at once.
bool is_business(PerkType type) {
    return type >= PerkType::BusinessCritBonus && type <= PerkType::BusinessSpeed;
}

// The key comes from the enum member's name, so renaming a member changes which localization keys
// are looked up.
std::string key_of(PerkType type) {
    return StringHelper::pascal_to_snake(Engine::enum_name(type));
}

// Each type first gets a key made from its own name, then the exceptions are overwritten. The loop
// has to run first, or it would put the plain keys back.
std::map<PerkType, std::string> build_keys(const std::string& prefix) {
    std::map<PerkType, std::string> keys;
    for (const auto type : EnumList::valid<PerkType>()) keys[type] = prefix + key_of(type);
    // The key has CARD where the enum name has Cards, so it cannot be derived.
    keys[PerkType::CrateCardsBonus] = prefix + "CRATE_CARD_BONUS";
    for (const auto& [type, lineage] : PerkEnums::PERK_TO_LINEAGE_TYPE()) {
        keys[type] = prefix + "CRATE_CHANCE_CURRENCY_LINEAGE_BONUS_" + LineageEnums::get_lineage_suffix(lineage);
    }
    return keys;
}

// Takes a BusinessID as well as a BusinessSlotID. A world without a manager and an Invalid id both
// give null, so callers check the result before using it.
template <class ID>
const BusinessSlot* find_slot(WorldType world, ID id) {
    const auto& manager = BusinessManager::get_world_specific(world);
    return manager && id != ID::Invalid ? manager->get_slot(id) : nullptr;
}

/// The last word of a description's key, and the name that goes into the text.
std::pair<std::string_view, std::string> get_scope(WorldType world, const Perk::Targets& targets) {
    if (const auto slot_id = target_as<BusinessSlotID>(targets))
        return {"BUSINESS", Perk::get_display_name(world, *slot_id)};
    if (const auto business_id = target_as<BusinessID>(targets)) {
        const auto& manager = BusinessManager::get_world_specific(world);
        const auto* business = manager ? manager->get_business(*business_id) : nullptr;
        // If the business is not found, the name is empty but the scope stays, so the key is still
        // complete.
        return {"BUSINESS", business ? business->DisplayName() : ""};
    }
    if (const auto lineage = target_as<LineageType>(targets))
        return {"LINEAGE", LineageManager::get_display_name(*lineage)};
    if (const auto sector = target_as<SectorID>(targets)) return {"SECTOR", SectorEnums::get_display_name(*sector)};
    // The whole world has its own wording but no name to fill in.
    return {target_as<WorldType>(targets) ? "WORLD" : "", ""};
}

// Needs at least one target, because of `front` below; `get_description` checks that before
// calling. An advisor with this type and these targets must exist even for crate bonuses, whose
// text leaves out the power, or the result is empty.
std::string describe_crate_perk(WorldType world, bool is_short, PerkType type, const Perk::Targets& targets) {
    const auto& manager = AdvisorManager::get_world_specific(world);
    const auto* advisor = manager ? manager->get_advisor(type, targets) : nullptr;
    if (!advisor) return {};

    const auto key = Engine::format(is_short ? Perk::LOCALIZATION_KEY_DESCRIPTION_SHORT_SINGLE_FORMAT
                                             : Perk::LOCALIZATION_KEY_DESCRIPTION_SINGLE_FORMAT,
                                    key_of(type));
    const auto first = CrateBase::get_display_name_short(targets.front());
    if (is_crate_bonus(type)) return Localization::Format(key, first);

    // A lineage chance text has room for two crates, but the second target may be absent, hence
    // the lookup with a default.
    const auto second = CrateBase::get_display_name_short(ListExtensions::value_or_default(targets, 1));
    // For a locked advisor the text quotes the power of the next level instead of the current one.
    const auto& perk = advisor->IsUnlocked() ? advisor->Perk() : advisor->PerkNextLevel();
    return Localization::Format(key, first, second, perk.PowerUserValue());
}

// A lineage is pictured by the icon of its currency.
std::string get_lineage_sprite_name(LineageType lineage) {
    return CurrencyManager::get_sprite_name(LineageManager::get_currency(lineage));
}

}  // namespace

// Built on the first call and kept from then on. The map holds keys, not texts, so the text is
// looked up each time it is asked for.
const std::map<PerkType, std::string>& Perk::LOCALIZATION_KEY_DISPLAY_NAME() {
    static const auto s_keys = build_keys("DISPLAY_NAME_PERK_");
    return s_keys;
}

const std::map<PerkType, std::string>& Perk::LOCALIZATION_KEY_DESCRIPTION_PERK_VALUE() {
    static const auto s_keys = build_keys("DISPLAY_NAME_PERK_VALUE_");
    return s_keys;
}

// Both power values stay 0 until `set_value` is called.
Perk::Perk(World world_type, Type perk_type, Targets perk_target_types)
    : m_world_type(world_type),
      m_perk_type(perk_type),
      m_perk_targets(std::move(perk_target_types)),
      m_localization_key_display_name("DISPLAY_NAME_PERK_" + key_of(perk_type)) {}

// Writes both numbers together so that they cannot drift apart. A power of 25 on
// BusinessCritChance is kept as 25 for the player and 0.25 for the economy.
void Perk::set_value(double power) {
    m_power_user_value = power;
    m_power_internal_value = get_internal_power_value(m_perk_type, power);
}

double Perk::get_internal_power_value(Type perk_type, double power) {
    // Has to come before the division below, where a power of 0 would give infinity.
    if (power <= 0) return 0;
    // Inverted, because a higher power must give a smaller factor: 4 becomes 0.25.
    if (perk_type == Type::BusinessSpeed || perk_type == Type::BusinessDiscount) return 1 / power;
    if (is_percent(perk_type)) return power * 0.01;
    // A lineage chance has its power in hours and is used in seconds, so 2 becomes 7200. The types
    // left over keep their power as it is.
    return is_lineage_chance(perk_type) ? power * TimeHelper::SECONDS_IN_HOUR : power;
}

// Perks of these types are summed and the others multiplied, which decides the neutral value
// below.
bool Perk::is_additive(Type perk_type) {
    return is_percent(perk_type) || is_lineage_chance(perk_type);
}

double Perk::get_default_value(Type perk_type) {
    // Asked first because BusinessCritChance is a business perk too. Starting it at 1 instead of 0
    // would mean a chance of 100 percent before any perk is counted.
    if (is_additive(perk_type)) return 0;
    if (is_business(perk_type) || perk_type == Type::TradePower) return 1;
    // Of the present types only Invalid gets this far. A newly added type would too, until it is
    // put in one of the groups.
    Ostrik::DebugManager::log_error("Perk", "No default value for " + Engine::enum_name(perk_type));
    return 0;
}

std::string Perk::DisplayName() const {
    return Localization::Get(m_localization_key_display_name);
}

// Expects the player's value, not the internal one. A lineage chance of 1.5 is shown as a timer of
// 5400 seconds; passing the internal value would multiply by the hour twice.
std::string Perk::get_display_value(Type perk_type, double value) {
    // Comes before the business check, or a critical chance would be shown as a multiplier.
    if (is_percent(perk_type)) return StringHelper::build_string(value) + "%";
    if (is_lineage_chance(perk_type)) return StringHelper::build_timer(value * TimeHelper::SECONDS_IN_HOUR);
    if (!is_business(perk_type) && perk_type != Type::TradePower) return Engine::to_text(value);
    return Localization::Format(
        "LABEL_TIMES_MULTIPLIER",
        StringHelper::build_string(value, 0, {}, 2, true, StringSettings::PerkDoubleThreshold()));
}

std::string Perk::get_value_description(const Perk* perk) {
    const auto& keys = LOCALIZATION_KEY_DESCRIPTION_PERK_VALUE();
    // Covers null and also guards `at` below, which throws on a missing key.
    if (!perk || !keys.contains(perk->m_perk_type)) return {};
    return Localization::Format(keys.at(perk->m_perk_type), perk->PowerDisplayValue());
}

std::string Perk::get_display_name(Type perk_type) {
    const auto& keys = LOCALIZATION_KEY_DISPLAY_NAME();
    return keys.contains(perk_type) ? Localization::Get(keys.at(perk_type)) : "";
}

std::string Perk::get_display_name(World world_type, BusinessSlotID business_slot_id) {
    const auto* slot = find_slot(world_type, business_slot_id);
    return slot ? slot->DisplayName() : "";
}

// Tries slot, lineage and world in turn, and takes whatever fits none of them for one or two
// crates.
std::string Perk::get_display_name(World world_type, const Targets& targets) {
    if (const auto slot_id = target_as<BusinessSlotID>(targets)) return get_display_name(world_type, *slot_id);
    if (const auto lineage = target_as<LineageType>(targets)) return LineageManager::get_display_name(*lineage);
    if (target_as<World>(targets)) return Localization::Get("DISPLAY_NAME_PERK_TARGET_WORLD");

    const auto first = CrateBase::get_display_name(ListExtensions::first(targets));
    const auto second = CrateBase::get_display_name(ListExtensions::value_or_default(targets, 1));
    // Without a name for the first crate the result is empty, even if the second has one.
    if (first.empty()) return {};
    if (second.empty()) return Localization::Format("DISPLAY_NAME_PERK_TARGET_CRATE_SINGLE", first);
    return Localization::Format("DISPLAY_NAME_PERK_TARGET_CRATE_DOUBLE", first, second);
}

std::string Perk::get_description(const Advisor& advisor, bool is_short) {
    return get_description(advisor.WorldType(), is_short, advisor.PerkType(), advisor.PerkTargetTypes());
}

std::string Perk::get_description(World world_type, bool is_short, Type perk_type, const Targets& targets) {
    // Must stay ahead of the crate branch, which reads the first target unchecked.
    if (targets.empty()) return {};
    if (is_crate_bonus(perk_type) || is_lineage_chance(perk_type)) {
        return describe_crate_perk(world_type, is_short, perk_type, targets);
    }
    if (!is_business(perk_type) && perk_type != Type::TradePower) return {};

    // Type and scope choose the key, and the name then fills the text found under it. A
    // BusinessPower perk aimed at a lineage uses the key that ends in LINEAGE, filled with that
    // lineage's name.
    const auto [scope, name] = get_scope(world_type, targets);
    const auto format =
        is_short ? LOCALIZATION_KEY_DESCRIPTION_SHORT_DOUBLE_FORMAT : LOCALIZATION_KEY_DESCRIPTION_DOUBLE_FORMAT;
    return Localization::Format(Engine::format(format, key_of(perk_type), scope), name);
}

std::string Perk::get_description_summary_business_speed(World world_type, BusinessSlotID business_slot_id) {
    const auto* slot = find_slot(world_type, business_slot_id);
    if (!slot) return {};
    // A slot without an advisor counts as not automated and gets the OWNS text.
    const bool is_automated = slot->BusinessAdvisor() && slot->BusinessAdvisor()->IsBusinessAutomated();
    return Localization::Format(
        is_automated ? "DESCRIPTION_BUSINESS_ADVISOR_SUMMARY_AUTOMATES" : "DESCRIPTION_BUSINESS_ADVISOR_SUMMARY_OWNS",
        slot->DisplayName());
}

std::string Perk::get_perk_type_sprite_name(World world_type, Type perk_type, const Targets& targets) {
    if (is_business(perk_type)) return Engine::format(PERK_SPRITE_NAME_BASE, perk_type);
    if (is_crate_bonus(perk_type)) return CrateBase::get_icon(ListExtensions::first(targets));
    if (is_lineage_chance(perk_type)) return get_lineage_sprite_name(PerkEnums::convert_to_lineage_type(perk_type));
    if (perk_type != Type::TradePower) return {};
    // Only TradePower is left here, and it is pictured by the soft currency of the world.
    return CurrencyManager::get_sprite_name(CurrencyType::get_currency_soft_type(world_type));
}

SpriteInfo Perk::get_perk_type_sprite_info(World world_type, Type perk_type, const Targets& targets) {
    const auto name = get_perk_type_sprite_name(world_type, perk_type, targets);
    if (name.empty()) return {};
    // Crate icons come from the common sprites. Business perk icons are looked up in Main
    // whichever world is asked for, the remaining ones in the given world.
    if (is_crate_bonus(perk_type)) return ThemeManagerTrel::get_sprite_info_common(world_type, name);
    return ThemeManagerTrel::get_sprite_info_icon(is_business(perk_type) ? World::Main : world_type, name);
}

std::string Perk::get_perk_target_sprite_name(World world_type, Type perk_type, const Targets& targets) {
    if (targets.empty()) return {};
    // Checked before the perk type, so a perk on the whole world gets this icon whatever it does.
    if (target_as<World>(targets)) return "IconGlobal";
    if (perk_type == Type::CrateCardsBonus) return Engine::format(PERK_SPRITE_NAME_BASE, perk_type);
    if (perk_type == Type::CrateCurrencyAdvisorBonus) {
        return CurrencyManager::get_sprite_name(CurrencyType::get_currency_advisor_type(world_type));
    }
    if (is_lineage_chance(perk_type)) return get_lineage_sprite_name(PerkEnums::convert_to_lineage_type(perk_type));

    if (perk_type == Type::BusinessSpeed) {
        if (const auto business_id = target_as<BusinessID>(targets)) {
            // A speed perk on a single business shows the currency that powers its slot. If the
            // target is no business id, control drops to the lineage check at the end.
            const auto* slot = find_slot(world_type, *business_id);
            return slot ? CurrencyManager::get_sprite_name(slot->CurrencyTypePoweredBy()) : "";
        }
    } else if (is_business(perk_type)) {
        // Other business perks aimed at a slot show the slot's lineage, read from the id alone, so
        // no manager is needed.
        if (const auto slot_id = target_as<BusinessSlotID>(targets)) {
            return get_lineage_sprite_name(BusinessEnums::get_lineage_type(*slot_id));
        }
    } else if (perk_type != Type::TradePower) {
        return {};
    }
    // Reached by business and trade perks that have no answer yet. A target that is no lineage
    // either gives an empty name.
    const auto lineage = target_as<LineageType>(targets);
    return lineage ? get_lineage_sprite_name(*lineage) : "";
}

SpriteInfo Perk::get_perk_target_sprite_info(World world_type, Type perk_type, const Targets& targets) {
    const auto name = get_perk_target_sprite_name(world_type, perk_type, targets);
    if (name.empty()) return {};
    // Icons for the whole world, crate bonuses and lineage chances are looked up in Main; the rest
    // belong to the given world.
    const bool is_main = target_as<World>(targets) || is_crate_bonus(perk_type) || is_lineage_chance(perk_type);
    return ThemeManagerTrel::get_sprite_info_icon(is_main ? World::Main : world_type, name);
}

}  // namespace Trel
