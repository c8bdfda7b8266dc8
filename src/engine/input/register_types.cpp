/*
 * Registers the component type of the input module, `BoxCollider`, with `Types`.
 */
#include "engine/input/register_types.h"

#include "engine/input/box_collider.h"

namespace Engine {

void register_input_types() {
    Types::add<BoxCollider>();
}

}  // namespace Engine
