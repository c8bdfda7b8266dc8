#pragma once

#include "game/guidance/tutorials/tutorial_interaction.h"

namespace Trel {

class PopupBase;
class ScreenBase;

/// Points at the shop's button once the shop opens and its first free crate was never taken.
class TutorialShop_00 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialShop_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_products_unlocked_listener() { unsubscribe_and_show(); }
    static void on_tutorial_heartbeat_listener() { unsubscribe_and_show(); }
    static void unsubscribe();
    void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
};

/// Points at the free crate's card until its popup opens.
class TutorialShop_01 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialShop_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    bool PullWidgetTransform() const override { return true; }

protected:
    Node get_widget_transform() override;
    void on_show_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_popup_show_listener(const Engine::Ref<PopupBase>& popup);
};

/// Points at the crate popup's free button until the popup closes.
class TutorialShop_02 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialShop_02>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_popup_dismiss_listener(const Engine::Ref<PopupBase>& popup);
};

/// A text that stays, the shop usable under it, until the shop closes.
class TutorialShop_03 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialShop_03>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    bool is_active(const Slot& routine) const override;
    /// It speaks of the shop: the choice of crate that the free crate may open as it starts is not what it speaks of.
    bool speaks_of_popup_on_top() const override { return false; }
    /// Nor of the crate's rewards, whose screen shows over the shop as it starts.
    bool is_under_another_screen() const override;

protected:
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
    void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen);
    void show_dismiss_hint();

    Slot m_wait_to_hint;
};

}  // namespace Trel
