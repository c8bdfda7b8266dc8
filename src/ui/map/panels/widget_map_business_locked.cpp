/*
 * Runs two panels that stand over lots on the map: one for a locked business, showing either the
 * rank it waits for or progress towards its cost, and one that opens the choice of a new business.
 * Both store slot and anchor through the base's populate_async, then follow currency changes
 * through listeners tied to the slot's currency. The locked panel also checks each update whether
 * its rank card collides with quest cards or a hint arrow. Both needs meet in place_by_rank, which
 * lowers the card by the larger one. Listeners must be removed while the slot they were added for
 * is still stored.
 */
#include "ui/map/panels/widget_map_business_locked.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_widget.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/colors/trel_colors.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/hints/widget_hint.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/hud/flyoffs/flyoffs.h"
#include "ui/hud/motion/tween_controller.h"
#include "ui/map/screen/screen_map.h"
#include "ui/progression/quests/widget_quest.h"
#include "ui/progression/quests/widget_quest_hud.h"

namespace Trel {

using Ostrik::CoroutineHelper;

namespace {

void set_active(const WidgetBase::Node& display, bool is_active) {
    if (display) display->set_active(is_active);
}

int current_rank() {
    return PlayerRankManager::get_rank(WorldManager::CurrentWorld());
}

}  // namespace

// Locked

void WidgetMapBusinessLocked::describe(Engine::TypeInfo<WidgetMapBusinessLocked>& type) {
    using Self = WidgetMapBusinessLocked;
    type.base<WidgetMapBusinessBase>()
        .field("m_anchor_hint", &Self::m_anchor_hint)
        .field("m_anchor_hint_by_rank", &Self::m_anchor_hint_by_rank)
        .field("m_display_locked_by_currency", &Self::m_display_locked_by_currency)
        .field("m_label_locked_by_currency", &Self::m_label_locked_by_currency)
        .field("m_icon_currency", &Self::m_icon_currency)
        .field("m_progress_bar", &Self::m_progress_bar)
        .field("m_display_locked_by_rank", &Self::m_display_locked_by_rank)
        .field("m_label_locked_by_rank", &Self::m_label_locked_by_rank)
        .field("m_label_unlock", &Self::m_label_unlock)
        .field("m_tween_controller_flash", &Self::m_tween_controller_flash)
        .field("m_label_apply_world_color", &Self::m_label_apply_world_color);
}

const WidgetBase::Node& WidgetMapBusinessLocked::AnchorHint() const {
    // The rank card's own anchor is used while that card is switched on. If the layout gives it
    // none, the general anchor serves for both states.
    const bool waits_for_rank = m_display_locked_by_rank && m_display_locked_by_rank->IsActiveSelf();
    return waits_for_rank && m_anchor_hint_by_rank ? m_anchor_hint_by_rank : m_anchor_hint;
}

void WidgetMapBusinessLocked::on_create() {
    WidgetMapBusinessBase::on_create();
    // Also while the panel is away, so that it knows of an arrow that came meanwhile when it shows again.
    WidgetHint::on_widget_hint_show_event.subscribe(this, &WidgetMapBusinessLocked::on_widget_hint_show_listener);
    WidgetHint::on_widget_hint_dismiss_event.subscribe(this, &WidgetMapBusinessLocked::on_widget_hint_dismiss_listener);
}

// Undoes the subscriptions from on_create. They span the panel's whole life rather than its
// enabled time, so they aren't part of add_listeners and remove_listeners.
void WidgetMapBusinessLocked::on_destroy() {
    WidgetHint::on_widget_hint_show_event.unsubscribe(this, &WidgetMapBusinessLocked::on_widget_hint_show_listener);
    WidgetHint::on_widget_hint_dismiss_event.unsubscribe(this,
                                                         &WidgetMapBusinessLocked::on_widget_hint_dismiss_listener);
    WidgetMapBusinessBase::on_destroy();
}

// After following the anchor, this finds how far the rank card must step down, first for the
// quests and then for the arrow. It stops early while the rank card isn't visible or has no
// height, since the height is a divisor in the conversion from screen points to units.
void WidgetMapBusinessLocked::update() {
    WidgetMapBusinessBase::update();
    if (!m_display_locked_by_rank || !m_display_locked_by_rank->IsActiveInHierarchy()) return;
    const auto card = m_display_locked_by_rank->get_component<Engine::KitWidget>();
    if (!card || card->Size().y <= 0) return;
    const Engine::Rect shown = card->ScreenRect();
    if (shown.height <= 0) return;
    const float per_unit = shown.height / card->Size().y;
    // Where it would stand without stepping down.
    Engine::Rect own = shown;
    // Adds back the step already taken: 40 units down at 2 screen points per unit raises the
    // rectangle by 80. Without this, a card that had stepped clear of the quests would be found
    // free, return, and step down again.
    if (m_is_stepped) own.y += (m_by_rank_position.y - m_display_locked_by_rank->LocalPosition().y) * per_unit;

    const float below_quests = units_below_quests(own, per_unit);
    // Acts on a change only, so a still map doesn't start a new tween each frame.
    if (below_quests != m_quests_units) {
        // Following the map at once while it is dragged under the quests; a step from beside the lot or back to it
        // is eased.
        const bool eases = below_quests == 0 || m_quests_units == 0;
        m_quests_units = below_quests;
        place_by_rank(eases ? GIVE_WAY_SECONDS : 0.02f);
    }
    // The arrow bobs and pops in: the card steps down out of its way the first time that any of it comes over the
    // card, clear of the whole bob, and stays there until the arrow has gone. An arrow that points at this card is
    // let be.
    if (m_is_giving_way || !m_hint || (m_hint->Anchor() && m_hint->Anchor()->is_inside(Owner()))) return;
    const Engine::Rect arrow = m_hint->ScreenRect();
    // The overlap is tested with the card where it is drawn, so a card already lowered for the
    // quests and clear of the arrow isn't asked to give way.
    if (!shown.overlaps(arrow)) return;
    give_way(true, (arrow.Max().y - own.y) / per_unit + GIVE_WAY_ROOM);
}

float WidgetMapBusinessLocked::units_below_quests(const Engine::Rect& own, float per_unit) const {
    // Returns how many units the card must go down to clear the shown quest cards, with 0 for no
    // step. Without a map screen above it in the hierarchy, or with the quest display hidden,
    // there is nothing to clear.
    const auto map = Owner().get_component_in_parent<ScreenMap>();
    const auto& hud = map ? map->WidgetQuestHUD() : nullptr;
    if (!hud || !hud->Owner().IsActiveInHierarchy()) return 0;
    // Screen points go up.
    float band_top = 0, band_bottom = std::numeric_limits<float>::max();
    bool covers = false;
    for (const auto& quest : hud->Widgets()) {
        const auto widget = quest ? quest->Owner().get_component<Engine::KitWidget>() : nullptr;
        if (!widget || !quest->Owner().IsActiveInHierarchy() || widget->FinalAlpha() <= 0) continue;
        const Engine::Rect rect = widget->ScreenRect();
        if (rect.width <= 0 || rect.height <= 0) continue;
        // Top and bottom grow into one band around all the quests shown. The starting values, 0
        // and the largest float, give way to the first visible quest.
        band_top = std::max(band_top, rect.Max().y);
        band_bottom = std::min(band_bottom, rect.y);
        covers = covers || own.overlaps(rect);
    }
    // Only a card that stands inside the band, not one that the map has taken up past it.
    if (!covers || own.Max().y > band_top) return 0;
    // Measured to the bottom of the whole band, so that a card leaving one quest doesn't end up on
    // a lower one. With the card's top at 900, the band's bottom at 820 and 2 points per unit, it
    // steps down 40 units plus the fixed room.
    return (own.Max().y - band_bottom) / per_unit + QUESTS_ROOM;
}

void WidgetMapBusinessLocked::give_way(bool is_giving_way, float units, float seconds) {
    // Repeated calls with the same state do nothing, so the distance taken when the card first
    // gave way holds until it is released.
    if (is_giving_way == m_is_giving_way || !m_display_locked_by_rank) return;
    m_is_giving_way = is_giving_way;
    m_arrow_units = is_giving_way ? units : 0;
    place_by_rank(seconds);
}

void WidgetMapBusinessLocked::place_by_rank(float seconds) {
    if (!m_display_locked_by_rank) return;
    Engine::SceneObject& card = *m_display_locked_by_rank;
    // The two needs overlap rather than add up: 30 units for the arrow and 50 for the quests give
    // 50. When the quests' need falls to 0, the card rises to 30 and not all the way.
    const float units = std::max(m_arrow_units, m_quests_units);
    if (units == m_stepped_units && (units > 0) == m_is_stepped) return;
    // The resting place is taken only while no step is in force. Reading it from a lowered card
    // would add one step onto another.
    if (!m_is_stepped) m_by_rank_position = card.LocalPosition();
    m_is_stepped = units > 0;
    m_stepped_units = units;
    // Computed from the resting place and not from where the card is now, so changing from one
    // step to another doesn't accumulate. A resting y of 10 with 50 units gives -40.
    const Engine::Vec3 to = m_by_rank_position - Engine::Vec3(0, units, 0);
    Engine::tween_to<Engine::TweenPosition>(card, seconds, to);
}

void WidgetMapBusinessLocked::on_widget_hint_show_listener(const Engine::Ref<WidgetHint>& hint) {
    // Just remembers the latest arrow; update decides from its position on screen whether the card
    // has to move.
    m_hint = hint;
}

void WidgetMapBusinessLocked::on_widget_hint_dismiss_listener(const Engine::Ref<WidgetHint>& hint) {
    // Dismissing an arrow that has since been replaced must not raise the card while the newer one
    // stands.
    if (hint != m_hint) return;
    m_hint = nullptr;
    // This drops the arrow's need alone. A step that the quests still ask for remains, because
    // place_by_rank looks at both.
    give_way(false, 0);
}

Engine::Task<> WidgetMapBusinessLocked::populate_async(Trel::BusinessSlot* data, Node anchor) {
    // The next line reads the slot that this call stores, so the code relies on the task's body
    // running at once and not first when awaited.
    auto base = WidgetMapBusinessBase::populate_async(data, std::move(anchor));
    if (!BusinessSlot()) return base;
    // The flag prevents a second registration when a panel is populated again without having been
    // disabled. on_disable clears it.
    if (ShouldReceiveFlyoffs() && !m_is_registered) {
        FlyoffManager::register_flyoff_currency_target(this);
        m_is_registered = true;
    }
    refresh();
    add_listeners();
    // A panel from the pool looks afresh at the arrow that stands there, and at the quests.
    give_way(false, 0, 0);
    // give_way returns without placing anything if no arrow was being avoided. The quests' step is
    // therefore cleared here and placed separately, in zero seconds so that no leftover movement
    // shows.
    m_quests_units = 0;
    place_by_rank(0);
    return base;
}

void WidgetMapBusinessLocked::refresh() {
    WidgetMapBusinessBase::refresh();
    const auto* slot = BusinessSlot();
    if (!slot) return;
    if (m_progress_bar)
        m_progress_bar->populate(CurrencyManager::get_amount(slot->UnlockCostCurrencyType()),
                                 slot->UnlockRequirement().Amount());
    UIHelper::set_value(m_label_locked_by_currency, CurrencyManager::get_display_name(slot->UnlockCostCurrencyType()));
    UIHelper::set_value(m_label_locked_by_rank, slot->UnlockRank());
    UIHelper::set_value(m_label_unlock,
                        Engine::Localization::Format("DESCRIPTION_UNLOCK_LINEAGE", slot->DisplayName()));

    // Rank comes before currency, and one of the two displays shows at a time. For an unlock rank
    // of 5, rank 4 shows the rank card and rank 5 the currency one.
    const bool has_rank = current_rank() >= slot->UnlockRank();
    set_active(m_display_locked_by_currency, has_rank);
    set_active(m_display_locked_by_rank, !has_rank);

    if (m_icon_currency) {
        // The icon appears for lineage businesses once the rank is reached; other businesses show
        // their progress without it.
        const bool shows_icon = has_rank && slot->IsLineageBusiness();
        m_icon_currency->Owner().set_active(shows_icon);
        if (shows_icon)
            m_icon_currency->set_sprite(ThemeManagerTrel::get_sprite_info_icon(
                slot->WorldType(), CurrencyManager::get_sprite_name(slot->UnlockCostCurrencyType())));
    }

    const WorldType world = slot->WorldType();
    for (const auto& label : m_label_apply_world_color) {
        if (!label) continue;
        label->set_color(TrelColors::get_color_business_locked_label(world));
        label->set_effect_color(TrelColors::get_color_business_locked_label_outline(world));
    }
}

bool WidgetMapBusinessLocked::ShouldReceiveFlyoffs() const {
    // Limited to the slots numbered up to this one, which depends on the order of the enum's
    // values. The slot must also have the rank and not have been unlocked before, so the result
    // can change while the panel is shown.
    const auto* slot = BusinessSlot();
    return slot && static_cast<int>(slot->SlotID()) <= static_cast<int>(BusinessSlotID::BusinessSlot00_02) &&
           !slot->HasEverUnlocked() && current_rank() >= slot->UnlockRank();
}

IFlyoffCurrencyTarget::Node WidgetMapBusinessLocked::FlyoffDestination() const {
    // Currency flies to the progress bar; without a bar there is no destination and the result is
    // null.
    return m_progress_bar ? Node(&m_progress_bar->Owner()) : nullptr;
}

bool WidgetMapBusinessLocked::IsPaused() const {
    return m_progress_bar && m_progress_bar->IsPaused();
}

bool WidgetMapBusinessLocked::is_flyoff_relevant(CurrencyType currency_type) const {
    const auto* slot = BusinessSlot();
    // Being registered isn't enough: the currency must be the one this slot costs, and the panel
    // must be visible.
    return slot && currency_type == slot->UnlockCostCurrencyType() && Owner().IsActiveInHierarchy();
}

void WidgetMapBusinessLocked::pause(Node requester) {
    // The panel holds no pause state itself. The bar gets the requester, both here and on
    // unpausing, and IsPaused asks the bar.
    if (m_progress_bar) m_progress_bar->pause(requester);
}

void WidgetMapBusinessLocked::unpause(Node requester) {
    if (m_progress_bar) m_progress_bar->unpause(requester);
}

void WidgetMapBusinessLocked::on_unlock_currency_change_listener(Currency& /*currency*/, double /*delta*/,
                                                                 std::string_view /*source*/) {
    const auto* slot = BusinessSlot();
    if (!slot || !Owner().IsActiveInHierarchy()) return;
    const double amount = CurrencyManager::get_amount(slot->UnlockCostCurrencyType());
    if (m_progress_bar) {
        // The flash is for a gain that takes the bar beyond the value it is already heading for.
        // Spending, or a panel that takes no flyoffs, just sets the new amount.
        if (amount > m_progress_bar->ValueTarget() && ShouldReceiveFlyoffs()) {
            // The bar may call back after the panel has gone, so the callback holds a reference
            // that it can test instead of a bare pointer.
            const Engine::Ref<WidgetMapBusinessLocked> self(this);
            m_progress_bar->set_value(amount, [self] {
                if (self) self->play_flash();
            });
        } else {
            m_progress_bar->set_value(amount);
        }
    }
    UIHelper::set_value(m_label_locked_by_currency, CurrencyManager::get_display_name(slot->UnlockCostCurrencyType()));
}

void WidgetMapBusinessLocked::play_flash() {
    if (!Owner().IsActiveInHierarchy() || !m_tween_controller_flash) return;
    m_tween_controller_flash->Owner().set_active(true);
    // The controller reports how long it will play, and that time sets when on_flash_complete
    // switches its object off again.
    const float duration = m_tween_controller_flash->play();
    CoroutineHelper::wait_to_call(this, {this, &WidgetMapBusinessLocked::on_flash_complete}, m_wait_for_flash,
                                  duration);
}

void WidgetMapBusinessLocked::on_flash_complete() {
    m_wait_for_flash = {};
    if (m_tween_controller_flash) m_tween_controller_flash->Owner().set_active(false);
}

void WidgetMapBusinessLocked::on_player_rank_changed_listener(WorldType /*world*/, int previous_rank, int new_rank,
                                                              const std::vector<std::shared_ptr<RewardBase>>&) {
    const auto* slot = BusinessSlot();
    // Refreshes only when the change crosses the slot's unlock rank. With an unlock rank of 5,
    // going from 4 to 6 does so, while 5 to 6 changes nothing shown here.
    if (slot && previous_rank < slot->UnlockRank() && new_rank >= slot->UnlockRank()) refresh();
}

void WidgetMapBusinessLocked::add_listeners() {
    WidgetMapBusinessBase::add_listeners();
    // What rises from the businesses keeps off the card of the lot, as off theirs.
    FlyoffVertical::keep_out_of(&Owner());
    if (const auto* slot = BusinessSlot())
        Currency::add_currency_change_listener(slot->UnlockCostCurrencyType(),
                                               {this, &WidgetMapBusinessLocked::on_unlock_currency_change_listener});
    PlayerRankManager::on_player_rank_changed_event.subscribe(
        this, &WidgetMapBusinessLocked::on_player_rank_changed_listener);
}

void WidgetMapBusinessLocked::remove_listeners() {
    WidgetMapBusinessBase::remove_listeners();
    FlyoffVertical::forget(&Owner());
    // The currency is looked up through the stored slot, so this has to run before another slot is
    // stored; otherwise the old currency would keep its listener.
    if (const auto* slot = BusinessSlot())
        Currency::remove_currency_change_listener(slot->UnlockCostCurrencyType(),
                                                  {this, &WidgetMapBusinessLocked::on_unlock_currency_change_listener});
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(
        this, &WidgetMapBusinessLocked::on_player_rank_changed_listener);
}

void WidgetMapBusinessLocked::on_disable() {
    WidgetMapBusinessBase::on_disable();
    FlyoffManager::unregister_flyoff_currency_target(this);
    // Lets the next populate_async register the panel again, as one taken back from the pool
    // needs.
    m_is_registered = false;
}

bool WidgetMapBusinessLocked::is_active(const Engine::RoutineHandle& handle) const {
    // The test for a non-empty handle matters: without it an empty handle would equal the cleared
    // m_wait_for_flash and be reported as running.
    return (handle && handle == m_wait_for_flash) || WidgetMapBusinessBase::is_active(handle);
}

void WidgetMapBusinessLocked::on_stop_all_coroutines() {
    WidgetMapBusinessBase::on_stop_all_coroutines();
    m_wait_for_flash = {};
}

// New venture

void WidgetMapNewBusinessVenture::describe(Engine::TypeInfo<WidgetMapNewBusinessVenture>& type) {
    using Self = WidgetMapNewBusinessVenture;
    type.base<WidgetMapBusinessBase>()
        .field("m_button_unlock", &Self::m_button_unlock)
        .field("m_transform_interaction", &Self::m_transform_interaction)
        .field("m_anchor_flyoff", &Self::m_anchor_flyoff)
        .field("m_animation", &Self::m_animation)
        .method("on_unlock_click", &Self::on_unlock_click)
        .method("on_unlock_unavailable_click", &Self::on_unlock_unavailable_click)
        .method("on_scroll_click", &Self::on_scroll_click);
}

void WidgetMapNewBusinessVenture::on_create() {
    WidgetMapBusinessBase::on_create();
    // The base has by now set its own object as the one that moves. Replacing it makes reposition
    // carry this part along while the panel's object stays where it is.
    if (m_transform_interaction) m_transform = m_transform_interaction;
}

Engine::Task<> WidgetMapNewBusinessVenture::populate_async(Trel::BusinessSlot* data, Node anchor) {
    // Without a slot the panel hides itself and stops here, before anything is read from the data.
    if (!data) {
        Owner().set_active(false);
        co_return;
    }
    auto base = WidgetMapBusinessBase::populate_async(data, std::move(anchor));
    // The cost is kept because the button's state and the message for an unavailable click both
    // use it later. It has to be stored before the button is refreshed.
    m_unlock_cost = data->UnlockCost();
    refresh_unlock_button();
    if (m_animation) m_animation->play();
    co_await base;
}

void WidgetMapNewBusinessVenture::refresh_unlock_button() {
    // Runs on populating and on each change of the slot's unlock currency, so the button follows
    // the balance while the panel stands.
    if (m_button_unlock) m_button_unlock->set_is_available(CurrencyManager::has_amount(m_unlock_cost));
}

void WidgetMapNewBusinessVenture::on_unlock_currency_change_listener(Currency& /*currency*/, double /*delta*/,
                                                                     std::string_view /*source*/) {
    refresh_unlock_button();
}

void WidgetMapNewBusinessVenture::on_unlock_click() {
    auto* slot = BusinessSlot();
    if (!slot) return;
    // The click unlocks nothing itself; it hands the slot to the screen where the business is
    // chosen.
    ScreenManager::show(ScreenID::from_name("ScreenChooseBusiness"), {slot});
}

void WidgetMapNewBusinessVenture::on_unlock_unavailable_click() {
    // Until a slot has supplied a valid cost there is no amount or currency to name, so the click
    // shows nothing.
    if (!m_unlock_cost.IsValid()) return;
    const std::string text =
        Engine::Localization::Format("PHRASE_REQUIRES", StringHelper::to_string(m_unlock_cost.Amount()));
    // The message rises from its own anchor if the layout has one, otherwise from the panel.
    show_flyoff_text_currency(m_unlock_cost.CurrencyType(), text, m_anchor_flyoff ? m_anchor_flyoff : Node(&Owner()));
}

void WidgetMapNewBusinessVenture::on_scroll_click() {
    auto* slot = BusinessSlot();
    if (!slot) return;
    const auto active = ScreenManager::get_active();
    const auto map = active.as<ScreenMap>();
    // Scrolls only if the active screen is the map; over another screen the cast comes back empty
    // and the click does nothing.
    if (map) map->scroll_to_business(slot);
}

void WidgetMapNewBusinessVenture::add_listeners() {
    WidgetMapBusinessBase::add_listeners();
    if (const auto* slot = BusinessSlot())
        Currency::add_currency_change_listener(
            slot->UnlockCurrencyType(), {this, &WidgetMapNewBusinessVenture::on_unlock_currency_change_listener});
}

void WidgetMapNewBusinessVenture::remove_listeners() {
    WidgetMapBusinessBase::remove_listeners();
    // As with the locked panel, the stored slot tells which currency to stop listening to, so it
    // must still be the one used when adding.
    if (const auto* slot = BusinessSlot())
        Currency::remove_currency_change_listener(
            slot->UnlockCurrencyType(), {this, &WidgetMapNewBusinessVenture::on_unlock_currency_change_listener});
}

void WidgetMapNewBusinessVenture::on_enable() {
    WidgetMapBusinessBase::on_enable();
    // Set before the event is raised, so that its listeners can already reach the panel through
    // s_current.
    s_current = this;
    on_widget_map_new_business_venture_shown_event.raise();
}

void WidgetMapNewBusinessVenture::on_disable() {
    WidgetMapBusinessBase::on_disable();
    // The reverse of on_enable: listeners hear of the dismissal while s_current still points to
    // the panel, and it is cleared afterwards.
    on_widget_map_new_business_venture_dismiss_event.raise();
    s_current = nullptr;
}

bool WidgetMapNewBusinessVenture::is_active(const Engine::RoutineHandle& handle) const {
    return (handle && handle == m_coroutine) || WidgetMapBusinessBase::is_active(handle);
}

void WidgetMapNewBusinessVenture::on_stop_all_coroutines() {
    WidgetMapBusinessBase::on_stop_all_coroutines();
    // Once everything has been stopped the handle is stale; clearing it keeps is_active from
    // reporting it as running.
    m_coroutine = {};
}

}  // namespace Trel
