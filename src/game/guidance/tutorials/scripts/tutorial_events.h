/*
 * Declares the three festival steps, which share no fields and are linked only through events:
 * static listeners decide when a step shows, and the overrides fill it or close it. State that
 * must outlast an instance, the number of showings, is read from and written to the save.
 */
#pragma once

#include "game/guidance/tutorials/tutorial_base.h"
#include "game/spine/worlds/world_type.h"

namespace Engine {
// Only named in references and Ref members here, so the full headers are left to the code that
// uses them.
class Animation;
class AnimationClip;
}  // namespace Engine

namespace Trel {

class ScreenBase;
class WidgetIcon;

/// Tells that festivals are open, and plays its outro before it closes.
class TutorialEventsUnlocked_00 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialEventsUnlocked_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    bool IsDismissed() const { return is_dismissed; }

protected:
    void on_dismiss_start() override;

private:
    static void on_player_rank_progress_changed_listener(WorldType world, int progress);
    static void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
    // Goes straight to the show checks, without asking CanPrestige as the other two listeners do.
    static void on_tutorial_heartbeat_listener() { unsubscribe_and_show(); }
    static void unsubscribe();
    static bool CanPrestige();

    Engine::Ref<Engine::Animation> m_animation;
    Engine::Ref<Engine::AnimationClip> m_animation_clip_outro;
    // Set by the first on_dismiss_start and not reset by this class; it tells a later call that
    // the outro has had its turn.
    bool is_dismissed = false;
};

/// Welcomes the player to a festival world, with its investor's portrait.
class TutorialFestival_00 : public TutorialBase {
public:
    static constexpr std::string_view LOCALIZATION_KEY_FORMAT = "TUTORIAL_FESTIVAL_00_{0}";

    static void describe(Engine::TypeInfo<TutorialFestival_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    Engine::AsyncHandle<> load_assets_async(const Args& args) override;

protected:
    void on_show_start() override;

private:
    static void on_world_changed_listener(WorldType world);

    Engine::Ref<WidgetIcon> m_icon_vorsk;
};

/// How a festival is played; shown at most `MAX_SHOW_COUNT` times in all.
class TutorialFestival_01 : public TutorialBase {
public:
    static constexpr int MAX_SHOW_COUNT = 3;
    // Part of the save data: under another key, the count stored so far would no longer be found.
    static constexpr std::string_view SAVE_KEY_SHOW_COUNT = "TutorialFestival_01::ShowCount";
    static constexpr std::string_view LOCALIZATION_KEY_HOW_TO_PLAY = "TUTORIAL_FESTIVAL_01_00";

    static void describe(Engine::TypeInfo<TutorialFestival_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    static int ShowCount();
    static void set_show_count(int count);

protected:
    void on_show_start() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);

    Label m_label_how_to_play;
};

}  // namespace Trel
