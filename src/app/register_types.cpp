#include "app/register_types.h"

#include "engine/kit/register_types.h"
#include "engine/render/register_types.h"

namespace App {

void register_types() {
    Engine::register_render_types();
    Engine::register_kit_types();
}

}  // namespace App
