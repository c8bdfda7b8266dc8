/*
 * Runs the map panel of one business slot: production bar, milestone reward, level texts, advisor
 * hints and buy button. populate_async binds the slot and draws everything once; afterwards update
 * follows the maturation clock every frame, and listeners redraw the parts whose data changed.
 * Clicks are handed to the slot, and the rising texts for levels and cost come from its events,
 * not from the click. add_listeners and remove_listeners read keys from the slot, so the same one
 * must stay bound between them. The hold-to-buy state is static, shared by all panels, and lets
 * the purchases of one hold add up in a single text.
 */
#include "ui/map/panels/widget_map_business.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "engine/render/particle_system.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/themes/theme_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/businesses/business.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/hud/currency/widget_currency.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/hud/flyoffs/flyoffs.h"
#include "ui/map/panels/widget_business_purchase_cost.h"
#include "ui/map/screen/screen_map.h"
#include "ui/map/tabs/widget_lineage_tab_bar.h"

namespace Trel {

using Ostrik::CoroutineHelper;

namespace {

// A null display is skipped, so a layout may leave optional parts unassigned.
void set_active(const WidgetBase::Node& display, bool is_active) {
    if (display) display->set_active(is_active);
}

void set_active(const std::vector<WidgetBase::Node>& displays, bool is_active) {
    for (const auto& display : displays) set_active(display, is_active);
}

// One WidgetButton can hold several kit buttons; they are switched together, so none stays
// clickable alone.
void set_buttons_enabled(const Engine::Ref<WidgetButton>& button, bool is_enabled) {
    if (!button) return;
    for (const auto& kit_button : button->Buttons())
        if (kit_button) kit_button->set_isEnabled(is_enabled);
}

// Stopping ends the emission and clearing removes particles already in the air, so a reused panel
// starts without leftovers of an earlier tap.
void stop_particles(const WidgetMapBusiness::Particles& particles) {
    for (const auto& system : particles) {
        if (!system) continue;
        system->stop();
        system->clear();
    }
}

void play_particles(const WidgetMapBusiness::Particles& particles) {
    for (const auto& system : particles)
        if (system) system->play();
}

}  // namespace

// Registers fields and click handlers under the names of the members themselves. Renaming a member
// means changing the string too if both are to stay the same, and a handler missing here cannot be
// found by name.
void WidgetMapBusiness::describe(Engine::TypeInfo<WidgetMapBusiness>& type) {
    using Self = WidgetMapBusiness;
    type.base<WidgetMapBusinessBase>()
        .field("m_label_business_name", &Self::m_label_business_name)
        .field("m_label_currency_powered_by", &Self::m_label_currency_powered_by)
        .field("m_label_maturation_amount", &Self::m_label_maturation_amount)
        .field("m_icon_currency_output", &Self::m_icon_currency_output)
        .field("m_icon_produce", &Self::m_icon_produce)
        .field("m_progress_bar_maturation", &Self::m_progress_bar_maturation)
        .field("m_sprites_maturation_progress_bar", &Self::m_sprites_maturation_progress_bar)
        .field("m_color_maturation_profit_boost_active", &Self::m_color_maturation_profit_boost_active)
        .field("m_color_maturation_profit_boost_inactive", &Self::m_color_maturation_profit_boost_inactive)
        .field("m_display_maturation_chevron", &Self::m_display_maturation_chevron)
        .field("m_display_profit_boost_active", &Self::m_display_profit_boost_active)
        .field("m_display_profit_boost_inactive", &Self::m_display_profit_boost_inactive)
        .field("m_button_produce", &Self::m_button_produce)
        .field("m_fx_tap_feedback_produce", &Self::m_fx_tap_feedback_produce)
        .field("m_display_unlocked", &Self::m_display_unlocked)
        .field("m_progress_bar_milestone", &Self::m_progress_bar_milestone)
        .field("m_display_milestone", &Self::m_display_milestone)
        .field("m_button_milestone", &Self::m_button_milestone)
        .field("m_currency_delta_milestone_reward", &Self::m_currency_delta_milestone_reward)
        .field("m_fx_tap_feedback_milestone", &Self::m_fx_tap_feedback_milestone)
        .field("m_tweens_milestone_claimed", &Self::m_tweens_milestone_claimed)
        .field("m_tweens_milestone_or_produce_available", &Self::m_tweens_milestone_or_produce_available)
        .field("m_tweens_amount_increased", &Self::m_tweens_amount_increased)
        .field("m_tweens_amount_decreased", &Self::m_tweens_amount_decreased)
        .field("m_icon_advisor", &Self::m_icon_advisor)
        .field("m_display_advisor_can_upgrade", &Self::m_display_advisor_can_upgrade)
        .field("m_display_advisor_not_enough_currency_advisor", &Self::m_display_advisor_not_enough_currency_advisor)
        .field("m_button_business_info", &Self::m_button_business_info)
        .field("m_anchor_maturation_flyoff", &Self::m_anchor_maturation_flyoff)
        .field("m_anchor_transport_flyoff", &Self::m_anchor_transport_flyoff)
        .field("m_anchor_milestone_flyoff", &Self::m_anchor_milestone_flyoff)
        .field("m_anchor_advisor_flyoff", &Self::m_anchor_advisor_flyoff)
        .field("m_anchor_advisor_gacha_unlocked", &Self::m_anchor_advisor_gacha_unlocked)
        .field("m_anchor_hint_produce", &Self::m_anchor_hint_produce)
        .field("m_anchor_hint_buy", &Self::m_anchor_hint_buy)
        .field("m_advisor_gacha_unlock_rank_requirement", &Self::m_advisor_gacha_unlock_rank_requirement)
        .field("m_widget_button_buy", &Self::m_widget_button_buy)
        .field("m_label_buy", &Self::m_label_buy)
        .field("m_progress_bar_milestone_purchase", &Self::m_progress_bar_milestone_purchase)
        .field("m_display_purchase_cost", &Self::m_display_purchase_cost)
        .field("m_widget_purchase_cost", &Self::m_widget_purchase_cost)
        .field("m_purchase_cost_display_duration", &Self::m_purchase_cost_display_duration)
        .field("m_tweens_purchase_toggle", &Self::m_tweens_purchase_toggle)
        .field("m_purchase_toggle_display_duration", &Self::m_purchase_toggle_display_duration)
        .method("on_produce_click", &Self::on_produce_click)
        .method("on_claim_milestone_click", &Self::on_claim_milestone_click)
        .method("on_business_info_click", &Self::on_business_info_click)
        .method("on_buy_click", &Self::on_buy_click)
        .method("on_buy_press", &Self::on_buy_press)
        .method("on_buy_hold", &Self::on_buy_hold)
        .method("on_buy_release", &Self::on_buy_release)
        .method("on_buy_drag_out", &Self::on_buy_drag_out)
        .method("on_buy_unavailable_click", &Self::on_buy_unavailable_click);
}

// The waits are built once from the duration fields, so a duration changed later has no effect on
// them.
void WidgetMapBusiness::on_create() {
    WidgetMapBusinessBase::on_create();
    m_wait_for_purchase_cost_display = Engine::Wait::seconds(m_purchase_cost_display_duration);
    m_wait_for_purchase_toggle_display = Engine::Wait::seconds(m_purchase_toggle_display_duration);
}

// Populate

Engine::Task<> WidgetMapBusiness::populate_async(Trel::BusinessSlot* data, Node anchor) {
    // The slot is read only after the base has finished populating; a null one ends the method
    // with the panel unfilled.
    co_await WidgetMapBusinessBase::populate_async(data, std::move(anchor));
    auto* slot = BusinessSlot();
    if (!slot) co_return;
    // Taken before the wait for the currency sprite, so a cancellation during that wait is noticed
    // when it ends.
    const auto token = CancellationSourceDisable().token();

    UIHelper::set_value(m_label_business_name, slot->DisplayName());

    // Collects the loads so that the texts and buttons below can be set without waiting for each
    // in turn; they are awaited at the end.
    std::vector<Engine::Task<>> loads;
    if (const Advisor* advisor = slot->BusinessAdvisor()) {
        if (m_icon_advisor)
            loads.push_back(m_icon_advisor->set_material_async(advisor->ResourceIDPortraitMaterialBusiness()));
        // A reused panel may still hold the textures of an earlier advisor. They are released
        // before the handles are overwritten, since afterwards nothing here could release them.
        if (m_handle_advisor_background.IsValid()) m_handle_advisor_background.release();
        if (m_handle_advisor_portrait.IsValid()) m_handle_advisor_portrait.release();
        m_handle_advisor_background = ResourceManager::load_async<Engine::Texture>(advisor->ResourceIDBackground());
        m_handle_advisor_portrait = ResourceManager::load_async<Engine::Texture>(advisor->ResourceIDPortrait());
    }

    reset_purchase_cost();
    if (m_currency_delta_milestone_reward)
        loads.push_back(m_currency_delta_milestone_reward->populate_async(slot->MilestoneReward()));

    refresh_advisor();
    refresh_level_texts();
    // Passing true places the tweens at their end state at once, so a freshly filled panel does
    // not animate from the state of its former slot.
    refresh_milestone_reward_display(true);
    refresh_buy_button();
    reset_maturation_bar();

    stop_particles(m_fx_tap_feedback_produce);
    stop_particles(m_fx_tap_feedback_milestone);
    toggle_profit_boost(ProfitBoostManager::is_active(slot->WorldType()));
    // Marks a slot that has never produced; on_produce_click hides it with the first tap that
    // starts a cycle.
    set_active(m_display_unlocked, !slot->HasEverStartedMaturation());
    // These one-shot effects stay inactive until a listener or a click activates their owner and
    // plays them.
    for (const auto* tweens : {&m_tweens_amount_increased, &m_tweens_amount_decreased, &m_tweens_milestone_claimed,
                               &m_tweens_purchase_toggle})
        for (const auto& tween : *tweens)
            if (tween) tween->Owner().set_active(false);

    // Until this tutorial is complete the buttons are left in whatever state they have; nothing is
    // disabled here.
    if (TutorialManager::is_complete("TutorialQuest_03")) {
        for (const auto& button : m_button_produce) set_buttons_enabled(button, true);
        set_buttons_enabled(m_widget_button_buy, true);
    }

    const SpriteInfo sprite = co_await ThemeManager::get_currency_sprite_async(
        CurrencyType::get_currency_type(slot->LineageType()), ThemeManager::CurrentTheme(), token);
    if (token.is_cancelled()) co_return;
    // Reached only if the wait was not cancelled, so a panel disabled meanwhile does not get the
    // icons of a slot it may no longer show.
    UIHelper::set_sprite(m_icon_currency_output, sprite);
    // The motif is looked up as "Icon" followed by the business's enum name, so a member named A
    // asks for "IconA". Without a business, or without a valid sprite of that name, the produce
    // button shows the lineage currency instead.
    const SpriteInfo motif =
        slot->Business()
            ? ThemeManagerTrel::get_sprite_info_icon(
                  slot->WorldType(), "Icon" + std::string(Engine::enum_name(slot->Business()->BusinessID())))
            : SpriteInfo();
    UIHelper::set_sprite(m_icon_produce, motif.IsValid() ? motif : sprite);
    for (auto& load : loads) co_await load;
}

// Gives back what outlives a single slot: texture handles and button states.
void WidgetMapBusiness::return_to_pool(bool send_to_recycling) {
    WidgetMapBusinessBase::return_to_pool(send_to_recycling);
    if (m_handle_advisor_background.IsValid()) m_handle_advisor_background.release();
    if (m_handle_advisor_portrait.IsValid()) m_handle_advisor_portrait.release();
    // Emptied after the release, so that a second return or the next populate does not release
    // them again.
    m_handle_advisor_background = {};
    m_handle_advisor_portrait = {};
    // A tutorial may leave buttons disabled, and populate_async enables them only after
    // TutorialQuest_03, so the panel goes back to the pool with them enabled.
    for (const auto& button : m_button_produce) set_buttons_enabled(button, true);
    set_buttons_enabled(m_widget_button_buy, true);
}

// Ends purchase states that would otherwise carry over to the next time the panel is enabled.
void WidgetMapBusiness::on_disable() {
    WidgetMapBusinessBase::on_disable();
    m_is_multi_purchasing = false;
    m_force_show_purchase_cost = false;
    // The statics are cleared only if they point to this panel; disabling one panel must not end a
    // hold or hide a cost that belongs to another.
    if (s_current_cost_widget.get() == this) s_current_cost_widget = nullptr;
    if (s_hold_buyer.get() == this) s_hold_buyer = nullptr;
}

// An empty handle is refused first, because the members are empty while no routine runs and would
// compare equal to it.
bool WidgetMapBusiness::is_active(const Engine::RoutineHandle& handle) const {
    if (!handle) return false;
    return handle == m_coroutine_hold_to_buy || handle == m_coroutine_purchase_cost_display ||
           handle == m_coroutine_purchase_toggle || WidgetMapBusinessBase::is_active(handle);
}

// Clears the handles after the base has stopped the routines, so that is_active no longer reports
// any of them.
void WidgetMapBusiness::on_stop_all_coroutines() {
    WidgetMapBusinessBase::on_stop_all_coroutines();
    m_coroutine_hold_to_buy = {};
    m_coroutine_purchase_cost_display = {};
    m_coroutine_purchase_toggle = {};
}

// Every frame

void WidgetMapBusiness::update() {
    // The base runs first, and without a slot nothing below it is done.
    WidgetMapBusinessBase::update();
    if (!BusinessSlot()) return;
    refresh_maturation();
    // The cost display is placed again every frame for as long as it is shown.
    if (IsPurchaseCostShown()) place_purchase_cost();
    // Changes that only set this flag wait for the next frame, where button and level texts are
    // redrawn together.
    if (m_is_buy_button_dirty) {
        refresh_buy_button();
        refresh_level_texts();
    }
}

// Writes the level now and the level after the next purchase. With level 20, 5 to buy and a target
// of 25, the milestone bar stands at 20 of 25 and the purchase bar at 25 of 25.
void WidgetMapBusiness::refresh_level_texts() {
    const auto* slot = BusinessSlot();
    if (!slot) return;
    // The level is the held amount of the currency that powers the slot, so a change of that
    // balance is a change of level.
    const double level = CurrencyManager::get_amount(slot->CurrencyTypePoweredBy());
    const double buy = get_num_purchases_on_buy();
    UIHelper::set_value(m_label_currency_powered_by, StringHelper::build_string(level));
    UIHelper::set_value(m_label_maturation_amount, StringHelper::build_string(slot->DisplayMaturationAmount()));
    const double target = slot->MilestoneTargetAmount();
    if (m_progress_bar_milestone) m_progress_bar_milestone->populate(level, target);
    if (m_progress_bar_milestone_purchase) m_progress_bar_milestone_purchase->populate(level + buy, target);
}

// Starts the bar afresh when the cycle or its duration may have changed: duration, boost tint and
// bar or chevron are settled here, and refresh_maturation then puts in the real progress.
void WidgetMapBusiness::reset_maturation_bar() {
    const auto* slot = BusinessSlot();
    if (!slot) return;
    for (const auto& bar : m_progress_bar_maturation)
        if (bar) bar->populate(0, slot->MaturationDuration());
    const Engine::Color tint = ProfitBoostManager::is_active(slot->WorldType())
                                   ? m_color_maturation_profit_boost_active
                                   : m_color_maturation_profit_boost_inactive;
    for (const auto& sprite : m_sprites_maturation_progress_bar)
        if (sprite) sprite->set_color(tint);
    // The chevron replaces the progress bar; exactly one of the two is shown.
    const bool is_chevron = slot->IsMaturationInChevronState();
    set_active(m_display_maturation_chevron, is_chevron);
    for (const auto& bar : m_progress_bar_maturation)
        if (bar) bar->Owner().set_active(!is_chevron);
    refresh_maturation();
}

// Runs every frame. The info button shows only on an automated slot, the produce button only while
// nothing is maturing, and the bar gets the seconds elapsed.
void WidgetMapBusiness::refresh_maturation() {
    const auto* slot = BusinessSlot();
    if (!slot) return;
    const bool is_automated = slot->IsMaturationAutomated();
    const bool is_maturing = slot->IsMaturing();
    if (m_button_business_info) m_button_business_info->Owner().set_active(is_automated);
    for (const auto& button : m_button_produce)
        if (button) button->Owner().set_active(!is_maturing);
    refresh_action_tweens(false);

    // Stays 0 when no cycle runs, which empties the bar.
    double value = 0;
    if (is_maturing) {
        const double now = TimeManager::CurrentTime();
        // LastMaturationTime is read as the end of the cycle on an automated slot and as its start
        // on a manual one. Automated with duration 10, time 103 and now 100 gives 10 - 3 = 7;
        // manual with time 95 and now 100 gives 5.
        value = is_automated ? slot->MaturationDuration() - (slot->LastMaturationTime() - now)
                             : now - slot->LastMaturationTime();
    }
    for (const auto& bar : m_progress_bar_maturation)
        if (bar) bar->populate(value, slot->MaturationDuration());
}

// Plays the attention tweens forward when the player has something to tap, either a production to
// start or a reward to claim, and backward otherwise.
void WidgetMapBusiness::refresh_action_tweens(bool instant) {
    const auto* slot = BusinessSlot();
    if (!slot) return;
    const bool forward = !slot->IsMaturing() || slot->MilestoneRewardAmount() > 0;
    if (instant) {
        // Sampling jumps to the end or the start without playing; the direction is stored so that
        // the next frame does not animate towards a state already reached.
        TweenHelper::sample(m_tweens_milestone_or_produce_available, forward ? 1.0f : 0.0f);
        m_action_tweens_forward = forward;
        return;
    }
    // Toward the new direction, from wherever they stand.
    if (m_action_tweens_forward == forward) return;
    m_action_tweens_forward = forward;
    TweenHelper::play(m_tweens_milestone_or_produce_available, forward, false);
}

void WidgetMapBusiness::toggle_profit_boost(bool is_active) {
    set_active(m_display_profit_boost_active, is_active);
    set_active(m_display_profit_boost_inactive, !is_active);
}

// Without a slot or an advisor both hints go off.
void WidgetMapBusiness::refresh_advisor() {
    const auto* slot = BusinessSlot();
    const Advisor* advisor = slot ? slot->BusinessAdvisor() : nullptr;
    set_active(m_display_advisor_can_upgrade, advisor && advisor->CanUpgrade());
    // The currency hint appears only when currency is what blocks the upgrade; if duplicates are
    // missing too, it stays off.
    set_active(m_display_advisor_not_enough_currency_advisor, advisor &&
                                                                  !advisor->IsUpgradeBlockedByAdvisorDuplicates() &&
                                                                  advisor->IsUpgradeBlockedByCurrencyAdvisor());
}

// Producing and milestones

void WidgetMapBusiness::on_produce_click() {
    // An automated slot starts its own cycles, so taps on it are ignored.
    auto* slot = BusinessSlot();
    if (!slot || slot->IsMaturationAutomated()) return;
    // Production cannot be tapped before its tutorial has started, and the slot BusinessSlot00_01
    // waits for TutorialOutput_01 as well.
    if (!TutorialManager::has_started("TutorialBusinessProduce_00")) return;
    if (slot->SlotID() == BusinessSlotID::BusinessSlot00_01 && !TutorialManager::has_started("TutorialOutput_01"))
        return;

    // Only a tap that starts the cycle answers with the tap effect; one on a running cycle changes nothing.
    if (slot->manual_tap()) {
        play_particles(m_fx_tap_feedback_produce);
        set_active(m_display_unlocked, false);
    }

    // The rank requirement applies in the Main world alone; elsewhere this check is passed at any
    // rank.
    if (slot->WorldType() == WorldType::Main &&
        PlayerRankManager::get_rank(WorldType::Main) < m_advisor_gacha_unlock_rank_requirement)
        return;
    if (const Advisor* advisor = slot->BusinessAdvisor()) {
        FlyoffManager::Options options;
        options.Text = StringHelper::to_string(advisor->UnlockRankGacha(), 0);
        options.BezierOptions.Start = m_anchor_advisor_gacha_unlocked;
        FlyoffManager::show_flyoff_unlocked(options);
    }
}

// Shows the reward and its claim button only while the reward is above 0. The amount is populated
// without being awaited, so this stays an ordinary call that listeners can make.
void WidgetMapBusiness::refresh_milestone_reward_display(bool instant) {
    const auto* slot = BusinessSlot();
    if (!slot) return;
    if (m_currency_delta_milestone_reward) m_currency_delta_milestone_reward->populate_async(slot->MilestoneReward());
    const bool has_reward = slot->MilestoneRewardAmount() > 0;
    set_active(m_display_milestone, has_reward);
    for (const auto& button : m_button_milestone)
        if (button) button->Owner().set_active(has_reward);
    // Comes last because a pending reward also decides the direction of the attention tweens.
    refresh_action_tweens(instant);
}

// The reward is checked again here, so a click that arrives after it was claimed does nothing.
void WidgetMapBusiness::on_claim_milestone_click() {
    auto* slot = BusinessSlot();
    if (!slot || slot->MilestoneRewardAmount() <= 0) return;
    // The flyoff for the reward is shown by on_business_milestone_claimed_listener; this method
    // adds only the tap effect and the claim tweens.
    slot->claim_milestone_rewards();
    play_particles(m_fx_tap_feedback_milestone);
    // The owners were switched off in populate_async and have to be active before the tweens play.
    for (const auto& tween : m_tweens_milestone_claimed)
        if (tween) tween->Owner().set_active(true);
    TweenHelper::play(m_tweens_milestone_claimed, true, true);
}

// The popup needs an automated slot that has an advisor; the button itself is hidden on a slot
// that is not automated.
void WidgetMapBusiness::on_business_info_click() {
    auto* slot = BusinessSlot();
    if (!slot || !slot->IsMaturationAutomated() || !slot->BusinessAdvisor()) return;
    PopupManager::show(PopupID::from_name("PopupAdvisorInfo"),
                       {slot->BusinessAdvisor(), UISource::WidgetMapBusinessInfoButton});
}

// Sends one advisor flyoff from the advisor's anchor and returns the float the manager yields, or
// 0 at once without a slot.
Engine::Task<float> WidgetMapBusiness::show_advisor_flyoff_async(std::optional<Engine::Vec3> start_value) {
    const auto* slot = BusinessSlot();
    if (!slot) co_return 0;
    // Left at its default when the caller gives no start position.
    FlyoffManager::Place start;
    if (start_value) start = *start_value;
    co_return co_await FlyoffManager::show_flyoffs_async(slot->BusinessAdvisor(), 1, 0, m_anchor_advisor_flyoff, start,
                                                         CancellationSourceDisable().token());
}

// Listeners

void WidgetMapBusiness::add_listeners() {
    WidgetMapBusinessBase::add_listeners();
    // A text that rises from a business and steps aside for another keeps off the cards.
    FlyoffVertical::keep_out_of(&Owner());
    // This and the boost events do not depend on a slot and are subscribed even without one;
    // whatever follows the check needs it.
    Choreography::on_finished_event.subscribe(this, &WidgetMapBusiness::on_flyoff_finished_listener);
    ProfitBoostManager::on_profit_boost_activated_event.subscribe(
        this, &WidgetMapBusiness::on_profit_boost_activated_listener);
    ProfitBoostManager::on_profit_boost_expired_event.subscribe(this,
                                                                &WidgetMapBusiness::on_profit_boost_expired_listener);
    auto* slot = BusinessSlot();
    if (!slot) return;
    ScreenMap::on_business_purchase_type_changed_event.subscribe(
        this, &WidgetMapBusiness::on_business_purchase_type_changed_listener);
    BusinessManager::on_business_unlock_available_event.subscribe(
        this, &WidgetMapBusiness::on_business_unlock_available_listener);
    Trel::BusinessSlot::on_business_upgraded_event.subscribe(this, &WidgetMapBusiness::on_business_upgraded_listener);
    Trel::BusinessSlot::on_business_unlocked_event.subscribe(this, &WidgetMapBusiness::on_business_unlocked_listener);
    // Maturation and milestone listeners are registered by slot id, so their handlers need no test
    // for whose slot it is, unlike the upgrade event, which is raised for all slots.
    const BusinessSlotID id = slot->SlotID();
    Trel::BusinessSlot::add_business_maturation_changed_listener(
        id, {this, &WidgetMapBusiness::on_business_maturation_changed_listener});
    Trel::BusinessSlot::add_business_milestone_changed_listener(
        id, {this, &WidgetMapBusiness::on_business_milestone_changed_listener});
    Trel::BusinessSlot::add_business_milestone_claimed_listener(
        id, {this, &WidgetMapBusiness::on_business_milestone_claimed_listener});
    Currency::add_currency_change_listener(slot->CurrencyTypePoweredBy(),
                                           {this, &WidgetMapBusiness::on_currency_powered_by_change_listener});
    // Two currencies may lead to the same advisor refresh: that of the slot's world and, if valid,
    // the slot's own advisor currency.
    Currency::add_currency_change_listener(CurrencyType::get_currency_advisor_type(slot->WorldType()),
                                           {this, &WidgetMapBusiness::on_currency_advisor_change_listener});
    if (slot->CurrencyTypeAdvisor().IsValid())
        Currency::add_currency_change_listener(slot->CurrencyTypeAdvisor(),
                                               {this, &WidgetMapBusiness::on_currency_advisor_change_listener});
    // The business price is optional and is listened to only when valid; the lineage and soft
    // prices are watched without a check.
    if (slot->PurchaseCostCurrencyBusiness().IsValid())
        Currency::add_currency_change_listener(slot->PurchaseCostCurrencyBusinessType(),
                                               {this, &WidgetMapBusiness::on_currency_price_change_listener});
    Currency::add_currency_change_listener(slot->PurchaseCostCurrencyLineageType(),
                                           {this, &WidgetMapBusiness::on_currency_price_change_listener});
    Currency::add_currency_change_listener(slot->PurchaseCostCurrencySoftType(),
                                           {this, &WidgetMapBusiness::on_currency_price_change_listener});
    WidgetLineageTabBar::on_purchase_type_click_event.subscribe(this,
                                                                &WidgetMapBusiness::on_purchase_type_click_listener);
    TutorialBase::on_tutorial_show_event.subscribe(this, &WidgetMapBusiness::on_tutorial_show_listener);
}

// Mirrors add_listeners. What is registered by slot id or currency can be removed only with the
// same keys, so the slot must still be bound when this runs.
void WidgetMapBusiness::remove_listeners() {
    WidgetMapBusinessBase::remove_listeners();
    TutorialBase::on_tutorial_show_event.unsubscribe(this, &WidgetMapBusiness::on_tutorial_show_listener);
    FlyoffVertical::forget(&Owner());
    Choreography::on_finished_event.unsubscribe(this, &WidgetMapBusiness::on_flyoff_finished_listener);
    // With the finished event unsubscribed nothing would clear these tasks any more, so they are
    // forgotten here and a flyoff reused from the pool is not mistaken for ours.
    m_rise_levels.show.reset();
    m_rise_cost.show.reset();
    ProfitBoostManager::on_profit_boost_activated_event.unsubscribe(
        this, &WidgetMapBusiness::on_profit_boost_activated_listener);
    ProfitBoostManager::on_profit_boost_expired_event.unsubscribe(this,
                                                                  &WidgetMapBusiness::on_profit_boost_expired_listener);
    ScreenMap::on_business_purchase_type_changed_event.unsubscribe(
        this, &WidgetMapBusiness::on_business_purchase_type_changed_listener);
    BusinessManager::on_business_unlock_available_event.unsubscribe(
        this, &WidgetMapBusiness::on_business_unlock_available_listener);
    Trel::BusinessSlot::on_business_upgraded_event.unsubscribe(this, &WidgetMapBusiness::on_business_upgraded_listener);
    Trel::BusinessSlot::on_business_unlocked_event.unsubscribe(this, &WidgetMapBusiness::on_business_unlocked_listener);
    WidgetLineageTabBar::on_purchase_type_click_event.unsubscribe(this,
                                                                  &WidgetMapBusiness::on_purchase_type_click_listener);
    // The static events above are already unsubscribed by now, so a missing slot ends only the
    // keyed removals.
    auto* slot = BusinessSlot();
    if (!slot) return;
    const BusinessSlotID id = slot->SlotID();
    Trel::BusinessSlot::remove_business_maturation_changed_listener(
        id, {this, &WidgetMapBusiness::on_business_maturation_changed_listener});
    Trel::BusinessSlot::remove_business_milestone_changed_listener(
        id, {this, &WidgetMapBusiness::on_business_milestone_changed_listener});
    Trel::BusinessSlot::remove_business_milestone_claimed_listener(
        id, {this, &WidgetMapBusiness::on_business_milestone_claimed_listener});
    Currency::remove_currency_change_listener(slot->CurrencyTypePoweredBy(),
                                              {this, &WidgetMapBusiness::on_currency_powered_by_change_listener});
    Currency::remove_currency_change_listener(CurrencyType::get_currency_advisor_type(slot->WorldType()),
                                              {this, &WidgetMapBusiness::on_currency_advisor_change_listener});
    if (slot->CurrencyTypeAdvisor().IsValid())
        Currency::remove_currency_change_listener(slot->CurrencyTypeAdvisor(),
                                                  {this, &WidgetMapBusiness::on_currency_advisor_change_listener});
    if (slot->PurchaseCostCurrencyBusiness().IsValid())
        Currency::remove_currency_change_listener(slot->PurchaseCostCurrencyBusinessType(),
                                                  {this, &WidgetMapBusiness::on_currency_price_change_listener});
    Currency::remove_currency_change_listener(slot->PurchaseCostCurrencyLineageType(),
                                              {this, &WidgetMapBusiness::on_currency_price_change_listener});
    Currency::remove_currency_change_listener(slot->PurchaseCostCurrencySoftType(),
                                              {this, &WidgetMapBusiness::on_currency_price_change_listener});
}

void WidgetMapBusiness::on_profit_boost_activated_listener(WorldType world, double /*seconds*/,
                                                           ProfitBoostSource /*source*/) {
    // Boosts belong to a world, so a panel of another world ignores the event.
    if (BusinessSlot() && BusinessSlot()->WorldType() == world) toggle_profit_boost(true);
}

void WidgetMapBusiness::on_profit_boost_expired_listener(WorldType world) {
    if (BusinessSlot() && BusinessSlot()->WorldType() == world) toggle_profit_boost(false);
}

// Ends a hold whichever slot became available, since the argument is not looked at.
void WidgetMapBusiness::on_business_unlock_available_listener(Trel::BusinessSlot& /*slot*/) {
    stop_hold_to_buy();
}

// As above for any slot, and it also ends multi-purchasing, so neither goes on past the unlock.
void WidgetMapBusiness::on_business_unlocked_listener(Trel::BusinessSlot& /*slot*/) {
    stop_hold_to_buy();
    m_is_multi_purchasing = false;
}

void WidgetMapBusiness::on_business_upgraded_listener(Trel::BusinessSlot::UpgradeInfo info) {
    // The event is raised for every slot, so upgrades of others are dropped here.
    if (!BusinessSlot() || info.Slot != BusinessSlot()) return;
    if (FlyoffManager::Data()) {
        // Shows the levels gained; during a hold show_rise turns them into a running total.
        show_rise(m_rise_levels, FlyoffManager::FlyoffTextUpIncrease(), info.UpgradeAmount,
                  [](double total) { return StringHelper::build_string(total, 1); });
    }
    // The owner is switched on first, as populate_async left it inactive.
    for (const auto& tween : m_tweens_amount_increased)
        if (tween) tween->Owner().set_active(true);
    TweenHelper::play(m_tweens_amount_increased, true, true);
}

// The duration or the cycle itself may be different now, so the bar is set up anew and not just
// moved on.
void WidgetMapBusiness::on_business_maturation_changed_listener() {
    refresh_level_texts();
    reset_maturation_bar();
}

void WidgetMapBusiness::on_business_milestone_changed_listener(Trel::BusinessSlot& slot, double amount) {
    refresh_milestone_reward_display(false);
    if (m_progress_bar_milestone)
        m_progress_bar_milestone->populate(CurrencyManager::get_amount(slot.CurrencyTypePoweredBy()),
                                           slot.MilestoneTargetAmount());
    // Subtracting the change gives the reward before it. A reward of 5 after a change of 5 was 0
    // before, so the sound plays; 8 after a change of 3 was already 5, so it stays silent.
    if (slot.MilestoneRewardAmount() - amount <= 0) SoundManager::play_sound(SoundType::BusinessMilestoneAvailable);
}

// The amount flown is the one the event carries, not the slot's current reward, and it is paid out
// in the advisor currency of the slot's world.
void WidgetMapBusiness::on_business_milestone_claimed_listener(Trel::BusinessSlot& slot, int /*index*/, double amount) {
    refresh_milestone_reward_display(false);
    FlyoffManager::show_flyoffs({.requester = &Owner(),
                                 .currency_type = CurrencyType::get_currency_advisor_type(slot.WorldType()),
                                 .amount = amount,
                                 .start = m_anchor_milestone_flyoff,
                                 .show_text = true});
}

// The powering currency is the level, so both a gain and a loss redraw texts and milestone. A gain
// may send an advisor flyoff to a waiting panel; a loss shows a falling cost only if it paid for a
// purchase.
void WidgetMapBusiness::on_currency_powered_by_change_listener(Currency& currency, double delta,
                                                               std::string_view source) {
    refresh_milestone_reward_display(false);
    refresh_level_texts();
    const auto* slot = BusinessSlot();
    if (!slot) return;
    if (delta > 0) {
        const auto target = FlyoffManager::get_target(currency.CurrencyType());
        // Only a panel that waits for these levels registers for them; the HUD has no counter of them.
        if (target && target->is_flyoff_relevant(currency.CurrencyType()) && slot->BusinessAdvisor()) {
            // Starts at the buy button, or at the default place if the panel has none.
            FlyoffManager::Place start;
            if (m_widget_button_buy) start = m_widget_button_buy->Owner().Position();
            FlyoffManager::show_flyoffs_async(slot->BusinessAdvisor(), 1, 0, target->FlyoffDestination(), start);
        }
        return;
    }
    // Levels lost for another reason change the numbers but show no rising text.
    if (source != Trel::BusinessSlot::SOURCE_BUSINESS_PURCHASE) return;
    if (FlyoffManager::Data()) {
        // The delta is negative here and is summed with its sign: -10 and then -12 within one hold
        // shows -22.
        show_rise(m_rise_cost, FlyoffManager::FlyoffTextUpDecrease(), delta,
                  [](double total) { return StringHelper::build_string(total); });
    }
    for (const auto& tween : m_tweens_amount_decreased)
        if (tween) tween->Owner().set_active(true);
    TweenHelper::play(m_tweens_amount_decreased, true, true);
}

// Gives the flyoff only once the show task has succeeded, because a pending or failed task has no
// result to read. Null therefore also means "not there yet".
Engine::Ref<FlyoffBase> WidgetMapBusiness::Rise::Flyoff() const {
    if (!show || show->Status() != Engine::TaskStatus::Succeeded) return nullptr;
    return show->Result().flyoff;
}

// Shows an amount rising from the panel. Within one hold it replaces the text still rising with
// one for the sum, so purchases of 1, 1 and 3 read 1, 2 and 5; outside a hold each amount stands
// alone.
void WidgetMapBusiness::show_rise(Rise& rise, const FlyoffID& flyoff_id, double amount, std::string (*format)(double)) {
    // One text per purchase, a few each second while the button is held, would stack into a smear.
    const bool adds_up = s_hold_buyer && rise.hold == s_num_holds;
    rise.total = adds_up ? rise.total + amount : amount;
    // Outside a hold 0 is stored, which keeps a later hold from adding to this text as long as
    // holds are numbered from 1.
    rise.hold = s_hold_buyer ? s_num_holds : 0;
    if (adds_up && rise.IsRising()) {
        // Cancelling reaches a show that is still being prepared, while skip ends a flyoff already
        // on screen; either may be the case here.
        rise.cancel.cancel();
        if (const auto previous = rise.Flyoff()) previous->skip();
    }
    // A fresh source for every text, since the old one may be cancelled. The link makes the
    // manager's skip token end this text as well.
    rise.cancel = Engine::CancellationSource::linked({FlyoffManager::SkipToken()});
    FlyoffManager::Options options;
    options.Text = format(rise.total);
    options.BezierOptions.Start = m_anchor_maturation_flyoff;
    // The task is kept so that the next purchase can find the flyoff and replace it.
    rise.show = FlyoffManager::show_flyoff_async(flyoff_id, options, FlyoffDepth::Invalid, rise.cancel.token());
}

// Raised for any choreography, so each rise compares the finished one with its own flyoff. Only
// the task is dropped; total and hold number stay, so the next purchase in the same hold goes on
// from the sum even though its text had ended.
void WidgetMapBusiness::on_flyoff_finished_listener(const Engine::Ref<Choreography>& finished) {
    // Back in its pool it may rise for another.
    for (Rise* rise : {&m_rise_levels, &m_rise_cost}) {
        const auto flyoff = rise->Flyoff();
        if (flyoff && flyoff.get() == finished.get()) rise->show.reset();
    }
}

// Serves both advisor currencies. The amounts are ignored, as refresh_advisor asks the advisor
// itself what it can afford.
void WidgetMapBusiness::on_currency_advisor_change_listener(Currency& /*currency*/, double /*delta*/,
                                                            std::string_view /*source*/) {
    refresh_advisor();
}

}  // namespace Trel
