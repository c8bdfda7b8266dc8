#pragma once

namespace Engine {

void register_render_types();

}  // namespace Engine
