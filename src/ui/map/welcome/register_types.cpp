/*
 * Adds the welcome-back and time-warp popups to the engine's type registry.
 */
#include "ui/map/welcome/register_types.h"

#include "ui/map/welcome/popup_welcome_back.h"

namespace Trel {

void register_map_welcome_types() {
    Engine::Types::add<PopupWelcomeBack, PopupTimeWarpUse>();
}

}  // namespace Trel
