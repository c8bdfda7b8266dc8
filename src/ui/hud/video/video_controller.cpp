/*
 * Runs a clip from first frame to faded end, with the UI's input off in between. `play` starts one
 * coroutine, which shows the panel, waits out the clip less the fade, lowers the alpha frame by
 * frame, and hides the panel. The static events tell listeners when the fade begins and when all
 * is done. `prepare` takes a clip in the same way but starts nothing.
 */
#include "ui/hud/video/video_controller.h"

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_panel.h"
#include "engine/render/texture.h"
#include "ui/core/manager/ui_manager.h"

namespace Trel {

void VideoController::describe(Engine::TypeInfo<VideoController>& type) {
    type.base<Engine::Component>()
        .field("m_panel", &VideoController::m_panel)
        .field("m_video_fade_out_duration", &VideoController::m_video_fade_out_duration)
        .field("m_video_player", &VideoController::m_video_player);
}

void VideoController::play(const Clip& clip) {
    if (!m_video_player) return;
    if (clip) m_video_player->set_clip(clip);
    if (!m_video_player->Clip()) return on_video_complete_event.raise(this);
    Ostrik::CoroutineHelper::start_coroutine(this, play_routine(), m_coroutine_play);
}

void VideoController::prepare(const Clip& clip) {
    if (!m_video_player) return;
    if (clip) m_video_player->set_clip(clip);
    m_video_player->prepare();
}

Engine::Routine VideoController::play_routine() {
    UIManager::toggle_ui_input(&Owner(), false);
    m_panel->set_alpha(1);
    m_panel->Owner().set_active(true);
    m_video_player->play();
    // A clip of 10 s with a fade of 0.1 s waits 9.9 s, so the fade runs over the clip's last
    // moments.
    co_await Ostrik::CoroutineHelper::get_yield_instruction(static_cast<float>(m_video_player->Length()) -
                                                            m_video_fade_out_duration);

    on_video_begin_fade_out_event.raise(this);
    for (float left = m_video_fade_out_duration; left > 0;) {
        co_await Engine::Wait::frame();
        left -= Engine::FrameTime::Delta();
        // The last frame can take `left` below 0, and the clamp then ends the fade at alpha 0. A
        // duration of 0 never enters the loop, so nothing is divided by it.
        m_panel->set_alpha(std::max(left / m_video_fade_out_duration, 0.0f));
    }

    m_video_player->stop();
    m_panel->Owner().set_active(false);
    if (const auto target = m_video_player->TargetTexture()) target->discard_contents();
    UIManager::toggle_ui_input(&Owner(), true);
    // First, so that a listener can play the next clip.
    m_coroutine_play = {};
    on_video_complete_event.raise(this);
}

}  // namespace Trel
