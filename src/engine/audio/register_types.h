#pragma once

namespace Engine {

void register_audio_types();

}  // namespace Engine
