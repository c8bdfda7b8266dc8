#include "framework/foundation/input/register_types.h"

#include "framework/foundation/input/input_manager.h"

namespace Ostrik {

void register_input_types() {
    Engine::Types::add<InputManager>();
}

}  // namespace Ostrik
