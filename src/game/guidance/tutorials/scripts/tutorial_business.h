/*
 * Guides the player through producing with, levelling up and unlocking the first two businesses on
 * the map, in six steps. Each step has a static half, which waits for its moment when no instance
 * need exist yet, and an instance half, which can choose the widget to point at and listen while
 * the step is shown. Static fields are within reach of both halves. Steps built on the slot base
 * name their lot through get_slot_id; the others work from a slot pointer of their own.
 */
#pragma once

#include "engine/core/reflection/type.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_delta.h"
#include "game/guidance/tutorials/tutorial_interaction.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_id.h"

namespace Trel {

// Used here only by reference, so a forward declaration is enough. CurrencyDelta is held by value
// further down and needs its full header.
class Currency;

/// The first business's produce button, once the business stands on the map.
class TutorialBusinessProduce_00 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialBusinessProduce_00>& type);
    static void register_tutorial();
    // Static because no instance of the step need exist when it is called.
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void unsubscribe();
    static void on_tutorial_heartbeat_listener();
    static void on_business_unlock_complete_listener(BusinessSlot& slot);
    // Not static, unlike the two listeners above: it can only be subscribed for an existing step,
    // and that subscription has to end before the step is destroyed.
    void on_economy_cycle_created_listener(BusinessSlot& slot, BusinessMaturationCycle cycle, bool is_automated);

    // One pointer for the whole class, so static listeners and the shown step see the same slot.
    // It starts null and, being raw, does not keep the slot alive.
    static inline BusinessSlot* s_business_slot = nullptr;
};

/// Buying a level of the first business, as soon as the player can afford one.
class TutorialBusiness00Upgrade_00 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialBusiness00Upgrade_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_wait_to_enable_input() override;

private:
    static void unsubscribe();
    // The source text is only a view; copy it if it has to outlive the call.
    static void on_currency_change_listener(Currency& currency, double delta, std::string_view source);
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_business_upgraded_listener(BusinessSlot::UpgradeInfo info);

    // Separate from the field of the same name in the class above: setting one leaves the other as
    // it was.
    static inline BusinessSlot* s_business_slot = nullptr;
};

/// The still locked second lot, after the first quests: keep buying levels to get there.
class TutorialBusiness00Upgrade_01 : public TutorialBusinessSlotBase {
public:
    static void describe(Engine::TypeInfo<TutorialBusiness00Upgrade_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    BusinessSlotID get_slot_id() override { return BusinessSlotID::BusinessSlot00_01; }
    void on_show_start() override;

private:
    static void unsubscribe();
    // Both listeners of this step are static, so it has no add_listeners and remove_listeners pair
    // of its own to keep in balance.
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    static void on_tutorial_heartbeat_listener();
};

/// Buying a level of the second business, after the lesson on output.
class TutorialBusiness01Upgrade_00 : public TutorialBusinessSlotBase {
public:
    // get_slot_id returns this constant, so changing it moves the step to another lot. Static code
    // can read it too, which the virtual getter does not allow without an instance.
    static constexpr BusinessSlotID BUSINESS_SLOT = BusinessSlotID::BusinessSlot00_01;
    static constexpr float MIN_VERSION = 1.0f;

    static void describe(Engine::TypeInfo<TutorialBusiness01Upgrade_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    BusinessSlotID get_slot_id() override { return BUSINESS_SLOT; }
    // Slot steps are handed the panel, while steps directly on TutorialInteraction take no
    // argument. The override keyword makes the compiler reject the wrong form.
    Node get_widget_transform(const Node& panel) override;
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_wait_to_enable_input() override;

private:
    static void unsubscribe();
    static void on_tutorial_heartbeat_listener();
    static void on_business_unlock_complete_listener(BusinessSlot& slot);
    void on_business_upgraded_listener(BusinessSlot::UpgradeInfo info);

    static inline BusinessSlot* s_business_slot = nullptr;
};

/// Unlocking the second lot once the player holds what it asks; the cost itself is given when it lacks.
class TutorialBusinessUnlock_00 : public TutorialBusinessSlotBase {
public:
    static void describe(Engine::TypeInfo<TutorialBusinessUnlock_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    BusinessSlotID get_slot_id() override { return BusinessSlotID::BusinessSlot00_01; }
    Node get_widget_transform(const Node& panel) override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void unsubscribe();
    static void on_currency_change_listener(Currency& currency, double delta, std::string_view source);
    static void on_tutorial_heartbeat_listener();
    void on_screen_request_listener(const ScreenID& screen_id, const Engine::Args& args);
    void on_screen_show_listener(const ScreenBase::Screen& screen);

    // Both are held by value and shared by the class, so they stay default constructed until
    // static code fills them, and keep their values from one showing to the next.
    static inline CurrencyDelta s_cost, s_unlock_requirement;
};

/// The first business's buy button again, after the automatic advisor, until the next milestone.
class TutorialBusinessUpgradeFast_00 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialBusinessUpgradeFast_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;
    void on_wait_to_enable_input() override;

private:
    // The only static listener here, so there is no separate unsubscribe to keep in step with it.
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_business_milestone_changed_listener(BusinessSlot& slot, double amount);

    static inline BusinessSlot* s_business_slot = nullptr;
};

}  // namespace Trel
