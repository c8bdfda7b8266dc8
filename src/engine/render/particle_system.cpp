/*
 * Simulates particles and draws them as sprites, dots or strips. `play` resets the clock and
 * subscribes `advance` to the late frame event. Each frame then moves and ages the particles,
 * drops the expired ones and emits what the clock owes. The subscription lasts while `IsPlaying`
 * holds, so after `stop` the remaining particles live out their time, whereas disabling clears
 * them at once.
 */
#include "engine/render/particle_system.h"

#include <glm/trigonometric.hpp>

#include "engine/core/random.h"
#include "engine/core/reflection/type_info.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

constexpr int MAX_PARTICLES = 500;

/// Not the game's generator: what is only seen must not change what the game rolls.
Random& chance() {
    // The seed is fixed, and all particle systems share this one generator, so what one draws
    // shifts what the next one gets.
    static Random s_chance(1);
    return s_chance;
}

float within(Vec2 range) {
    return std::lerp(range.x, range.y, chance().unit());
}

int index_below(std::size_t count) {
    return chance().range(0, static_cast<int>(count));
}

}  // namespace

void ParticleSystem::describe(TypeInfo<ParticleSystem>& type) {
    type.base<Renderer>()
        .field("sprites", &ParticleSystem::m_sprites)
        .field("colors", &ParticleSystem::m_colors)
        .field("duration", &ParticleSystem::m_duration)
        .field("delay", &ParticleSystem::m_delay)
        .field("loop", &ParticleSystem::m_loops)
        .field("play_on_enable", &ParticleSystem::m_plays_on_enable)
        .field("burst", &ParticleSystem::m_burst)
        .field("rate", &ParticleSystem::m_rate)
        .field("lifetime", &ParticleSystem::m_lifetime)
        .field("speed", &ParticleSystem::m_speed)
        .field("direction", &ParticleSystem::m_direction)
        .field("size", &ParticleSystem::m_size)
        .field("spin", &ParticleSystem::m_spin)
        .field("area", &ParticleSystem::m_area)
        .field("gravity", &ParticleSystem::m_gravity)
        .field("drag", &ParticleSystem::m_drag)
        .field("end_scale", &ParticleSystem::m_end_scale)
        .field("fade", &ParticleSystem::m_fade)
        .field("space", &ParticleSystem::m_space)
        .method("play", &ParticleSystem::play)
        .method("stop", &ParticleSystem::stop);
}

void ParticleSystem::on_enable() {
    Renderer::on_enable();
    if (m_plays_on_enable) play();
}

void ParticleSystem::on_disable() {
    Renderer::on_disable();
    stop();
    clear();
    // Unsubscribes at once, since waiting for the next `advance` would mean one more call on a
    // disabled component.
    set_is_ticking(false);
}

void ParticleSystem::play() {
    if (!IsActiveAndEnabled()) return;
    // The delay is negative time: with 0.5 the clock starts at -0.5, and nothing is emitted before
    // it reaches 0.
    m_time = -m_delay;
    m_owed = 0;
    m_has_burst = false;
    m_is_emitting = true;
    set_is_ticking(true);
}

void ParticleSystem::set_is_ticking(bool is_ticking) {
    if (std::exchange(m_is_ticking, is_ticking) == is_ticking) return;
    if (is_ticking) {
        Scene::on_frame_late_event.subscribe(this, &ParticleSystem::advance);
    } else {
        Scene::on_frame_late_event.unsubscribe(this, &ParticleSystem::advance);
    }
}

void ParticleSystem::advance() {
    const float delta = FrameTime::Delta();
    // Drag as an exponential does not depend on the frame rate: two half steps multiply to the
    // same factor as a whole one.
    const float slowing = std::exp(-m_drag * delta);
    for (Particle& particle : m_particles) {
        particle.age += delta;
        particle.velocity = (particle.velocity - Vec2(0, m_gravity * delta)) * slowing;
        particle.travelled += particle.velocity * delta;
        particle.angle += particle.spin * delta;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    m_time += delta;
    if (m_is_emitting && m_time >= 0) {
        // Fractions carry over: at a rate of 30 and a delta of 0.05, 1.5 are owed, one is emitted
        // and 0.5 waits. In the frame that ends the delay only the time past 0 counts. The burst
        // is added once a round.
        m_owed +=
            m_rate * std::min(delta, m_time) + (std::exchange(m_has_burst, true) ? 0 : static_cast<float>(m_burst));
        // The cap bounds the loop after a long frame. What `emit` refuses because the system is
        // full is still counted off, so it is lost and not made up later.
        for (m_owed = std::min<float>(m_owed, MAX_PARTICLES); m_owed >= 1; --m_owed) emit();
        if (m_time >= m_duration) {
            m_time = 0;
            m_has_burst = false;
            m_is_emitting = m_loops;
        }
        // Without a rate the burst was all there is, so the end of the duration need not be
        // awaited.
        if (m_rate <= 0 && !m_loops) m_is_emitting = false;
    }
    set_is_ticking(IsPlaying());
}

void ParticleSystem::emit() {
    if (ParticleCount() >= MAX_PARTICLES) return;
    Vec3 birthplace(m_area.x * within({-0.5f, 0.5f}), m_area.y * within({-0.5f, 0.5f}), 0);
    // Only the birthplace goes into the simulation space; velocity and distance stay in the
    // emitter's units, and `render` adds them after mapping the birthplace back.
    if (m_space) birthplace = m_space->inverse_transform_point(Owner().transform_point(birthplace));
    const float direction = glm::radians(within(m_direction));
    m_particles.push_back({.birthplace = Vec2(birthplace),
                           .velocity = Vec2(std::cos(direction), std::sin(direction)) * within(m_speed),
                           .lifetime = std::max(within(m_lifetime), 0.01f),
                           .size = within(m_size),
                           .angle = m_spin == Vec2(0) ? 0 : glm::radians(within({0, 360})),
                           .spin = glm::radians(within(m_spin)),
                           .color = m_colors.empty() ? Engine::Color::WHITE : m_colors[index_below(m_colors.size())],
                           .sprite = index_below(m_sprites.size())});
}

void ParticleSystem::render(Canvas& canvas) {
    const Placement placement = canvas.State().placement;
    canvas.State().is_scaling = true;
    for (const Particle& particle : m_particles) {
        Vec3 at(particle.birthplace, 0);
        if (m_space) at = Owner().inverse_transform_point(m_space->transform_point(at));
        const Vec2 position = Vec2(at) + particle.travelled;
        const float cosine = std::cos(particle.angle), sine = std::sin(particle.angle);
        // Angles and positions have y up while the canvas has it down, hence the negated y parts.
        // Each particle starts from the placement saved above, so they do not pile up on one
        // another.
        canvas.State().placement = placement * Placement{{cosine, -sine}, {sine, cosine}, {position.x, -position.y}};

        const float progress = particle.age / particle.lifetime;
        // With a fade of 0.4 the alpha stays full up to a progress of 0.6, then falls evenly: at
        // 0.8 it is 0.2 / 0.4 = 0.5.
        const float alpha = m_fade > 0 ? std::min((1 - progress) / m_fade, 1.0f) : 1;
        const Engine::Color color = particle.color.with_alpha(particle.color.a * alpha);
        Vec2 half(particle.size * std::lerp(1.0f, m_end_scale, progress) / 2);
        if (m_sprites.empty()) {
            // A dot that spins would look still, so it becomes a strip of confetti.
            const bool is_strip = particle.spin != 0;
            half.y *= is_strip ? 0.5f : 1;
            // A dot of size 24 has half sides and radius of 12, which makes a circle; a strip is
            // 24 by 12 with corners of 3.
            canvas.draw_box(Rect::between(-half, half), color, {.radius = is_strip ? half.y / 2 : half.y});
        } else if (const Engine::Sprite& sprite = m_sprites[particle.sprite]) {
            half.y *= sprite.Size().y / sprite.Size().x;
            sprite.draw(canvas, Rect::between(-half, half), color);
        }
    }
}

}  // namespace Engine
