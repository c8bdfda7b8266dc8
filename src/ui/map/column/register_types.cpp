/*
 * Adds the column's two widget types to the engine's type registry in one call.
 */
#include "ui/map/column/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/map/column/widget_lineage_socket.h"
#include "ui/map/column/widget_map.h"

namespace Trel {

void register_map_column_types() {
    Engine::Types::add<WidgetLineageSocket, WidgetMap>();
}

}  // namespace Trel
