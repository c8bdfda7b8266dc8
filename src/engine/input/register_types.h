#pragma once

namespace Engine {

void register_input_types();

}  // namespace Engine
