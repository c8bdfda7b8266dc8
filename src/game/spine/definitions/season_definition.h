/*
 * Defines the sector ids and a season row that keeps its sectors and sorts by its rank.
 */
#pragma once

#include <vector>

#include "game/spine/definitions/definition_base.h"

namespace Trel {

ENGINE_ENUM(SectorID, Invalid = -1, Entertainment = 51420, Homegoods = 81513, Hospitality = 81519, Tech = 200503,
            Travel = 201801);

/// The sectors of one ranked season.
class SeasonDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<SeasonDefinition>& type);

    int Rank() const { return m_rank; }
    const std::vector<SectorID>& Sectors() const { return m_sectors; }
    SectorID ExcludedSector() const { return m_excluded_sector; }

    // Replaces the base's stored order, so m_sort_order has no effect on how seasons sort.
    int SortOrder() const override { return m_rank; }

private:
    int m_rank = 0;
    std::vector<SectorID> m_sectors;
    // Stays Invalid, meaning no sector, unless the described field is filled.
    SectorID m_excluded_sector = SectorID::Invalid;
};

}  // namespace Trel
