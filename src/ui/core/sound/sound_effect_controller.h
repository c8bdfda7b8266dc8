#pragma once

#include "framework/foundation/runtime/coroutine_behaviour.h"
#include "game/content/resources/sound_type.h"

namespace Trel {

/// Gives an object a sound. One that loops ends when the object is disabled.
class SoundEffectController : public Ostrik::CoroutineBehaviour {
public:
    static void describe(Engine::TypeInfo<SoundEffectController>& type);

    void play();
    void stop();

    bool is_active(const Engine::RoutineHandle& handle) const override {
        return (handle && handle == m_wait_to_play) || CoroutineBehaviour::is_active(handle);
    }
    void on_stop_all_coroutines() override {
        CoroutineBehaviour::on_stop_all_coroutines();
        m_wait_to_play = {};
    }

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void on_wait_to_play();

    SoundType m_sound_type = SoundType::Invalid;
    float m_delay = 0;
    bool m_loop = false;
    bool m_play_on_enable = false;
    /// The delay runs only while the game clock does.
    bool m_wait_for_world = false;
    Engine::RoutineHandle m_wait_to_play;
};

}  // namespace Trel
