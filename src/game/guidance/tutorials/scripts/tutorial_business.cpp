/*
 * Guides the player through early business slots: starting production, buying levels, and opening
 * a further slot. In each lesson the static unsubscribe_and_show checks that the map is active and
 * nothing else is in the way; while a condition fails it returns with its listeners intact, and
 * otherwise it drops them and shows or skips the lesson. The order comes from completion tests and
 * from listening for another lesson's dismissal. Several lessons keep their slot in a static
 * s_business_slot, which the shown instance uses to find its button.
 */
#include "game/guidance/tutorials/scripts/tutorial_business.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "game/analytics/qv_velmo.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_advisor_upgrade.h"
#include "game/guidance/tutorials/scripts/tutorial_intro.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/scripts/tutorial_output.h"
#include "game/guidance/tutorials/scripts/tutorial_quest.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/main/main_state.h"
#include "ui/business/screen_choose_business.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/ui_helper.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/map/column/widget_lineage_socket.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/panels/widget_map_business_locked.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

namespace {

// Does two jobs: it enables the button and returns its node. The target lookups use the node,
// while the on_wait_to_enable_input overrides call it for the enabling alone.
UIBase::Node enable_buy_button(const BusinessSlot* slot) {
    const auto panel = TutorialLookup::map_business(slot);
    return panel ? TutorialLookup::enabled_button(panel->ButtonBuy()) : nullptr;
}

/// The player holds each of the costs of its next level that is above 0.
bool can_afford_each_cost(const BusinessSlot& slot) {
    for (const CurrencyDelta* cost : {&slot.PurchaseCostCurrencyBusiness(), &slot.PurchaseCostCurrencyLineage(),
                                      &slot.PurchaseCostCurrencySoft()}) {
        // A cost of 0 is passed over without asking the currency manager. With costs of 50, 0 and
        // 200 and holdings of 60, 0 and 150, the first two pass and the third makes the answer
        // false.
        if (cost->Amount() > 0 && !CurrencyManager::has_amount(*cost)) return false;
    }
    return true;
}

}  // namespace

// TutorialBusinessProduce_00

void TutorialBusinessProduce_00::describe(Engine::TypeInfo<TutorialBusinessProduce_00>& type) {
    type.base<TutorialInteraction>();
}

void TutorialBusinessProduce_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialBusinessProduce_00>()) return;
    unsubscribe();
    // The unlock event gives a prompt start, and the heartbeat tries again for conditions that no
    // event here reports, such as the map becoming free.
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
    WidgetLineageSocket::on_business_unlock_complete_event.subscribe(&on_business_unlock_complete_listener);
}

void TutorialBusinessProduce_00::unsubscribe() {
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
    WidgetLineageSocket::on_business_unlock_complete_event.unsubscribe(&on_business_unlock_complete_listener);
}

void TutorialBusinessProduce_00::on_tutorial_heartbeat_listener() {
    unsubscribe_and_show();
}

// The slot passed in is ignored; unsubscribe_and_show looks up the first slot for itself.
void TutorialBusinessProduce_00::on_business_unlock_complete_listener(BusinessSlot&) {
    unsubscribe_and_show();
}

void TutorialBusinessProduce_00::unsubscribe_and_show() {
    // The introduction has to be complete first. Until then each trigger ends here and the
    // listeners stay.
    if (!TutorialManager::is_complete<TutorialIntro_04>() || TutorialLookup::is_busy(false) ||
        !TutorialLookup::IsMapActive())
        return;
    // Looked up anew at each attempt and kept for get_widget_transform, which runs after the
    // lesson is shown.
    s_business_slot = TutorialLookup::current_slot(BusinessSlotID::BusinessSlot00_00);
    if (!s_business_slot || s_business_slot->IsLocked() || s_business_slot->IsNew()) return;
    if (!TutorialLookup::map_business(s_business_slot)) return;
    unsubscribe();
    // Tested only once the slot is open and its panel exists, so the lesson is not written off
    // early. A business that already runs by itself has no production for the player to start.
    if (s_business_slot->IsMaturationAutomated()) return TutorialManager::skip<TutorialBusinessProduce_00>();
    TutorialManager::show<TutorialBusinessProduce_00>();
}

UIBase::Node TutorialBusinessProduce_00::get_widget_transform() {
    const auto panel = TutorialLookup::map_business(s_business_slot);
    if (!panel || panel->ButtonProduce().empty()) return nullptr;
    // Every produce button is enabled but only the first is the target: with three buttons, all
    // three can be pressed and the lesson points at the first. The test for an empty list above
    // also guards the call to front().
    for (const auto& button : panel->ButtonProduce()) TutorialLookup::enabled_button(button);
    return TutorialLookup::enabled_button(panel->ButtonProduce().front());
}

void TutorialBusinessProduce_00::add_listeners() {
    TutorialInteraction::add_listeners();
    BusinessSlot::on_economy_cycle_created_event.subscribe(
        this, &TutorialBusinessProduce_00::on_economy_cycle_created_listener);
}

void TutorialBusinessProduce_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    BusinessSlot::on_economy_cycle_created_event.unsubscribe(
        this, &TutorialBusinessProduce_00::on_economy_cycle_created_listener);
}

// A cycle started in any slot ends the lesson, as neither the slot nor the other arguments are
// looked at.
void TutorialBusinessProduce_00::on_economy_cycle_created_listener(BusinessSlot&, BusinessMaturationCycle, bool) {
    if (!IsDismissInProgress()) dismiss(UISource::Invalid);
}

// TutorialBusiness00Upgrade_00

void TutorialBusiness00Upgrade_00::describe(Engine::TypeInfo<TutorialBusiness00Upgrade_00>& type) {
    type.base<TutorialInteraction>();
}

void TutorialBusiness00Upgrade_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialBusiness00Upgrade_00>()) return;
    unsubscribe();
    // Currency changes are what can make a purchase possible. The dismissal of the production
    // lesson gives one more chance when the player can already afford it.
    Currency::on_currency_change_event.subscribe(&on_currency_change_listener);
    on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialBusiness00Upgrade_00::unsubscribe() {
    Currency::on_currency_change_event.unsubscribe(&on_currency_change_listener);
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
}

void TutorialBusiness00Upgrade_00::on_currency_change_listener(Currency&, double, std::string_view) {
    unsubscribe_and_show();
}

void TutorialBusiness00Upgrade_00::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && dynamic_cast<const TutorialBusinessProduce_00*>(tutorial.get())) unsubscribe_and_show();
}

void TutorialBusiness00Upgrade_00::unsubscribe_and_show() {
    if (!TutorialLookup::IsMapActive() || TutorialLookup::is_busy(true)) return;
    // Looked up only while the static is empty, so a slot found by a failed attempt is used again.
    // on_business_upgraded_listener empties it once the lesson has done its work.
    if (!s_business_slot) s_business_slot = TutorialLookup::current_slot(BusinessSlotID::BusinessSlot00_00);
    // With no purchase available the lesson would point at a button the player cannot use, so it
    // waits for the next currency change.
    if (!s_business_slot || s_business_slot->IsNew() || s_business_slot->get_num_purchases_available() == 0) return;
    if (!TutorialLookup::map_business(s_business_slot)) return;
    unsubscribe();
    TutorialManager::show<TutorialBusiness00Upgrade_00>();
}

UIBase::Node TutorialBusiness00Upgrade_00::get_widget_transform() {
    return enable_buy_button(s_business_slot);
}

void TutorialBusiness00Upgrade_00::on_show_start() {
    TutorialInteraction::on_show_start();
    if (s_business_slot)
        UIHelper::set_loc(LabelsTextStep(), "TUTORIAL_BUSINESS_00_UPGRADE_00", s_business_slot->DisplayName());
}

void TutorialBusiness00Upgrade_00::on_wait_to_enable_input() {
    TutorialInteraction::on_wait_to_enable_input();
    // Called for its effect, and after the base's step, so that the buy button ends up enabled
    // whatever that step did.
    enable_buy_button(s_business_slot);
}

void TutorialBusiness00Upgrade_00::add_listeners() {
    TutorialInteraction::add_listeners();
    BusinessSlot::on_business_upgraded_event.subscribe(this,
                                                       &TutorialBusiness00Upgrade_00::on_business_upgraded_listener);
}

void TutorialBusiness00Upgrade_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    BusinessSlot::on_business_upgraded_event.unsubscribe(this,
                                                         &TutorialBusiness00Upgrade_00::on_business_upgraded_listener);
}

void TutorialBusiness00Upgrade_00::on_business_upgraded_listener(BusinessSlot::UpgradeInfo) {
    // Emptied so that a later showing looks the slot up anew. The upgrade's details are ignored,
    // so an upgrade of any business ends the lesson.
    s_business_slot = nullptr;
    if (!IsDismissInProgress()) dismiss(UISource::Invalid);
    // Stands outside the test above, so the step is reported even if the lesson was already
    // closing.
    QVVelmo::track_ftue(5);
}

// TutorialBusiness00Upgrade_01

void TutorialBusiness00Upgrade_01::describe(Engine::TypeInfo<TutorialBusiness00Upgrade_01>& type) {
    type.base<TutorialBusinessSlotBase>();
}

void TutorialBusiness00Upgrade_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialBusiness00Upgrade_01>()) return;
    unsubscribe();
    on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
    // The dismissal of the quest lesson starts this one at once if it can; the heartbeat picks it
    // up later if the map was busy at that moment.
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
}

void TutorialBusiness00Upgrade_01::unsubscribe() {
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
}

void TutorialBusiness00Upgrade_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (TutorialLookup::is_dismissal_of<TutorialQuest_03>(tutorial)) unsubscribe_and_show();
}

void TutorialBusiness00Upgrade_01::on_tutorial_heartbeat_listener() {
    unsubscribe_and_show();
}

void TutorialBusiness00Upgrade_01::unsubscribe_and_show() {
    // Kept in a local and not in a static, since nothing in the shown lesson needs it here.
    const BusinessSlot* slot = TutorialLookup::current_slot(BusinessSlotID::BusinessSlot00_01);
    if (!slot || TutorialLookup::is_busy(true)) return;
    // Both are tested even when the trigger is the quest lesson's dismissal, because the heartbeat
    // calls this method at other times too.
    if (!TutorialManager::is_complete<TutorialBusiness00Upgrade_00>() ||
        !TutorialManager::is_complete<TutorialQuest_03>())
        return;
    if (!TutorialLookup::IsMapActive()) return;
    // Only a locked slot needs a panel to point at. Locked without a panel waits, locked with a
    // panel shows the lesson, and an open slot goes on to be skipped with or without one.
    if (slot->IsLocked() && !TutorialLookup::has_map_panel(slot)) return;
    unsubscribe();
    if (!slot->IsLocked()) return TutorialManager::skip<TutorialBusiness00Upgrade_01>();
    TutorialManager::show<TutorialBusiness00Upgrade_01>();
}

void TutorialBusiness00Upgrade_01::on_show_start() {
    TutorialBusinessSlotBase::on_show_start();
    // The text names the first business, although the checks above are about the slot after it.
    // Without that business the template's text stays.
    if (const BusinessSlot* first = TutorialLookup::current_slot(BusinessSlotID::BusinessSlot00_00))
        UIHelper::set_loc(LabelsTextStep(), "TUTORIAL_BUSINESS_00_UPGRADE_01", first->DisplayName());
}

// TutorialBusiness01Upgrade_00

void TutorialBusiness01Upgrade_00::describe(Engine::TypeInfo<TutorialBusiness01Upgrade_00>& type) {
    type.base<TutorialBusinessSlotBase>();
}

void TutorialBusiness01Upgrade_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialBusiness01Upgrade_00>()) return;
    // Saves from before the minimum version have the lesson marked as skipped, and no listener is
    // added for them.
    if (MainState::SaveSystemDataAppVersion() < MIN_VERSION)
        return TutorialManager::skip<TutorialBusiness01Upgrade_00>();
    unsubscribe();
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
    WidgetLineageSocket::on_business_unlock_complete_event.subscribe(&on_business_unlock_complete_listener);
}

void TutorialBusiness01Upgrade_00::unsubscribe() {
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
    WidgetLineageSocket::on_business_unlock_complete_event.unsubscribe(&on_business_unlock_complete_listener);
}

void TutorialBusiness01Upgrade_00::on_tutorial_heartbeat_listener() {
    unsubscribe_and_show();
}

void TutorialBusiness01Upgrade_00::on_business_unlock_complete_listener(BusinessSlot&) {
    unsubscribe_and_show();
}

void TutorialBusiness01Upgrade_00::unsubscribe_and_show() {
    // Waits for the output lesson to be complete, so this one cannot cut in ahead of it.
    if (!TutorialManager::is_complete<TutorialOutput_02>() || TutorialLookup::is_busy(true) ||
        !TutorialLookup::IsMapActive())
        return;
    s_business_slot = TutorialLookup::current_slot(BUSINESS_SLOT);
    if (!s_business_slot || s_business_slot->IsLocked() || s_business_slot->IsNew()) return;
    // Asks for each cost by itself and not for the number of purchases available, as the first
    // business's lesson does. The panel is needed too, since it holds the button to point at.
    if (!can_afford_each_cost(*s_business_slot) || !TutorialLookup::map_business(s_business_slot)) return;
    unsubscribe();
    TutorialManager::show<TutorialBusiness01Upgrade_00>();
}

UIBase::Node TutorialBusiness01Upgrade_00::get_widget_transform(const Node& panel) {
    // The panel is handed in here and not looked up. A panel of another kind has no
    // WidgetMapBusiness, and the lesson then gets no target.
    const auto business = panel ? panel->get_component<WidgetMapBusiness>() : nullptr;
    return business ? TutorialLookup::enabled_button(business->ButtonBuy()) : nullptr;
}

void TutorialBusiness01Upgrade_00::on_show_start() {
    TutorialBusinessSlotBase::on_show_start();
    // Done as the lesson starts and not in the checks, so attempts that fail do not move the
    // player's map.
    if (const auto map = ScreenManager::get<ScreenMap>()) map->scroll_to_bottom(false);
}

void TutorialBusiness01Upgrade_00::on_wait_to_enable_input() {
    TutorialBusinessSlotBase::on_wait_to_enable_input();
    // Finds the panel through the cached slot, as this method is not handed one the way
    // get_widget_transform is.
    enable_buy_button(s_business_slot);
}

void TutorialBusiness01Upgrade_00::add_listeners() {
    TutorialBusinessSlotBase::add_listeners();
    BusinessSlot::on_business_upgraded_event.subscribe(this,
                                                       &TutorialBusiness01Upgrade_00::on_business_upgraded_listener);
}

void TutorialBusiness01Upgrade_00::remove_listeners() {
    TutorialBusinessSlotBase::remove_listeners();
    BusinessSlot::on_business_upgraded_event.unsubscribe(this,
                                                         &TutorialBusiness01Upgrade_00::on_business_upgraded_listener);
}

void TutorialBusiness01Upgrade_00::on_business_upgraded_listener(BusinessSlot::UpgradeInfo) {
    // The next showing takes its slot from the lookup again; unsubscribe_and_show overwrites this
    // static at each attempt in any case.
    s_business_slot = nullptr;
    if (!IsDismissInProgress()) dismiss(UISource::Invalid);
}

// TutorialBusinessUnlock_00

void TutorialBusinessUnlock_00::describe(Engine::TypeInfo<TutorialBusinessUnlock_00>& type) {
    type.base<TutorialBusinessSlotBase>();
}

void TutorialBusinessUnlock_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialBusinessUnlock_00>()) return;
    unsubscribe();
    // Listens to every currency, and the test of the requirement sorts out the changes that
    // matter.
    Currency::on_currency_change_event.subscribe(&on_currency_change_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
}

void TutorialBusinessUnlock_00::unsubscribe() {
    Currency::on_currency_change_event.unsubscribe(&on_currency_change_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
}

void TutorialBusinessUnlock_00::on_currency_change_listener(Currency&, double, std::string_view) {
    unsubscribe_and_show();
}

void TutorialBusinessUnlock_00::on_tutorial_heartbeat_listener() {
    unsubscribe_and_show();
}

void TutorialBusinessUnlock_00::unsubscribe_and_show() {
    // Read once, as soon as the slot can be found, and before the tests for a busy or inactive
    // map, so the amounts are known even after an attempt that ends there. While s_cost is not
    // valid the next attempt tries again.
    if (!s_cost.IsValid()) {
        if (const BusinessSlot* slot = TutorialLookup::current_slot(BusinessSlotID::BusinessSlot00_01)) {
            s_unlock_requirement = slot->UnlockRequirement();
            s_cost = slot->UnlockCost();
        }
    }
    if (TutorialLookup::is_busy(true) || !TutorialLookup::IsMapActive()) return;
    // The requirement decides when the lesson may start, while the cost is what the unlock takes;
    // the two are tested separately.
    if (!CurrencyManager::has_amount(s_unlock_requirement)) return;
    const BusinessSlot* slot = TutorialLookup::current_slot(BusinessSlotID::BusinessSlot00_01);
    // A locked slot has to have its panel on the map, while an open one passes without it and is
    // skipped below.
    if (!slot || (slot->IsLocked() && !TutorialLookup::has_map_panel(slot))) return;
    unsubscribe();
    if (!slot->IsLocked()) return TutorialManager::skip<TutorialBusinessUnlock_00>();
    // Makes sure the player can pay for the unlock being taught. The whole cost is added and not
    // the difference: with a cost of 40 and 30 held, the player ends with 70. The listeners have
    // to be gone by now, because the grant is itself a currency change and would call back into
    // this method.
    if (!CurrencyManager::has_amount(s_cost)) CurrencyManager::add_amount(s_cost);
    TutorialManager::show<TutorialBusinessUnlock_00>();
}

UIBase::Node TutorialBusinessUnlock_00::get_widget_transform(const Node& panel) {
    // Only the panel that offers a new business has this component; with another panel, or none,
    // there is no target.
    const auto venture = panel ? panel->get_component<WidgetMapNewBusinessVenture>() : nullptr;
    return venture ? venture->TransformInteraction() : nullptr;
}

void TutorialBusinessUnlock_00::add_listeners() {
    TutorialBusinessSlotBase::add_listeners();
    // The two events come one after the other: the request for the choice screen hides the lesson,
    // and the screen's show ends it.
    ScreenBase::on_screen_show_event.subscribe(this, &TutorialBusinessUnlock_00::on_screen_show_listener);
    ScreenManager::on_screen_request_event.subscribe(this, &TutorialBusinessUnlock_00::on_screen_request_listener);
}

void TutorialBusinessUnlock_00::remove_listeners() {
    TutorialBusinessSlotBase::remove_listeners();
    ScreenBase::on_screen_show_event.unsubscribe(this, &TutorialBusinessUnlock_00::on_screen_show_listener);
    ScreenManager::on_screen_request_event.unsubscribe(this, &TutorialBusinessUnlock_00::on_screen_request_listener);
}

void TutorialBusinessUnlock_00::on_screen_request_listener(const ScreenID& screen_id, const Engine::Args&) {
    // The choice comes in over the map: until it shows, and ends the step, the ring and its arrow would stand over
    // the empty frame of a screen still coming in, and so the step goes out of sight at once.
    if (screen_id == ScreenID::from_name("ScreenChooseBusiness") && !IsTombstoned() && !IsDismissInProgress())
        tombstone();
}

void TutorialBusinessUnlock_00::on_screen_show_listener(const ScreenBase::Screen& screen) {
    // Acts on a lesson that the request has already hidden too, since hiding does not complete it.
    // Other screens are ignored.
    if (screen.as<ScreenChooseBusiness>() && !IsDismissInProgress()) dismiss(UISource::Invalid);
}

// TutorialBusinessUpgradeFast_00

void TutorialBusinessUpgradeFast_00::describe(Engine::TypeInfo<TutorialBusinessUpgradeFast_00>& type) {
    type.base<TutorialInteraction>();
}

void TutorialBusinessUpgradeFast_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialBusinessUpgradeFast_00>()) return;
    // Removing first keeps a repeated registration from adding the listener twice.
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialBusinessUpgradeFast_00::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    // The sole trigger is the end of the automation lesson, so neither the heartbeat nor a
    // currency change starts this one.
    if (TutorialLookup::is_dismissal_of<TutorialAdvisorUpgradeAuto_01>(tutorial)) unsubscribe_and_show();
}

void TutorialBusinessUpgradeFast_00::unsubscribe_and_show() {
    if (!TutorialLookup::IsMapActive() || TutorialLookup::is_busy(true)) return;
    if (!s_business_slot) s_business_slot = TutorialLookup::current_slot(BusinessSlotID::BusinessSlot00_00);
    // The slot has to be past its new state and have at least one purchase available. The listener
    // is dropped only after this test has passed.
    if (!s_business_slot || s_business_slot->IsNew() || s_business_slot->get_num_purchases_available() == 0) return;
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialBusinessUpgradeFast_00>();
}

UIBase::Node TutorialBusinessUpgradeFast_00::get_widget_transform() {
    return enable_buy_button(s_business_slot);
}

void TutorialBusinessUpgradeFast_00::on_wait_to_enable_input() {
    TutorialInteraction::on_wait_to_enable_input();
    // Enables the button again once the base has dealt with input; the returned node is not needed
    // here.
    enable_buy_button(s_business_slot);
}

void TutorialBusinessUpgradeFast_00::add_listeners() {
    TutorialInteraction::add_listeners();
    // A milestone ends the lesson and a single purchase does not, so the lesson stays while the
    // player buys several levels on the way to it.
    BusinessSlot::on_business_milestone_changed_event.subscribe(
        this, &TutorialBusinessUpgradeFast_00::on_business_milestone_changed_listener);
}

void TutorialBusinessUpgradeFast_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    BusinessSlot::on_business_milestone_changed_event.unsubscribe(
        this, &TutorialBusinessUpgradeFast_00::on_business_milestone_changed_listener);
}

void TutorialBusinessUpgradeFast_00::on_business_milestone_changed_listener(BusinessSlot&, double amount) {
    // A change with an amount of 0 or below leaves the lesson up, as does one that arrives while
    // it is already closing.
    if (amount > 0 && !IsDismissInProgress()) dismiss(UISource::Invalid);
}

}  // namespace Trel
