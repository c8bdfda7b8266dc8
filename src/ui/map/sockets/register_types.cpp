/*
 * Adds the map's business socket to the engine's type registry.
 */
#include "ui/map/sockets/register_types.h"

#include "ui/map/sockets/widget_business_socket.h"

namespace Trel {

void register_map_socket_types() {
    Engine::Types::add<WidgetBusinessSocket>();
}

}  // namespace Trel
