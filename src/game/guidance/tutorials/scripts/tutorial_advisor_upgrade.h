#pragma once

#include <string>

#include "game/guidance/tutorials/tutorial_interaction.h"

namespace Trel {

class BusinessSlot;
class Currency;
class PopupBase;
class WidgetMapBusiness;

/// After a business opens or a rank-up: a text about advisors that run businesses by themselves.
class TutorialAdvisorUpgradeAuto_00 : public TutorialBase {
public:
    static constexpr float MIN_VERSION = 0.14f;

    static void register_tutorial();
    static void unsubscribe_and_show();

private:
    static void subscribe(bool is_subscribed);
    static void on_business_unlocked_listener(BusinessSlot& slot);
    static void on_welcome_to_lineage_finished_listener(std::string error);
    static void on_snap_to_bottom_listener();

    static inline bool s_listens_to_welcome = false;
};

/// The first business, with its advisor's perk.
class TutorialAdvisorUpgradeAuto_01 : public TutorialInteraction {
public:
    static constexpr float MIN_VERSION = 0.14f;

    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void on_show_start() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
};

/// The first business's advisor can be upgraded: its info button.
class TutorialAdvisorUpgradeManual_00 : public TutorialInteraction {
public:
    static constexpr float MIN_VERSION = 0.14f;

    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void on_wait_to_enable_input() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void subscribe(bool is_subscribed);
    static void on_currency_change_listener(Currency& currency, double delta, std::string_view source);
    void on_popup_show_listener(const Engine::Ref<PopupBase>& popup);

    static inline BusinessSlot* s_business_slot = nullptr;
    static inline Engine::Ref<WidgetMapBusiness> s_widget_map_business;
};

/// The advisor popup's upgrade button.
class TutorialAdvisorUpgradeManual_01 : public TutorialInteraction {
public:
    static constexpr float MIN_VERSION = 0.14f;

    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void on_show_start() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
};

/// A text that stays until the advisor popup closes; the popup stays usable.
class TutorialAdvisorUpgradeManual_02 : public TutorialBase {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_popup_show_listener(const Engine::Ref<PopupBase>& popup);
    void on_popup_dismiss_listener(const Engine::Ref<PopupBase>& popup);
    void show_dismiss_hint();
    /// Keeps the text box in its place of a larger window on a small window too, or lets it take its small place.
    void hold_box_as_written(bool is_held);

    Slot m_wait_to_hint;
};

}  // namespace Trel
