#pragma once

#include "engine/core/reflection/type.h"
#include "game/content/resources/resource_id.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "ui/core/screens/screen_base.h"

namespace Engine {
class VideoPlayer;
}

namespace Trel {

/// The brand's splash while the game gets ready for its first start.
class TutorialNewPlayer_00 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialNewPlayer_00>& type);
    static void register_tutorial();
    /// Also called by the game's choice of its first screen.
    static void unsubscribe_and_show();

    void tutorial_continue();

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_show_complete() override;
    void on_dismiss_start() override;

private:
    static void on_tutorial_heartbeat_listener();
    /// Gives the HUD back once the introduction, which keeps it hidden, is on screen.
    static void on_tutorial_show_listener(const Tutorial& tutorial);
    void on_game_playable_listener();
    void start_splash_wait();
    void on_splash_wait_complete();

    float m_splash_delay = 2.25f;
    Slot m_wait_splash;
};

/// The game's introduction, in text steps and a short film. Its end opens the choice of avatar.
class TutorialNewPlayer_01 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialNewPlayer_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    void on_text_step_click() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_dismiss_start() override;
    void on_dismiss_complete() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    /// Gives the HUD back once the choice of avatar, which keeps it hidden, is on screen.
    static void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
    void on_loop_point_listener();
    /// The film is over, or there is none to play.
    void on_video_complete();

    Engine::Ref<Engine::VideoPlayer> m_video_player;
    Trel::ResourceID m_video_resource_id;
    bool m_is_playing_video = false;
};

}  // namespace Trel
