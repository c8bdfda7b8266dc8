#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/advisors/perk_type.h"
#include "game/economy/lineages/lineage_enums.h"

namespace Trel {

/// Which perks apply to which targets.
class PerkEnums {
public:
    static const std::map<PerkType, LineageType>& PERK_TO_LINEAGE_TYPE();

    static LineageType convert_to_lineage_type(PerkType perk_type);
    static PerkType convert_to_crate_chance_currency_lineage(LineageType lineage_type);

    static constexpr bool is_perk_type_crate_chance_currency_lineage(PerkType perk_type) {
        return perk_type >= PerkType::CrateChanceCurrencyLineage00Bonus &&
               perk_type <= PerkType::CrateChanceCurrencyLineage04Bonus;
    }

    /// Of a target that names a business, a slot or a lineage.
    static LineageType get_relevant_lineage_type(WorldType world_type, std::string_view perk_target_type);

    /// `source` is `target` itself, its lineage or the whole world.
    static bool is_relevant(WorldType world_type, std::string_view source, std::string_view target);
    static bool is_relevant(WorldType world_type, const std::vector<std::string>& source, std::string_view target);
};

}  // namespace Trel
