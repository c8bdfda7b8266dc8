#pragma once

namespace Engine {

void register_animation_types();

}  // namespace Engine
