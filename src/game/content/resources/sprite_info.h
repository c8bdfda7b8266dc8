#pragma once

#include <string>

#include "engine/core/ref.h"

namespace Engine {
class Atlas;
}

namespace Trel {

/// A sprite's name, and the atlas to look it up in.
struct SpriteInfo {
    bool IsValid() const { return Atlas && !SpriteName.empty(); }

    Engine::Ref<Engine::Atlas> Atlas;
    std::string SpriteName;
};

}  // namespace Trel
