/*
 * Registers the city map's world objects, crowd manager and widgets with the engine in one call,
 * with WorldObjectBase listed ahead of the other types.
 */
#include "ui/map/city/register_types.h"

#include "ui/map/city/crowd_manager.h"
#include "ui/map/city/widget_business_texture.h"
#include "ui/map/city/widget_map_transport.h"
#include "ui/map/city/world_object_transport.h"
#include "ui/map/city/world_objects.h"

namespace Trel {

void register_map_city_types() {
    Engine::Types::add<WorldObjectBase, WorldObjectBuilding, WorldObjectTransport, WorldObjectTransportArrow,
                       WorldObjectCrowd, CrowdManager, WidgetMapTransport, WidgetBusinessTexture>();
}

}  // namespace Trel
