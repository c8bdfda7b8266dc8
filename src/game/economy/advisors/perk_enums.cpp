/*
 * Decides whether a perk aimed at one thing applies to another, and translates between lineages
 * and their crate perks. Targets arrive as text and are parsed into enums on each call.
 * `is_relevant` widens a target to its lineage through `get_relevant_lineage_type`.
 */
#include "game/economy/advisors/perk_enums.h"

#include "engine/core/text/strings.h"
#include "game/economy/businesses/business_enums.h"
#include "game/spine/helpers/enum_helper.h"

namespace Trel {

const std::map<PerkType, LineageType>& PerkEnums::PERK_TO_LINEAGE_TYPE() {
    static const auto s_lineages = [] {
        std::map<PerkType, LineageType> lineages;
        for (const auto lineage : EnumList::valid<LineageType>()) {
            for (const auto perk_type : EnumList::valid<PerkType>()) {
                // Perk and lineage are paired by name: the perk's enum name has to contain the
                // lineage's. Renaming either side can drop the pair without an error.
                if (Engine::contains(Engine::enum_name(perk_type), Engine::enum_name(lineage)))
                    lineages[perk_type] = lineage;
            }
        }
        return lineages;
    }();
    return s_lineages;
}

LineageType PerkEnums::convert_to_lineage_type(PerkType perk_type) {
    const auto found = PERK_TO_LINEAGE_TYPE().find(perk_type);
    return found == PERK_TO_LINEAGE_TYPE().end() ? LineageType::Invalid : found->second;
}

// Adds the lineage's index to the first perk's number: index 2 gives 31803032, which is Lineage02.
// An index of 5 gives 31803035, outside the range, and so Invalid.
PerkType PerkEnums::convert_to_crate_chance_currency_lineage(LineageType lineage_type) {
    const auto perk_type = static_cast<PerkType>(static_cast<int>(PerkType::CrateChanceCurrencyLineage00Bonus) +
                                                 LineageEnums::get_lineage_index(lineage_type));
    return is_perk_type_crate_chance_currency_lineage(perk_type) ? perk_type : PerkType::Invalid;
}

LineageType PerkEnums::get_relevant_lineage_type(WorldType world_type, std::string_view perk_target_type) {
    // From the id alone, since slots fold their perks while their manager is still being set up.
    const auto lineage_of = [=](auto id) {
        // An id from another world gives Invalid, so lineage perks do not reach across worlds.
        return BusinessEnums::get_world_type(id) == world_type ? BusinessEnums::get_lineage_type(id)
                                                               : LineageType::Invalid;
    };
    if (const auto id = EnumHelper::parse_enum<BusinessID>(perk_target_type, false); id != BusinessID::Invalid) {
        return lineage_of(id);
    }
    if (const auto id = EnumHelper::parse_enum<BusinessSlotID>(perk_target_type, false);
        id != BusinessSlotID::Invalid) {
        return lineage_of(id);
    }
    // A lineage name stands for itself and is not checked against the world.
    return EnumHelper::parse_enum<LineageType>(perk_target_type, false);
}

// Not symmetric: a lineage as `source` covers a business in it, but a business as `source` does
// not cover its lineage.
bool PerkEnums::is_relevant(WorldType world_type, std::string_view source, std::string_view target) {
    if (source == target || EnumHelper::parse_enum<WorldType>(source, false) == world_type) return true;
    const auto lineage = EnumHelper::parse_enum<LineageType>(source, false);
    // Without the check for Invalid, two texts that both fail to parse would count as a match.
    return lineage != LineageType::Invalid && lineage == get_relevant_lineage_type(world_type, target);
}

// One matching entry is enough, and an empty list matches nothing.
bool PerkEnums::is_relevant(WorldType world_type, const std::vector<std::string>& source, std::string_view target) {
    return std::ranges::any_of(source,
                               [&](const std::string& entry) { return is_relevant(world_type, entry, target); });
}

}  // namespace Trel
