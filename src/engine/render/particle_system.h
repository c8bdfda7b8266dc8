#pragma once

#include "engine/render/renderer.h"

namespace Engine {

/// Throws small pictures, or dots when it has none. A `Vec2` setting is a range that each particle draws from.
class ParticleSystem : public Renderer {
public:
    static void describe(TypeInfo<ParticleSystem>& type);

    /// Starts over from time 0; particles that are under way live on.
    void play();
    /// Ends the emitting.
    void stop() { m_is_emitting = false; }
    void clear() { m_particles.clear(); }

    /// Emitting, or some particle still lives.
    bool IsPlaying() const { return m_is_emitting || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    float Duration() const { return m_duration; }
    float StartDelay() const { return m_delay; }
    /// The longest that a particle can live.
    float StartLifetime() const { return std::max(m_lifetime.x, m_lifetime.y); }

    /// Particles stay where they are in that object's space while the emitter moves. Null is the emitter's own.
    void set_simulation_space(Ref<SceneObject> space) { m_space = space; }

protected:
    void on_enable() override;
    void on_disable() override;
    void render(Canvas& canvas) override;

private:
    struct Particle {
        /// Where it was born, in the simulation space, and how far it has come since, in the emitter's units.
        Vec2 birthplace, travelled{0}, velocity;
        float age = 0, lifetime, size, angle, spin;
        Engine::Color color;
        int sprite;
    };

    void advance();
    void emit();
    void set_is_ticking(bool is_ticking);

    std::vector<Engine::Sprite> m_sprites;
    std::vector<Engine::Color> m_colors;
    float m_duration = 1;
    float m_delay = 0;
    bool m_loops = false;
    bool m_plays_on_enable = true;
    int m_burst = 0;
    float m_rate = 0;
    Vec2 m_lifetime{0.8f};
    Vec2 m_speed{200, 400};
    Vec2 m_direction{0, 360};
    Vec2 m_size{24};
    Vec2 m_spin{0};
    Vec2 m_area{0};
    float m_gravity = 0;
    float m_drag = 0;
    float m_end_scale = 1;
    float m_fade = 0.4f;
    Ref<SceneObject> m_space;

    std::vector<Particle> m_particles;
    float m_time = 0;
    float m_owed = 0;
    bool m_is_emitting = false;
    bool m_has_burst = false;
    bool m_is_ticking = false;
};

}  // namespace Engine
