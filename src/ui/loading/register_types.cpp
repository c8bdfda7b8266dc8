/*
 * Adds the loading screens and their hints widget to the engine's types in one call.
 */
#include "ui/loading/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/loading/screen_loading_dlc.h"

namespace Trel {

void register_loading_types() {
    Engine::Types::add<ScreenLoading, ScreenLoadingDLC, ScreenLoadingFestival, WidgetLoadingHints>();
}

}  // namespace Trel
