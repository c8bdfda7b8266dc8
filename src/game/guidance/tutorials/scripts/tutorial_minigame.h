#pragma once

#include "game/content/resources/resource_id.h"
#include "game/economy/currencies/currency_delta.h"
#include "game/guidance/tutorials/scripts/tutorial_show_retry.h"
#include "game/guidance/tutorials/tutorial_interaction.h"

namespace Engine {
class VideoPlayer;
}

namespace Trel {

class PopupBase;
class ScreenBase;
class VideoController;
class WidgetIcon;

/// The rules of the bidding, which holds until they are read.
class TutorialMiniGame_00 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialMiniGame_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    void on_dismiss_start() override;

private:
    static void on_pitch_banter_finished_listener();
    static void on_retry_listener();
    static void unsubscribe();

    /// The banter has ended, and the rules wait for the tutorials to be free.
    static inline bool s_is_banter_finished = false;
};

/// A short film when the player leaves the first pitch; then the map becomes home.
class TutorialMiniGame_01 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialMiniGame_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_show_complete() override;
    void on_dismiss_start() override;
    void on_dismiss_complete() override;

private:
    static void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen);
    void on_loop_point_listener() { dismiss(Source::Invalid); }

    Engine::Ref<Engine::VideoPlayer> m_video_player;
    Trel::ResourceID m_video_resource_id;
};

/// Presents the first lineage's starting money on the map.
class TutorialMiniGame_02 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialMiniGame_02>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    const CurrencyDelta& RewardDelta() const { return m_currency_delta; }

protected:
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    static void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
    static void on_retry_listener();
    static void unsubscribe();
    Engine::Task<> load_icon_async(CurrencyType currency);

    /// The map was shown while the step could not be; it is tried again until it shows.
    static inline bool s_is_map_shown = false;

    Node m_flyoff_origin;
    Engine::Ref<WidgetIcon> m_icon_currency;
    Label m_label_currency;
    CurrencyDelta m_currency_delta;
};

/// Points at the minigame's button on the map once the minigame opens.
class TutorialMiniGameButton_00 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialMiniGameButton_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen);
    static void on_tutorial_heartbeat_listener() { unsubscribe_and_show(); }
    static void unsubscribe();
    void on_popup_show_listener(const Engine::Ref<PopupBase>& popup);
};

/// Opens the minigame's popup and explains it.
class TutorialPopupMiniGame_00 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialPopupMiniGame_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

private:
    using ShowRetry = TutorialShowRetry<&TutorialPopupMiniGame_00::unsubscribe_and_show>;

    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);

    /// The step at the pitch button has ended: the popup is to open once the map is the active screen.
    static inline bool s_is_due = false;
};

/// The popup's prizes.
class TutorialPopupMiniGame_01 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialPopupMiniGame_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
};

/// A film that loops a few times, the brand's clip, and then the current pitch.
class TutorialPopupMiniGame_02 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialPopupMiniGame_02>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    int Loops() const { return m_loops; }
    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_dismiss_start() override;
    void on_dismiss_complete() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    Engine::Routine video_routine();
    void on_loop_point_listener();
    void on_video_complete_listener(const Engine::Ref<VideoController>&) { dismiss(Source::Invalid); }
    void continue_after_video();

    Engine::Ref<Engine::VideoPlayer> m_video_player;
    Trel::ResourceID m_video_resource_id;
    int m_loops = 0;
    bool m_is_continued = false;
    Slot m_coroutine_video;
};

}  // namespace Trel
