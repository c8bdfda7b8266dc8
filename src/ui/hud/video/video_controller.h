#pragma once

#include "engine/animation/video_player.h"
#include "framework/foundation/runtime/coroutine_behaviour.h"

namespace Engine {
class KitPanel;
}

namespace Trel {

/// Plays a clip over the whole screen with the UI's input off, and fades it out at its end.
class VideoController : public Ostrik::CoroutineBehaviour {
public:
    using Clip = Engine::Ref<Engine::VideoClip>;

    static inline Engine::Event<Engine::Ref<VideoController>> on_video_begin_fade_out_event;
    static inline Engine::Event<Engine::Ref<VideoController>> on_video_complete_event;

    static void describe(Engine::TypeInfo<VideoController>& type);

    bool IsPlaying() const { return m_video_player && m_video_player->IsPlaying(); }
    bool IsPrepared() const { return m_video_player && m_video_player->IsPrepared(); }

    /// Without a clip, the last one. With none at all it completes at once, so that nobody waits for ever.
    void play(const Clip& clip = nullptr);
    void prepare(const Clip& clip = nullptr);

    bool is_active(const Engine::RoutineHandle& handle) const override { return handle && handle == m_coroutine_play; }
    void on_stop_all_coroutines() override { m_coroutine_play = {}; }

private:
    Engine::Routine play_routine();

    Engine::Ref<Engine::KitPanel> m_panel;
    float m_video_fade_out_duration = 0.1f;
    Engine::Ref<Engine::VideoPlayer> m_video_player;
    Engine::RoutineHandle m_coroutine_play;
};

}  // namespace Trel
