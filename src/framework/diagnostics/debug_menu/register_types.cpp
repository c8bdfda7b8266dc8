/*
 * Adds DebugMenuOptions to the engine's type registry, and keeps no state of its own.
 */
#include "framework/diagnostics/debug_menu/register_types.h"

#include "engine/core/reflection/type.h"
#include "framework/diagnostics/debug_menu/debug_menu_options.h"

namespace Ostrik {

void register_debug_menu_types() {
    Engine::Types::add<DebugMenuOptions>();
}

}  // namespace Ostrik
