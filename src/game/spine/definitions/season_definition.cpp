/*
 * Adds rank, sectors and excluded sector to the fields that the base describes, so reflection can
 * reach them by name.
 */
#include "game/spine/definitions/season_definition.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

void SeasonDefinition::describe(Engine::TypeInfo<SeasonDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_rank", &SeasonDefinition::m_rank)
        .field("m_sectors", &SeasonDefinition::m_sectors)
        .field("m_excluded_sector", &SeasonDefinition::m_excluded_sector);
}

}  // namespace Trel
