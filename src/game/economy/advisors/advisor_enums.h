/*
 * Defines the rarity, progress and sort enums of advisors and the lookups from a rarity to its
 * texts. The rarity values are neither consecutive nor in rank order, so code that needs a
 * position goes through RARITY_TYPES and get_index instead of casting.
 */
#pragma once

#include <array>
#include <map>

#include "engine/core/named_enum.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

// Comparing raw values would misplace rarities: Rare is 180118000 and Epic 51609000, though Epic
// follows Rare in RARITY_TYPES.
ENGINE_ENUM(AdvisorRarityType, Invalid = -1, Common = 31513000, Rare = 180118000, Epic = 51609000,
            Legendary = 120507000, Event = 52205000);

ENGINE_ENUM(AdvisorProgressState, Invalid = -1, CanUpgrade = 30121000, Locked = 121500000,
            LockedRankBlocked = 121518020, LockedEventBlocked = 121505020, UpgradeBlockedByDuplicates = 211602040,
            UpgradeBlockedByCurrencyAdvisor = 211602030, Maxed = 130100000);

ENGINE_ENUM(AdvisorSortType, Invalid = -1, BestValue = 20519000, Industry = 91404000, Rarity = 180118000);

class Advisor;

/// The sprites and texts of each rarity. What a rarity lacks, and anything of an invalid one, is the empty text.
class AdvisorEnums {
public:
    // The order is a contract: it gives the number in asset names and localization keys and
    // selects the upgrade table in AdvisorGlobalDefinitions. Append new rarities at the end, and
    // add their tables with them.
    static constexpr std::array RARITY_TYPES{AdvisorRarityType::Common, AdvisorRarityType::Rare,
                                             AdvisorRarityType::Epic, AdvisorRarityType::Legendary,
                                             AdvisorRarityType::Event};

    static const std::map<AdvisorRarityType, std::string>& SPRITE_LABEL_RARITY();

    /// The place in `RARITY_TYPES`, or -1.
    static int get_index(AdvisorRarityType rarity_type);
    /// "00" to "04".
    static std::string get_numeric_id(AdvisorRarityType rarity_type);

    static std::string get_frame_sprite_name(AdvisorRarityType rarity_type);
    static std::string get_sprite_name(AdvisorRarityType rarity_type);
    static std::string get_sprite_large_name(AdvisorRarityType rarity_type);
    // Empty for Common and Event as well as for Invalid.
    static std::string get_rarity_color_id_label(AdvisorRarityType rarity_type);
    static std::string get_num_rarity_localization_key(AdvisorRarityType rarity_type);
    static std::string get_advisor_rarity_localization_key(AdvisorRarityType rarity_type, double count);

    /// In the rarity's colour.
    static std::string get_rarity_display_name(WorldType world_type, AdvisorRarityType rarity_type);
    static std::string get_rarity_display_name(const Advisor& advisor);
};

}  // namespace Trel
