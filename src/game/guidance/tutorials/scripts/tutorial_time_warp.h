/*
 * Declares two pairs of tutorial steps that take the player from the shop's button to a time
 * warp's card. The static methods register a step and try to show it, so they work before an
 * instance exists; the overrides and the remaining listeners belong to the step being shown. A
 * pair is linked by the dismissal of its first step, which the second listens for.
 */
#pragma once

#include <optional>

#include "game/guidance/tutorials/tutorial_interaction.h"
#include "game/shop/prices/product_price.h"

namespace Trel {

class PopupBase;
class ScreenBase;
class WidgetProductTimeWarp;

/// Gives the first time warp and points at the shop's button.
class TutorialTimeWarpFree_00 : public TutorialInteraction {
public:
    // Shared by both steps of the pair: step 00 gives this currency and step 01 searches for the
    // card offering it, so the two must go on using the same name.
    static constexpr std::string_view TIME_WARP_CURRENCY_TYPE = "CurrencyTimeWarp0001";

    static void describe(Engine::TypeInfo<TutorialTimeWarpFree_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void on_show_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    // Both events lead to the same attempt, so it does not matter which of them comes first.
    static void on_products_unlocked_listener() { unsubscribe_and_show(); }
    static void on_tutorial_heartbeat_listener() { unsubscribe_and_show(); }
    static void unsubscribe();
    void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
};

/// Points at the given warp's card, which uses it for free.
class TutorialTimeWarpFree_01 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialTimeWarpFree_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    bool PullWidgetTransform() const override { return true; }

protected:
    Node get_widget_transform() override;
    void on_show_start() override;
    void on_dismiss_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    // Neither the currency nor the price is looked at: the use of a warp is enough to end the
    // step.
    void on_time_warp_used_listener(CurrencyType, std::optional<ProductPrice>) { dismiss(Source::Invalid); }

    // Set in on_show_start and null if the shop has no matching card; the code that uses it checks
    // for that.
    Engine::Ref<WidgetProductTimeWarp> m_widget;
};

/// Points at the shop's button whenever a time warp is held.
class TutorialTimeWarpInventory_00 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialTimeWarpInventory_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_products_unlocked_listener() { unsubscribe_and_show(); }
    // Gives the step its retries: an attempt that finds no held warp is simply repeated on a later
    // heartbeat.
    static void on_tutorial_heartbeat_listener() { unsubscribe_and_show(); }
    static void unsubscribe();
    void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
};

/// Points at the card of a held warp until its use is to be confirmed.
class TutorialTimeWarpInventory_01 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialTimeWarpInventory_01>& type);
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

    // The first held warp's card as found when the step started. It is not looked up again if the
    // amounts held change while the step is up.
    Engine::Ref<WidgetProductTimeWarp> m_widget;
};

}  // namespace Trel
