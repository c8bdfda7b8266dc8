#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/data/ordered_map.h"
#include "engine/core/named_enum.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

/// Values ascend in each world's order of unlocking.
ENGINE_ENUM(LineageType, Invalid = -1, Lineage00 = 120900000, Lineage01 = 120900001, Lineage02 = 120900002,
            Lineage03 = 120900003, Lineage04 = 120900004, LineageF00_00 = 120906000, LineageF00_01 = 120906001,
            LineageF00_02 = 120906002, LineageF01_00 = 120906010, LineageF01_01 = 120906011, LineageF01_02 = 120906012,
            LineageF02_00 = 120906020, LineageF02_01 = 120906021, LineageF02_02 = 120906022, LineageF03_00 = 120906030,
            LineageF03_01 = 120906031, LineageF03_02 = 120906032, LineageF04_00 = 120906040, LineageF04_01 = 120906041,
            LineageF04_02 = 120906042, LineageF05_00 = 120906050, LineageF05_01 = 120906051, LineageF05_02 = 120906052,
            LineageF06_00 = 120906060, LineageF06_01 = 120906061, LineageF06_02 = 120906062, LineageF06_03 = 120906063,
            LineageF07_00 = 120906070, LineageF07_01 = 120906071, LineageF07_02 = 120906072, LineageF07_03 = 120906073,
            LineageF08_00 = 120906080, LineageF08_01 = 120906081, LineageF09_00 = 120906090, LineageF09_01 = 120906091,
            LineageF10_00 = 120906100, LineageF10_01 = 120906101, LineageF11_00 = 120906110, LineageF11_01 = 120906111);

/// Which lineages each world has, and in which order.
class LineageEnums {
public:
    static const Engine::OrderedMap<WorldType, std::vector<LineageType>>& WORLD_LINEAGES();
    static const Engine::OrderedMap<LineageType, WorldType>& LINEAGE_TO_WORLD();

    /// Empty for an unknown world.
    static std::span<const LineageType> get_lineages(WorldType world);

    static WorldType get_world(LineageType lineage);

    /// -1 for a lineage of no world.
    static int get_lineage_index(LineageType lineage);

    /// Past either end of the order these give the value 0, which lies below every lineage and so counts as unlocked.
    static LineageType get_next(WorldType world, LineageType lineage);
    static LineageType get_previous(WorldType world, LineageType lineage);

    /// "03", "F06_02".
    static std::string get_lineage_suffix(LineageType lineage);
};

}  // namespace Trel
