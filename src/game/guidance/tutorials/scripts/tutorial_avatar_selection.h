#pragma once

#include "engine/core/reflection/type.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "ui/core/screens/screen_base.h"

namespace Trel {

class Avatar;
class ScreenBase;
class WidgetIcon;

/// Asks the new player to keep the avatar just picked; the save of the choice ends it.
class TutorialAvatarSelection_00 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialAvatarSelection_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
    static void on_avatar_selected_listener();
    static void unsubscribe();
    void on_avatar_saved_listener();
    void on_screen_dismiss_start_listener(const Engine::Ref<ScreenBase>& screen);
};

/// Presents the chosen avatar with the player's rank; its end opens the first bidding pitch.
class TutorialAvatarSelection_01 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialAvatarSelection_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    Engine::AsyncHandle<> load_assets_async(const Args& args) override;

protected:
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    /// Gives the HUD back once the screen after the first start's choice of face is on screen.
    static void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);

    Engine::Ref<WidgetIcon> m_icon_portrait;
    Label m_label_rank;
    const Avatar* m_avatar = nullptr;
};

}  // namespace Trel
