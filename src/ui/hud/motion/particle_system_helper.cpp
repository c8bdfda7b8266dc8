/*
 * Starts, stops and checks lists of particle systems, passing over null entries.
 */
#include "ui/hud/motion/particle_system_helper.h"

#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"

namespace Trel {

bool ParticleSystemHelper::is_any_playing(const List& particle_systems) {
    return std::ranges::any_of(particle_systems, [](const auto& system) {
        return system && system->IsPlaying() && system->Owner().IsActiveInHierarchy();
    });
}

float ParticleSystemHelper::play(const List& particle_systems) {
    float longest = 0;
    for (const auto& system : particle_systems) {
        // An inactive object is not woken, and its system adds nothing to the answer; callers
        // activate it first.
        if (!system || !system->Owner().IsActiveInHierarchy()) continue;
        system->play();
        // A delay of 0.5 and a lifetime of 2 give 2.5, and the largest such sum is answered.
        longest = std::max(longest, system->StartDelay() + system->StartLifetime());
    }
    return longest;
}

void ParticleSystemHelper::stop(const List& particle_systems, bool clear) {
    for (const auto& system : particle_systems) {
        if (!system) continue;
        system->stop();
        if (clear) system->clear();
    }
}

}  // namespace Trel
