#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Trel {

class ParticleSystemHelper {
public:
    using List = std::vector<Engine::Ref<Engine::ParticleSystem>>;

    static bool is_any_playing(const List& particle_systems);
    /// Those on active objects. Answers when the first particles of the slowest have died.
    static float play(const List& particle_systems);
    /// Without `clear`, the particles live out.
    static void stop(const List& particle_systems, bool clear);
};

}  // namespace Trel
