/*
 * Finds the slots, panels and buttons that tutorial scripts point at, and tells them whether the
 * UI is free for a lesson. Nothing is cached: each call goes afresh through the screen manager,
 * the HUD or a business manager, and a missing link yields null, false or an empty string for the
 * script to test. A few helpers also act, turning buttons on or renewing a subscription to
 * dismissals.
 */
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"

#include "engine/kit/controls/kit_button.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/helpers/scene_object_helper.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/hud/bars/hud_bottom.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/screen/screen_map.h"
#include "ui/map/tabs/widget_lineage_tab_bar.h"

namespace Trel {

namespace {

using Node = TutorialLookup::Node;

// The three bottom bar lookups rest on this cast: a bar that is not a HUDBottom gives null, and so
// no button.
Engine::Ref<HUDBottom> hud_bottom() {
    const auto bottom = HUD::Bottom();
    return bottom ? bottom.as<HUDBottom>() : nullptr;
}

}  // namespace

bool TutorialLookup::IsMapActive() {
    return ScreenManager::is_active<ScreenMap>();
}

// The flag reaches only the UI test; an active or pending tutorial counts as busy whatever its
// value.
bool TutorialLookup::is_busy(bool include_input) {
    return TutorialManager::is_ui_busy(include_input) || TutorialManager::is_any_active_or_pending();
}

// The map can exist without being the active screen, so both are tested before its idle state is
// asked for.
bool TutorialLookup::IsMapIdle() {
    const auto map = ScreenManager::get<ScreenMap>();
    return map && IsMapActive() && map->IsIdle();
}

Engine::Ref<WidgetLineageTabBar> TutorialLookup::TabBar() {
    const auto map = ScreenManager::get<ScreenMap>();
    return map ? map->WidgetLineageTabBar() : nullptr;
}

Node TutorialLookup::hud_button_profit_boost() {
    const auto bottom = hud_bottom();
    return bottom ? TutorialLookup::owner_of(bottom->WidgetButtonProfitBoost()) : nullptr;
}

Node TutorialLookup::hud_button_shop() {
    const auto bottom = hud_bottom();
    return bottom ? TutorialLookup::owner_of(bottom->WidgetButtonShop()) : nullptr;
}

Node TutorialLookup::hud_button_trade() {
    const auto bottom = hud_bottom();
    return bottom ? TutorialLookup::owner_of(bottom->WidgetButtonTrade()) : nullptr;
}

void TutorialLookup::follow_dismissals(void (*listener)(const Engine::Ref<TutorialBase>&)) {
    // Removing the listener before adding it is what keeps a repeated registration from running it
    // twice for one dismissal.
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(listener);
    TutorialBase::on_tutorial_dismiss_event.subscribe(listener);
}

void TutorialLookup::enable_buttons(const Node& object, bool include_inactive) {
    SceneObjectHelper::set_enabled<Engine::KitButton>(object, true, include_inactive);
}

// Inactive buttons are included so that a look that is hidden now is already enabled when it
// appears.
Node TutorialLookup::enabled_button(const Engine::Ref<WidgetButton>& button) {
    const Node owner = owner_of(button);
    if (owner) enable_buttons(owner, true);
    return owner;
}

TutorialLookup::Node TutorialLookup::whole_button(const Node& look) {
    if (!look) return nullptr;
    const Node button = look->Parent();
    // Only the direct parent is considered, and it is taken only if it has a child named
    // "Content". Otherwise, or without a parent, the look itself is the target.
    return button && button->find_child("Content") ? button : look;
}

// Stays with the main world wherever the player is, while current_slot follows the world being
// played; the same id can therefore give different slots.
BusinessSlot* TutorialLookup::main_slot(BusinessSlotID slot_id) {
    const auto& manager = BusinessManager::WorldSpecificMain();
    return manager ? manager->get_slot(slot_id) : nullptr;
}

BusinessSlot* TutorialLookup::current_slot(BusinessSlotID slot_id) {
    const auto& manager = BusinessManager::CurrentWorldSpecific();
    return manager ? manager->get_slot(slot_id) : nullptr;
}

Engine::Ref<WidgetMapBusiness> TutorialLookup::map_business(const BusinessSlot* slot) {
    const auto map = ScreenManager::get<ScreenMap>();
    if (!map || !slot) return nullptr;
    // The cast drops a panel of another kind, such as that of a locked slot; has_map_panel makes
    // the same lookup without it and so accepts both.
    return map->get_widget_map_business(slot).as<WidgetMapBusiness>();
}

bool TutorialLookup::has_map_panel(const BusinessSlot* slot) {
    const auto map = ScreenManager::get<ScreenMap>();
    return map && slot && map->get_widget_map_business(slot);
}

bool TutorialLookup::is_open(const BusinessSlot* slot) {
    return slot && !slot->IsLocked() && !slot->IsNew();
}

// Reads the current world's slot, unlike main_slot_advisor below.
std::string TutorialLookup::slot_name(BusinessSlotID slot_id) {
    const BusinessSlot* slot = current_slot(slot_id);
    return slot ? slot->DisplayName() : std::string();
}

// Null means either that the slot is missing or that it has no advisor; callers cannot tell the
// two apart.
Advisor* TutorialLookup::main_slot_advisor(BusinessSlotID slot_id) {
    const BusinessSlot* slot = main_slot(slot_id);
    return slot ? slot->BusinessAdvisor() : nullptr;
}

}  // namespace Trel
