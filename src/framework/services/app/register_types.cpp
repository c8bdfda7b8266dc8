/*
 * Adds both app asset types to the engine's type registry in one call.
 */
#include "framework/services/app/register_types.h"

#include "engine/core/reflection/type.h"
#include "framework/services/app/app_info.h"

namespace Ostrik {

void register_app_types() {
    Engine::Types::add<AppInfo, AppIDsSettings>();
}

}  // namespace Ostrik
