/*
 * Declares the three chained steps of the advisor upgrade tutorial and the separate Rare advisor
 * step. Each class pairs static functions, which decide when to show the step, with instance
 * overrides that run for the shown step: finding the target, setting the text, and in the chain
 * adding and removing the listener that dismisses it.
 */
#pragma once

#include "engine/async/task.h"
#include "game/economy/advisors/advisor.h"
#include "game/guidance/tutorials/tutorial_interaction.h"

namespace Trel {

// Forward declarations are enough because these types appear here only as pointers, references or
// Ref handles. Advisor needs its full header, since UpgradeInfo is nested inside it.
class BusinessSlot;
class PopupBase;
class ScreenBase;
class WidgetAdvisor;
class WidgetIcon;

/// The first advisor that can be upgraded: the advisors button.
class TutorialAdvisorCollection_00 : public TutorialInteraction {
public:
    static constexpr std::string_view ADVISOR_ID = "Advisor050";

    static void register_tutorial();
    static void unsubscribe_and_show();
    /// Found at registration; the later steps read it.
    static Trel::Advisor* Advisor() { return s_advisor; }

protected:
    Node get_widget_transform() override;
    void on_show_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);

    // The type is written Trel::Advisor because the member function Advisor hides the plain name
    // within this class.
    static inline Trel::Advisor* s_advisor = nullptr;
};

/// Its card in the collection, sorted by rarity.
class TutorialAdvisorCollection_01 : public TutorialInteraction {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void on_show_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    // Takes a token so that the work after the awaited sort can be abandoned.
    Engine::Task<> sort_and_scroll_async(Engine::CancellationToken token);
    void scroll_to_advisor();
    void on_popup_show_listener(const Engine::Ref<PopupBase>& popup);

    // Handed to wait_to_call for the scheduled scroll.
    Slot m_wait_to_scroll;
};

/// Its info popup, until an advisor is upgraded.
class TutorialAdvisorCollection_02 : public TutorialInteraction {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void on_show_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_advisor_upgrade_listener(Trel::Advisor::UpgradeInfo info);
};

/// The first Rare advisor: the business it boosts, with its output before and after.
class TutorialAdvisorRare_00 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialAdvisorRare_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void on_show_start() override;

private:
    static void subscribe(bool is_subscribed);
    static void on_advisor_level_changed_listener(Trel::Advisor& advisor);
    static void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
    static void on_business_unlock_complete_listener(BusinessSlot& slot);

    // These members are filled through describe, and on_show_start skips a widget or icon that is
    // unset.
    Engine::Ref<WidgetAdvisor> m_widget_advisor;
    std::vector<Engine::Ref<WidgetIcon>> m_icons_business, m_icons_currency_output;
    Label m_label_currency_output_before, m_label_currency_output_after;

    // Separate from the pointer of the same name in 00; null until a Rare advisor above level 0 is
    // found.
    static inline Trel::Advisor* s_advisor = nullptr;
    static inline BusinessSlot* s_business_slot = nullptr;
};

}  // namespace Trel
