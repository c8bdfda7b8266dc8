#pragma once

#include "game/guidance/tutorials/tutorial_interaction.h"

namespace Trel {

/// Shown by the first tap of the map's purchase-amount toggle; the next taps end it.
class TutorialPurchaseToggleButton_00 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialPurchaseToggleButton_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    int RequiredToggles() const { return m_required_toggles; }

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_purchase_type_click_listener() { unsubscribe_and_show(); }
    void on_toggle_listener();

    int m_required_toggles = 1;
};

/// The toggle once more, with what it does.
class TutorialPurchaseToggleButton_01 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialPurchaseToggleButton_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
};

/// A text on the amounts that the toggle cycles.
class TutorialPurchaseToggleButton_02 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialPurchaseToggleButton_02>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
};

/// The toggle a last time.
class TutorialPurchaseToggleButton_03 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialPurchaseToggleButton_03>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
};

}  // namespace Trel
