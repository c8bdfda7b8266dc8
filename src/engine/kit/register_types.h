#pragma once

namespace Engine {

void register_kit_types();

}  // namespace Engine
