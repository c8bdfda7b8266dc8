/*
 * Leads the player from the map to the free crate in the shop and stays until the shop closes.
 * Step 00 waits on static listeners until the main world's shop can be opened from the map, and
 * either starts the chain or settles all four steps at once. Each later step follows the dismissal
 * of the one before it. A shown step ends when the screen or popup it is waiting for appears or
 * leaves, and that dismissal carries control onward.
 */
#include "game/guidance/tutorials/scripts/tutorial_shop.h"

#include "engine/core/reflection/type_info.h"
#include "game/guidance/hints/hint_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/shop/crates/product_crate.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/crates/popup_crate_info.h"
#include "ui/rewards/screen_rewards.h"
#include "ui/shop/cards/widget_product_crate.h"
#include "ui/shop/screen/screen_shop.h"

namespace Trel {

namespace {

using Node = UIBase::Node;

// An empty reference gives false, so listeners can pass on whatever the event hands them.
bool is_shop(const Engine::Ref<ScreenBase>& screen) {
    return screen && screen.as<ScreenShop>();
}

bool is_crate_info(const Engine::Ref<PopupBase>& popup) {
    return popup && popup.as<PopupCrateInfo>();
}

}  // namespace

// Step 00: the shop's button

void TutorialShop_00::describe(Engine::TypeInfo<TutorialShop_00>& type) {
    type.base<TutorialInteraction>();
}

void TutorialShop_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialShop_00, TutorialShop_02>()) return;
    // Dropping both first keeps a single subscription of each if registration runs again.
    unsubscribe();
    ProductManager::on_products_unlocked_event.subscribe(&on_products_unlocked_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
}

void TutorialShop_00::unsubscribe() {
    ProductManager::on_products_unlocked_event.unsubscribe(&on_products_unlocked_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
}

void TutorialShop_00::unsubscribe_and_show() {
    // A check that fails returns with both subscriptions still in place, so a shop that is still
    // locked, or a map that is not active yet, is looked at again on a later event.
    if (!WorldManager::IsCurrentWorldMain()) return;
    const auto& shop = ProductManager::CurrentWorldSpecific();
    if (!shop || !shop->IsUnlocked()) return;
    if (TutorialLookup::is_busy(true) || !TutorialLookup::IsMapActive()) return;
    if (!TutorialLookup::is_shown(TutorialLookup::hud_button_shop())) return;
    unsubscribe();
    const auto& crate = shop->FreeCrate();
    // Index 0 shows the step. Index 1 or higher, or no free crate at all, falls through to the
    // skips.
    if (crate && crate->FreeCrateFTUEIndex() < 1) return TutorialManager::show<TutorialShop_00>();
    // Steps 01 to 03 each follow the dismissal of the step before, so all four are settled
    // together instead of leaving the later ones waiting.
    TutorialManager::skip<TutorialShop_00>();
    TutorialManager::skip<TutorialShop_01>();
    TutorialManager::skip<TutorialShop_02>();
    TutorialManager::skip<TutorialShop_03>();
}

Node TutorialShop_00::get_widget_transform() {
    return TutorialLookup::hud_button_shop();
}

void TutorialShop_00::add_listeners() {
    TutorialInteraction::add_listeners();
    ScreenBase::on_screen_show_event.subscribe(this, &TutorialShop_00::on_screen_show_listener);
}

void TutorialShop_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    ScreenBase::on_screen_show_event.unsubscribe(this, &TutorialShop_00::on_screen_show_listener);
}

// The step ends when the shop appears, however it was opened; other screens are ignored.
void TutorialShop_00::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (is_shop(screen)) dismiss(Source::Invalid);
}

// Step 01: the free crate's card

void TutorialShop_01::describe(Engine::TypeInfo<TutorialShop_01>& type) {
    type.base<TutorialInteraction>();
}

void TutorialShop_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialShop_01, TutorialShop_02>()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

void TutorialShop_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    // Dismissals of other tutorials arrive here too, so the type test picks out the one step that
    // this one follows.
    if (tutorial && tutorial.as<TutorialShop_00>()) unsubscribe_and_show();
}

void TutorialShop_01::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialShop_01>();
}

void TutorialShop_01::on_show_start() {
    TutorialInteraction::on_show_start();
    // Starts bringing the card into view. The shop is tested because it may have closed since step
    // 00 was dismissed.
    if (const auto shop = ScreenManager::get<ScreenShop>())
        shop->scroll_to(ScreenShop::Card(shop->WidgetProductCrateFree()));
}

Node TutorialShop_01::get_widget_transform() {
    const auto shop = ScreenManager::get<ScreenShop>();
    const auto card = shop ? shop->WidgetProductCrateFree() : nullptr;
    if (!card) return nullptr;
    // The snap comes before the node is handed over, so that the card is pointed at in its place
    // and not in mid-scroll. Asking for the node therefore has side effects: it moves the shop's
    // view and enables the card's buttons.
    shop->snap_to(ScreenShop::Card(card));
    TutorialLookup::enable_buttons(&card->Owner());
    return &card->Owner();
}

void TutorialShop_01::add_listeners() {
    TutorialInteraction::add_listeners();
    PopupBase::on_popup_show_event.subscribe(this, &TutorialShop_01::on_popup_show_listener);
}

void TutorialShop_01::remove_listeners() {
    TutorialInteraction::remove_listeners();
    PopupBase::on_popup_show_event.unsubscribe(this, &TutorialShop_01::on_popup_show_listener);
}

// Only the crate popup counts. Its opening ends this step, and step 02 then takes its button from
// that same popup.
void TutorialShop_01::on_popup_show_listener(const Engine::Ref<PopupBase>& popup) {
    if (is_crate_info(popup)) dismiss(Source::Invalid);
}

// Step 02: the crate popup's free button

void TutorialShop_02::describe(Engine::TypeInfo<TutorialShop_02>& type) {
    type.base<TutorialInteraction>();
}

void TutorialShop_02::register_tutorial() {
    if (TutorialManager::is_complete<TutorialShop_02>()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

void TutorialShop_02::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && tutorial.as<TutorialShop_01>()) unsubscribe_and_show();
}

void TutorialShop_02::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialShop_02>();
}

Node TutorialShop_02::get_widget_transform() {
    const auto popup = PopupManager::get<PopupCrateInfo>();
    const Node button = popup ? popup->ButtonFreeCrate() : nullptr;
    // As with the card in step 01, asking for the node also enables it. Without the popup the
    // button is null, and the caller gets that null back.
    TutorialLookup::enable_buttons(button, true);
    return button;
}

void TutorialShop_02::add_listeners() {
    TutorialInteraction::add_listeners();
    PopupBase::on_popup_dismiss_event.subscribe(this, &TutorialShop_02::on_popup_dismiss_listener);
}

void TutorialShop_02::remove_listeners() {
    TutorialInteraction::remove_listeners();
    PopupBase::on_popup_dismiss_event.unsubscribe(this, &TutorialShop_02::on_popup_dismiss_listener);
}

// What ends the step is the leaving of the crate popup, not the press of its button.
void TutorialShop_02::on_popup_dismiss_listener(const Engine::Ref<PopupBase>& popup) {
    if (is_crate_info(popup)) dismiss(Source::Invalid);
}

// Step 03: until the shop closes

void TutorialShop_03::describe(Engine::TypeInfo<TutorialShop_03>& type) {
    type.base<TutorialBase>();
}

void TutorialShop_03::register_tutorial() {
    if (TutorialManager::is_complete<TutorialShop_03>()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

void TutorialShop_03::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && tutorial.as<TutorialShop_02>()) unsubscribe_and_show();
}

void TutorialShop_03::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialShop_03>();
}

bool TutorialShop_03::is_active(const Slot& routine) const {
    // The wait for the hint counts as one of this step's own routines. The test for an empty
    // routine matters because m_wait_to_hint is itself empty once the hint has been shown, and two
    // empty slots could otherwise match.
    return TutorialBase::is_active(routine) || (routine && routine == m_wait_to_hint);
}

bool TutorialShop_03::is_under_another_screen() const {
    // Also while a popup of the rewards' own stands over them.
    return ScreenManager::get<ScreenRewards>() != nullptr;
}

void TutorialShop_03::add_listeners() {
    TutorialBase::add_listeners();
    ScreenBase::on_screen_show_event.subscribe(this, &TutorialShop_03::on_screen_show_listener);
    ScreenBase::on_screen_dismiss_event.subscribe(this, &TutorialShop_03::on_screen_dismiss_listener);
}

void TutorialShop_03::remove_listeners() {
    TutorialBase::remove_listeners();
    ScreenBase::on_screen_show_event.unsubscribe(this, &TutorialShop_03::on_screen_show_listener);
    ScreenBase::on_screen_dismiss_event.unsubscribe(this, &TutorialShop_03::on_screen_dismiss_listener);
}

void TutorialShop_03::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    // The answer of is_under_another_screen() changes as the rewards come and go, so the manager
    // is told to ask again whichever screen has appeared.
    TutorialManager::look_again_at_what_covers();
    if (!is_shop(screen)) return;
    // Only the shop's own appearance starts the wait, so the hint's time runs from the moment the
    // shop is shown and not from the start of the step.
    Ostrik::CoroutineHelper::wait_to_call(this, {this, &TutorialShop_03::show_dismiss_hint}, m_wait_to_hint,
                                          static_cast<double>(TrelSettings::DismissScreenArrowTime()));
}

void TutorialShop_03::show_dismiss_hint() {
    // Cleared first, so that is_active() no longer takes the finished wait for a running one.
    m_wait_to_hint = {};
    HintManager::show_hint(HintType::DismissUI);
}

void TutorialShop_03::on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen) {
    // The shop's leaving ends the step, so what covers it no longer matters. When another screen
    // leaves, such as the rewards, the step stays and only the cover is looked at again.
    if (is_shop(screen)) return dismiss(Source::Invalid);
    TutorialManager::look_again_at_what_covers();
}

}  // namespace Trel
