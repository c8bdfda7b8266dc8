/*
 * Runs the card of a locked lineage, which shows the unlock cost, follows the player's balance and
 * rank, and carries an investor bubble. populate_async finds the slot, listens to the currency of
 * its cost and fills the card; from then on each change of that currency leads to
 * refresh_progress_bar, which settles the card's state and starts the making or the swap of the
 * bubble. Bubbles load asynchronously, so a flag and a routine handle keep a second one from being
 * started meanwhile. The unlock button asks LineageManager afresh and does not rely on the state
 * the card shows.
 */
#include "ui/map/investors/widget_lineage_locked.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/themes/theme_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/hud/flyoffs/flyoffs.h"
#include "ui/hud/motion/animation_helper.h"
#include "ui/map/investors/widget_lineage_vorsk.h"

namespace Trel {

using Engine::Routine;
using Engine::Task;
using Ostrik::CoroutineHelper;

// on_unlock_clicked is registered by name beside the fields, so it can be found through
// reflection.
void WidgetLineageLocked::describe(Engine::TypeInfo<WidgetLineageLocked>& type) {
    type.base<WidgetBase>()
        .field("m_anchor_hint_available", &WidgetLineageLocked::m_anchor_hint_available)
        .field("m_anchor_hint_unavailable", &WidgetLineageLocked::m_anchor_hint_unavailable)
        .field("m_animation", &WidgetLineageLocked::m_animation)
        .field("m_button_unlock", &WidgetLineageLocked::m_button_unlock)
        .field("m_card", &WidgetLineageLocked::m_card)
        .field("m_display_progress", &WidgetLineageLocked::m_display_progress)
        .field("m_display_unlock_available", &WidgetLineageLocked::m_display_unlock_available)
        .field("m_progress_bar", &WidgetLineageLocked::m_progress_bar)
        .field("m_label_unlock_title", &WidgetLineageLocked::m_label_unlock_title)
        .field("m_display_cost", &WidgetLineageLocked::m_display_cost)
        .field("m_label_rank", &WidgetLineageLocked::m_label_rank)
        .field("m_labels_unlock_cost", &WidgetLineageLocked::m_labels_unlock_cost)
        .field("m_icon_currency_lineage_output", &WidgetLineageLocked::m_icon_currency_lineage_output)
        .field("m_icon_currency_soft", &WidgetLineageLocked::m_icon_currency_soft)
        .field("m_icons_currency_cost", &WidgetLineageLocked::m_icons_currency_cost)
        .field("m_icons_currency_advisor", &WidgetLineageLocked::m_icons_currency_advisor)
        .field("m_icons_lineage", &WidgetLineageLocked::m_icons_lineage)
        .field("m_resource_id_vorsk_available", &WidgetLineageLocked::m_resource_id_vorsk_available)
        .field("m_resource_id_vorsk_unavailable", &WidgetLineageLocked::m_resource_id_vorsk_unavailable)
        .method("on_unlock_clicked", &WidgetLineageLocked::on_unlock_clicked);
}

CurrencyDelta WidgetLineageLocked::requirement() const {
    // Without a slot the answer is a default delta, so code that may run before populate_async
    // tests IsValid on it.
    return m_business_slot ? m_business_slot->UnlockRequirement() : CurrencyDelta();
}

Task<> WidgetLineageLocked::populate_async(LineageType lineage) {
    const WorldType world = WorldManager::CurrentWorld();
    const auto& manager = BusinessManager::CurrentWorldSpecific();
    Trel::BusinessSlot* slot = manager ? manager->get_lineage_unlock_slot(lineage) : nullptr;
    if (!slot) return {};

    // Must be set before add_listeners, which takes the currency to listen to from the slot's
    // requirement.
    m_business_slot = slot;
    add_listeners();
    const CurrencyDelta cost = requirement();
    UIHelper::set_loc(m_label_unlock_title, "DESCRIPTION_UNLOCK_LINEAGE", LineageManager::get_display_name(lineage));
    for (const auto& label : m_labels_unlock_cost) UIHelper::set_value(label, cost.Amount(), 2, true);
    // Sets the range from 0 to the cost; the current amount follows in refresh_progress_bar.
    if (m_progress_bar) m_progress_bar->populate(0, cost.Amount());
    // A card used before may still hold a bubble. It has to go before the refresh below, which
    // makes a new one only where there is none.
    return_vorsk(true);
    // The animation played on dismissal is wound back, in case this card has been dismissed
    // before.
    AnimationHelper::reset(m_animation);
    refresh_progress_bar();

    const auto icon = [](const Engine::Ref<WidgetIcon>& widget, const SpriteInfo& sprite) {
        if (widget) widget->set_sprite(sprite);
    };
    icon(m_icon_currency_lineage_output, ThemeManagerTrel::get_sprite_info_currency(world, slot->CurrencyTypeOutput()));
    for (const auto& widget : m_icons_currency_cost) {
        icon(widget, ThemeManagerTrel::get_sprite_info_currency(world, cost.CurrencyType()));
    }
    for (const auto& widget : m_icons_lineage) {
        icon(widget, ThemeManagerTrel::get_sprite_info_icon(world, LineageManager::get_sprite_name(lineage)));
    }
    icon(m_icon_currency_soft, ThemeManagerTrel::get_sprite_info_currency_soft(world));

    // Only the advisor icons are part of the returned task. The bubble, which the refresh above
    // may have started, loads on its own.
    std::vector<Task<>> loads;
    const CurrencyType advisor = CurrencyType::get_currency_advisor_type(world);
    const auto token = CancellationSourceDisable().token();
    for (const auto& widget : m_icons_currency_advisor) {
        if (!widget) continue;
        loads.push_back(widget->set_sprite_async(
            ThemeManager::get_currency_sprite_async(advisor, ThemeManager::CurrentTheme(), token)));
    }
    return Engine::when_all(std::move(loads));
}

void WidgetLineageLocked::add_listeners() {
    WidgetBase::add_listeners();
    // The card and its investor stand over the city that they cover: what still rises from that city, or from its
    // counters, keeps from under them, so that no amount is read over what they say.
    FlyoffVertical::keep_from_under(m_card);
    // On the first populate there is no bubble yet; create_vorsk_async registers it once it has
    // loaded.
    if (m_widget_vorsk) FlyoffVertical::keep_from_under(Node(&m_widget_vorsk->Owner()));
    const CurrencyDelta cost = requirement();
    if (!cost.IsValid()) return;
    // Remembered so that the listener is later removed from the same currency, even if the card
    // has moved to another slot by then.
    m_requirement_currency = cost.CurrencyType();
    m_requirement_listener = Currency::CurrencyChange(this, &WidgetLineageLocked::on_requirement_changed_listener);
    Currency::add_currency_change_listener(m_requirement_currency, m_requirement_listener);
}

void WidgetLineageLocked::remove_listeners() {
    WidgetBase::remove_listeners();
    FlyoffVertical::forget(m_card);
    if (m_widget_vorsk) FlyoffVertical::forget(Node(&m_widget_vorsk->Owner()));
    // Emptying the handle afterwards makes a second removal do nothing.
    if (m_requirement_listener) {
        Currency::remove_currency_change_listener(m_requirement_currency, m_requirement_listener);
        m_requirement_listener = {};
    }
}

void WidgetLineageLocked::on_requirement_changed_listener(Currency&, double, std::string_view) {
    // The arguments are ignored, since the refresh reads the current amount itself.
    refresh_progress_bar();
}

void WidgetLineageLocked::refresh_progress_bar() {
    // A hidden or disabled card skips everything below, including the making of a bubble.
    if (!Owner().IsActiveInHierarchy() || !IsEnabled()) return;
    const CurrencyDelta cost = requirement();
    const double amount = cost.IsValid() ? CurrencyManager::get_amount(cost.CurrencyType()) : 0;
    if (m_progress_bar) m_progress_bar->set_value(amount);
    // Below the city's rank the unlock button would only refuse: the player keeps seeing what it takes.
    const bool is_rank_reached =
        m_business_slot && PlayerRankManager::get_rank(WorldManager::CurrentWorld()) >= m_business_slot->UnlockRank();
    const bool is_held = cost.IsValid() && amount >= cost.Amount();
    // With a cost of 100 and an unlock rank of 3, a player who holds 120 at rank 2 sees the rank
    // label in place of the cost. With 80 held the cost and the progress stay, and with 120 at
    // rank 3 the card becomes available.
    m_is_available = is_held && is_rank_reached;
    if (m_display_unlock_available) m_display_unlock_available->set_active(m_is_available);
    if (m_display_progress) m_display_progress->set_active(!m_is_available);
    // Held, but below the rank: the card says what is still missing rather than the amount the player already has.
    const bool waits_for_rank = is_held && !is_rank_reached;
    if (m_display_cost) m_display_cost->set_active(!waits_for_rank);
    if (m_label_rank) {
        m_label_rank->Owner().set_active(waits_for_rank);
        if (waits_for_rank)
            UIHelper::set_loc(m_label_rank, "PHRASE_LINEAGE_OPENS_AT_RANK", m_business_slot->UnlockRank());
    }

    // Only the step from unavailable to available swaps the bubble; an available one stays even if
    // the amount falls again.
    if (m_is_available && m_widget_vorsk.as<WidgetLineageUnavailableVorsk>()) {
        CoroutineHelper::start_coroutine(this, switch_vorsk_routine(), m_coroutine_switch);
        return;
    }
    // A bubble still loading counts as the one there is: a second would be made, and the first never removed.
    if (!m_widget_vorsk && !m_is_creating_vorsk && !m_coroutine_switch) (void)create_vorsk_async();
}

Task<> WidgetLineageLocked::create_vorsk_async() {
    // Taken before the first wait, so that disabling the card during the load is noticed
    // afterwards.
    const auto token = CancellationSourceDisable().token();
    return_vorsk(true);
    // The choice is made from the state at this moment; a change during the load is picked up at
    // the end.
    const Trel::ResourceID& id = m_is_available ? m_resource_id_vorsk_available : m_resource_id_vorsk_unavailable;
    if (id.IsNull()) co_return;

    m_is_creating_vorsk = true;
    // The destructor lowers the flag on every way out, early returns included. A flag left up
    // would keep refresh_progress_bar from ever making another bubble.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_is_creating_vorsk};
    const auto widget = co_await ResourceManager::create_async<WidgetVorskBase>(id, Node(&Owner()));
    // Stored before the checks, so that even after a cancelled load the bubble is held by the card
    // and return_vorsk can pool it.
    m_widget_vorsk = widget;
    if (token.is_cancelled() || !widget || !m_business_slot) co_return;
    // On an inactive card this is left to add_listeners, which does the same for a bubble that
    // already exists.
    if (Owner().IsActiveInHierarchy()) FlyoffVertical::keep_from_under(Node(&widget->Owner()));

    co_await widget->populate_async(m_business_slot->LineageType());
    if (token.is_cancelled()) co_return;
    // Lowered by hand because the guard would do so only after the refresh below, which would then
    // still see a bubble loading.
    done.flag = false;
    // The amount may have changed while the bubble loaded.
    if (m_is_available && m_widget_vorsk.as<WidgetLineageUnavailableVorsk>()) refresh_progress_bar();
}

Routine WidgetLineageLocked::switch_vorsk_routine() {
    if (!m_widget_vorsk) {
        m_coroutine_switch = {};
        co_return;
    }
    // The local reference keeps the wait on the bubble being dismissed, even if the member changes
    // meanwhile.
    const auto widget = m_widget_vorsk;
    widget->dismiss(false);
    while (widget && widget->IsDismissInProgress()) co_await Engine::Wait::frame();
    (void)create_vorsk_async();
    // The handle is held for one more frame, so a refresh in that time still sees a swap in
    // progress and starts no bubble of its own.
    co_await Engine::Wait::frame();
    m_coroutine_switch = {};
}

void WidgetLineageLocked::return_vorsk(bool send_to_recycling) {
    // The member is emptied before the bubble is pooled, so a nested call finds nothing and the
    // bubble is returned once.
    if (const auto widget = std::exchange(m_widget_vorsk, nullptr)) {
        // Pooled widgets are used again, so the node must not stay registered as an obstacle for
        // flyoffs.
        FlyoffVertical::forget(Node(&widget->Owner()));
        widget->return_to_pool(send_to_recycling);
    }
}

void WidgetLineageLocked::on_unlock_clicked() {
    if (!m_business_slot) return;
    const WorldType world = WorldManager::CurrentWorld();
    const LineageType lineage = m_business_slot->LineageType();
    // Asked at the moment of the click, since the card's own state dates from its last refresh. A
    // refusal is answered with a sound alone.
    const bool can_unlock = LineageManager::can_unlock(world, lineage);
    SoundManager::play_sound(can_unlock ? SoundType::LineageProduct00 : SoundType::UIButtonUnavailable);
    if (can_unlock) LineageManager::unlock_lineage(world, lineage);
}

void WidgetLineageLocked::on_dismiss_start() {
    WidgetBase::on_dismiss_start();
    // The bubble is a widget of its own and does not leave with the card unless told to.
    if (m_widget_vorsk) m_widget_vorsk->dismiss(false);
}

float WidgetLineageLocked::play_tweens_dismiss(bool is_skipped) {
    const float tweens = WidgetBase::play_tweens_dismiss(is_skipped);
    if (is_skipped) return tweens;
    // Reports the longer of the two lengths: tweens of 0.3 and an animation of 0.5 give 0.5, so
    // neither is cut short. A skipped dismissal never starts the animation.
    return std::max(tweens, m_animation ? AnimationHelper::play(m_animation, m_animation->Clip()) : 0.0f);
}

void WidgetLineageLocked::send_events_on_dismiss() {
    WidgetBase::send_events_on_dismiss();
    on_widget_lineage_locked_dismiss_event.raise(Engine::Ref<WidgetLineageLocked>(this));
}

void WidgetLineageLocked::return_to_pool(bool send_to_recycling) {
    // The bubble goes first, while the card still holds it, and under the same recycling choice.
    return_vorsk(send_to_recycling);
    WidgetBase::return_to_pool(send_to_recycling);
}

bool WidgetLineageLocked::is_active(const Engine::RoutineHandle& handle) const {
    // The empty handle is excluded, since it would match the member whenever no swap runs.
    return (handle && handle == m_coroutine_switch) || WidgetBase::is_active(handle);
}

void WidgetLineageLocked::on_stop_all_coroutines() {
    WidgetBase::on_stop_all_coroutines();
    // A swap stopped from outside never clears its own handle, and a stale one would block new
    // bubbles in refresh_progress_bar.
    m_coroutine_switch = {};
}

}  // namespace Trel
