/*
 * Adds the map screen's class to the engine's registry of types.
 */
#include "ui/map/screen/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

void register_map_screen_types() {
    Engine::Types::add<ScreenMap>();
}

}  // namespace Trel
