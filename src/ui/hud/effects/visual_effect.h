#pragma once

#include "engine/core/event.h"
#include "game/content/resources/resource_base.h"
#include "game/content/resources/sound_type.h"
#include "ui/hud/motion/particle_system_helper.h"

namespace Trel {

/// Particles and a sound that are over after a life span, or as soon as the effect is disabled.
class VisualEffect : public ResourceBase {
public:
    static inline Engine::Event<Engine::Ref<VisualEffect>> on_visual_effect_complete_event;

    static void describe(Engine::TypeInfo<VisualEffect>& type);

    /// Of this spawn.
    float LifeSpan() const { return m_current_life_span; }

    /// False, with an error, when it has no life span.
    virtual bool on_spawned(float duration_override);
    void on_complete();

    bool is_active(const Engine::RoutineHandle& handle) const override {
        return handle && handle == m_wait_for_lifespan;
    }

protected:
    void on_disable() override;

    /// The life span is the override, else the template's, else the particles' own.
    void start_particles(float duration_override);
    void wait_for_lifespan();

    ParticleSystemHelper::List m_particle_systems;
    bool m_is_playing = false;

private:
    float m_life_span = 0;
    SoundType m_sound_type_spawn = SoundType::Invalid;

    float m_current_life_span = 0;
    Engine::RoutineHandle m_wait_for_lifespan;
};

/// Plays until it is stopped; its life span is the time that it then has to fade.
class VisualEffectLooping : public VisualEffect {
public:
    static void describe(Engine::TypeInfo<VisualEffectLooping>& type);

    bool on_spawned(float duration_override) override;
    void stop();
    /// Takes a stop back. False once it is too late.
    bool resume();
};

}  // namespace Trel
