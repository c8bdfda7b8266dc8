/*
 * Names the states, sizes, bundle types and pass tiers of festivals, and derives a world's size
 * from its number of lineages.
 */
#pragma once

#include "engine/core/named_enum.h"
#include "game/economy/lineages/lineage_enums.h"

namespace Trel {

ENGINE_ENUM(FestivalState, Invalid = -1, Active = 10000000, ComingSoon = 31900000, DLCRequired = 41800000,
            NoInternet = 140900000);

/// The number of lineages of a festival world.
ENGINE_ENUM(FestivalSize, Invalid = -1, Small = 2, Medium = 3, Large = 4);

ENGINE_ENUM(FestivalAssetBundleType, Invalid = -1, Advisors = 10400000, Businesses = 22100000,
            MapsTransports = 130100000, Misc = 130900000, Textures = 200500000);

ENGINE_ENUM(FestivalRewardPassTier, Invalid = -1, Free, Paid);

class FestivalEnums {
public:
    /// `Invalid` but for a festival.
    static FestivalSize get_festival_size(WorldType world) {
        const auto count = world == WorldType::Main ? 0 : LineageEnums::get_lineages(world).size();
        // The cast relies on each size having its lineage count as its value, so 3 lineages give
        // Medium. The main world counts as 0 and becomes Invalid.
        return count == 0 ? FestivalSize::Invalid : static_cast<FestivalSize>(count);
    }
};

}  // namespace Trel
