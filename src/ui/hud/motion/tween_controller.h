#pragma once

#include "framework/foundation/runtime/validation_behavior.h"
#include "ui/hud/motion/particle_system_helper.h"
#include "ui/hud/motion/tween_helper.h"

namespace Trel {

/// Groups of tweeners and particle systems, each with a delay, that play whenever it is enabled.
class TweenController : public Ostrik::ValidationBehavior {
public:
    static void describe(Engine::TypeInfo<TweenController>& type);

    /// The longest group's seconds, whether or not that plays now.
    float play();
    /// Also disables it, so that enabling it plays again.
    void reset();
    void skip();
    void sample(float value);
    void stop();

    bool is_playing() const;
    bool contains(const TweenHelper::Tween& tween) const;
    bool contains(const Engine::Ref<Engine::ParticleSystem>& particle_system) const;
    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;
    void on_enable() override;
    void on_disable() override;

private:
    struct Settings {
        static void describe(Engine::TypeInfo<Settings>& type);

        float Delay() const { return m_delay; }
        float Duration() const { return m_delay + TweenHelper::get_duration(m_tweens); }
        bool IsPlayOnlyWhenDisabled() const { return m_play_only_when_disabled; }
        bool PlayOnce() const { return m_play_once; }
        bool Reset() const { return m_reset; }
        void init() const;
        void play();
        void reset();
        void skip();
        void sample(float value) const;
        void stop() const;
        void on_disable();
        bool is_playing() const { return TweenHelper::is_any_playing_once(m_tweens); }
        bool contains(const TweenHelper::Tween& tween) const { return std::ranges::count(m_tweens, tween) > 0; }
        bool contains(const Engine::Ref<Engine::ParticleSystem>& particle_system) const {
            return std::ranges::count(m_particles, particle_system) > 0;
        }
        void set_particles_active(bool is_active) const;

        ParticleSystemHelper::List m_particles;
        TweenHelper::List m_tweens;
        bool m_forward = true;
        bool m_reset = true;
        bool m_particle_clear = false;
        bool m_particle_set_inactive = true;
        bool m_play_once = false;
        /// Not when it comes back with its parent.
        bool m_play_only_when_disabled = false;
        float m_delay = 0;

        bool m_has_played = false;
        Engine::RoutineHandle m_wait_to_play;
    };

    /// From the last to the first, each with its pending play stopped.
    template <class Step>
    void interrupt_each(Step step);

    std::vector<Settings> m_settings;
    bool m_is_disabled_locally = false;
};

}  // namespace Trel
