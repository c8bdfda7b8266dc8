/*
 * Builds a festival's scrolling list of tier rows and keeps its marks, pass banners, milestone
 * preview and crate panel in step. populate picks the festival, refresh starts a coroutine that
 * loads the rows one after another, and a row hands its free and paid prizes to two cards. When a
 * rank-up is to be shown, the rows are filled with the newest completion held back and scrolling
 * is off; the animate methods then set the marks and turn scrolling on again. Rows and the crate
 * panel are pooled, so they have to be returned when they are dropped.
 */
#include "ui/festival/widget_festival_rewards.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_collider.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/localization.h"
#include "engine/kit/scroll/kit_drag_scroll_view.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_panel.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/async_operation_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_festival.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/festivals/festival_reward_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/crates/widget_crate_rewards.h"
#include "ui/festival/widget_festival_reward.h"

namespace Trel {
namespace {

using Engine::Localization;

// Any value other than Invalid and Main counts as a festival, so a new kind of world would pass
// here too.
bool is_festival(Trel::WorldType world) {
    return world != Trel::WorldType::Invalid && world != Trel::WorldType::Main;
}

// Accepts an empty node, so a layout can leave out any of the optional displays.
void set_active(const WidgetBase::Node& object, bool is_active) {
    if (object) object->set_active(is_active);
}

std::string rank_text(int rank) {
    return Localization::Format("PHRASE_RANK", Engine::format("{0:N0}", rank));
}

}  // namespace

// One tier

void WidgetFestivalRewardTier::describe(Engine::TypeInfo<WidgetFestivalRewardTier>& type) {
    // The layout's parts and settings are registered here by name. m_reward, m_is_complete and
    // m_is_pass_active are left out because populate sets them at run time.
    type.base<WidgetBase>()
        .field("m_display_current_rank", &WidgetFestivalRewardTier::m_display_current_rank)
        .field("m_display_lock", &WidgetFestivalRewardTier::m_display_lock)
        .field("m_display_milestone_next", &WidgetFestivalRewardTier::m_display_milestone_next)
        .field("m_display_rank_complete", &WidgetFestivalRewardTier::m_display_rank_complete)
        .field("m_widget_reward_free", &WidgetFestivalRewardTier::m_widget_reward_free)
        .field("m_widget_reward_paid", &WidgetFestivalRewardTier::m_widget_reward_paid)
        .field("m_label_rank", &WidgetFestivalRewardTier::m_label_rank)
        .field("m_localization_key_rank", &WidgetFestivalRewardTier::m_localization_key_rank)
        .field("m_reward_scales", &WidgetFestivalRewardTier::m_reward_scales)
        .field("m_tweens_on_current", &WidgetFestivalRewardTier::m_tweens_on_current)
        .method("on_rank_complete_event", &WidgetFestivalRewardTier::on_rank_complete_event)
        .method("on_skip_rank_complete_event", &WidgetFestivalRewardTier::on_skip_rank_complete_event)
        .method("on_rank_current_event", &WidgetFestivalRewardTier::on_rank_current_event)
        .method("on_skip_rank_current_event", &WidgetFestivalRewardTier::on_skip_rank_current_event);
}

void WidgetFestivalRewardTier::populate(std::shared_ptr<RewardFestivalTier> tier, bool should_wait_for_tweens,
                                        bool is_input_enabled) {
    m_reward = std::move(tier);
    // A row without a tier hides itself and keeps its old labels and cards, so nothing else may
    // rely on them until the next populate.
    if (!m_reward) return Owner().set_active(false);
    const auto& ranks = PlayerRankManager::get_world_specific(m_reward->WorldType());
    if (!ranks) return;

    const Trel::WorldType world = m_reward->WorldType();
    const int rank = ranks->Rank();
    const int tier_rank = m_reward->Rank();
    const bool done = ranks->has_completed_rank(tier_rank);
    const bool max_done = ranks->has_completed_rank(ranks->MaxRank());
    // In the preview of a festival that is next but not yet current, the first tier is not marked
    // as the current rank.
    const bool is_preview_first =
        world == FestivalManager::NextFestival() && world != FestivalManager::CurrentFestival() && tier_rank == 1;
    bool is_complete = done;
    // Holds back the completion that the rank-up animation will reveal. At rank 5 with the last
    // rank still open, tier 4 starts unmarked while tier 3 keeps its mark; WidgetComplete later
    // picks row 4 and animates it. Once the last rank is done, the limit is the rank itself
    // instead of the one before.
    if (should_wait_for_tweens && tier_rank >= (max_done ? rank : rank - 1)) is_complete = false;

    m_is_pass_active = FestivalManager::IsPassActive();
    m_is_complete = is_complete;
    Owner().set_active(true);
    set_active(m_display_lock, !m_is_pass_active);
    // While tweens are awaited no row is marked as current, whatever its rank:
    // on_rank_current_event or its skip variant does that later.
    const bool is_current = tier_rank == rank && !is_preview_first && !should_wait_for_tweens && !done;
    set_active(m_display_current_rank, is_current);
    set_active(m_display_rank_complete, is_complete);
    // The tier at the highest rank has nothing after it, so this display goes off there.
    set_active(m_display_milestone_next, tier_rank < ranks->MaxRank());

    UIHelper::set_value(m_label_rank,
                        m_localization_key_rank.empty()
                            ? Engine::format("{0:N0}", tier_rank)
                            : Localization::Format(m_localization_key_rank, Engine::format("{0:N0}", tier_rank)));
    // The tasks of both cards are not awaited, so populate can return before the cards are ready.
    if (m_widget_reward_free)
        m_widget_reward_free->populate_async(m_reward->RewardFree(), is_input_enabled, is_complete, m_reward_scales);
    // The paid prize counts as won only with an active pass, even when the rank itself is done.
    // set_complete applies the same rule.
    if (m_widget_reward_paid)
        m_widget_reward_paid->populate_async(m_reward->RewardPaid(), is_input_enabled, is_complete && m_is_pass_active,
                                             m_reward_scales);
    // Both branches are needed because a row from the pool may still carry the state of its last
    // use: the tweens go to their end for the current rank and back to their start for any other.
    if (is_current) {
        TweenHelper::skip(m_tweens_on_current);
    } else {
        TweenHelper::reset(m_tweens_on_current);
    }
}

void WidgetFestivalRewardTier::refresh() {
    WidgetBase::refresh();
    set_active(m_display_lock, !m_is_pass_active);
    // Passing the stored value means that nothing changes, so set_complete puts the marks in place
    // without animating.
    set_complete(m_is_complete, false);
}

void WidgetFestivalRewardTier::set_complete(bool is_complete, bool instant) {
    set_active(m_display_rank_complete, is_complete);
    // Compared before m_is_complete is overwritten below. A row going from false to true animates;
    // a second call with true finds no change and tells the cards to switch instantly.
    const bool animates = !instant && is_complete != m_is_complete;
    if (m_widget_reward_free) m_widget_reward_free->set_complete(is_complete, !animates);
    if (m_widget_reward_paid) m_widget_reward_paid->set_complete(is_complete && m_is_pass_active, !animates);
    m_is_complete = is_complete;
}

void WidgetFestivalRewardTier::set_pass_active(bool active) {
    m_is_pass_active = active;
    set_active(m_display_lock, !active);
}

// Switches the mark on before playing, since populate leaves it off when it waits for tweens.
void WidgetFestivalRewardTier::on_rank_current_event() {
    set_active(m_display_current_rank, true);
    TweenHelper::play(m_tweens_on_current);
}

void WidgetFestivalRewardTier::on_skip_rank_current_event() {
    set_active(m_display_current_rank, true);
    TweenHelper::skip(m_tweens_on_current);
}

// The milestone preview

void WidgetFestivalRewards::MilestonedDisplay::describe(Engine::TypeInfo<MilestonedDisplay>& type) {
    // Only the parts from the layout are registered; m_is_showing and m_reward belong to show and
    // hide.
    type.field("m_icon_reward", &MilestonedDisplay::m_icon_reward)
        .field("m_label_rank", &MilestonedDisplay::m_label_rank)
        .field("m_tween_show", &MilestonedDisplay::m_tween_show);
}

bool WidgetFestivalRewards::MilestonedDisplay::IsTweening() const {
    return TweenHelper::is_any_playing_once(m_tween_show);
}

float WidgetFestivalRewards::MilestonedDisplay::show(RewardPtr reward, int rank, Engine::CancellationToken token) {
    // m_is_showing has three states: empty until the first show, then true or false. Empty counts
    // as not showing, so the first show plays and a hide before it does nothing. A show while one
    // is up is ignored and keeps the earlier reward, so hide has to come first to change it.
    if (m_is_showing == true) return 0;
    m_is_showing = true;
    m_reward = std::move(reward);
    if (m_icon_reward && m_reward) m_icon_reward->set_sprite_async(m_reward->get_reward_sprite_info_async(token));
    if (m_label_rank) m_label_rank->set_text(rank_text(rank));
    return TweenHelper::play(m_tween_show, true, true);
}

float WidgetFestivalRewards::MilestonedDisplay::hide() {
    if (m_is_showing != true) return 0;
    m_is_showing = false;
    // Only the reward is dropped. The icon and the label keep their content, so they are still
    // filled while the hiding tween runs.
    m_reward = nullptr;
    return TweenHelper::play(m_tween_show, false, false);
}

// The track

void WidgetFestivalRewards::describe(Engine::TypeInfo<WidgetFestivalRewards>& type) {
    // m_world_type, the rows, the crate panel and the refresh handles are not registered, since
    // they are set while the widget runs.
    type.base<WidgetBase>()
        .field("m_scroll_view", &WidgetFestivalRewards::m_scroll_view)
        .field("m_panel", &WidgetFestivalRewards::m_panel)
        .field("m_grid", &WidgetFestivalRewards::m_grid)
        .field("m_resource_id_widget_festival_reward", &WidgetFestivalRewards::m_resource_id_widget_festival_reward)
        .field("m_resource_id_widget_crate_info", &WidgetFestivalRewards::m_resource_id_widget_crate_info)
        .field("m_anchor_crate_info", &WidgetFestivalRewards::m_anchor_crate_info)
        .field("m_display_pass_active", &WidgetFestivalRewards::m_display_pass_active)
        .field("m_display_pass_inactive", &WidgetFestivalRewards::m_display_pass_inactive)
        .field("m_display_pass_last_chance", &WidgetFestivalRewards::m_display_pass_last_chance)
        .field("m_display_pass_preview", &WidgetFestivalRewards::m_display_pass_preview)
        .field("m_sprite_completed_background", &WidgetFestivalRewards::m_sprite_completed_background)
        .field("m_milestone_display", &WidgetFestivalRewards::m_milestone_display)
        .field("m_is_input_enabled", &WidgetFestivalRewards::m_is_input_enabled)
        .field("m_should_show_rank_up", &WidgetFestivalRewards::m_should_show_rank_up)
        .method("update_milestone_display", &WidgetFestivalRewards::update_milestone_display)
        .method("on_scroll_to_milestone_click", &WidgetFestivalRewards::on_scroll_to_milestone_click)
        .method("on_anim_show_complete", &WidgetFestivalRewards::on_anim_show_complete)
        .method("on_anim_skip_complete", &WidgetFestivalRewards::on_anim_skip_complete)
        .method("on_anim_show_current_rank", &WidgetFestivalRewards::on_anim_show_current_rank)
        .method("on_anim_skip_current_rank", &WidgetFestivalRewards::on_anim_skip_current_rank);
}

void WidgetFestivalRewards::populate(Trel::WorldType world) {
    // The choice is stored before it is checked. If there is no next festival either, the error is
    // logged and the stored value makes later calls to refresh return early.
    m_world_type = world == Trel::WorldType::Invalid ? FestivalManager::NextFestival() : world;
    if (!is_festival(m_world_type)) {
        Ostrik::DebugManager::log_error("ScreenFestival",
                                        fmt::format("Can't show ScreenFestival for {}", m_world_type));
        return;
    }
    refresh();
    // Scrolling stays off until animate_current_rank turns it on again, so a rank-up must end with
    // on_anim_show_current_rank or on_anim_skip_current_rank.
    if (m_should_show_rank_up) set_scrolling(false);
    // This covers the colliders that exist now. Rows that load later receive the same flag through
    // their own populate.
    for (const auto& collider : Owner().get_components_in_children<Engine::KitCollider>(true)) {
        if (collider) collider->set_is_enabled(m_is_input_enabled);
    }
}

void WidgetFestivalRewards::refresh() {
    WidgetBase::refresh();
    // While the widget is hidden no rows are loaded; the festival stays stored and on_enable
    // starts the refresh.
    if (!is_festival(m_world_type) || !Owner().IsActiveInHierarchy()) return;
    // A refresh replaces one still running, whose rows would otherwise be added twice.
    stop_coroutine(m_refresh_routine);
    // The stopped coroutine will not resume to collect the row it was waiting for, so that row is
    // sent back to the pool when its load ends. Without this it would stay under the grid with no
    // entry in m_widgets_reward.
    if (m_row_handle.IsValid() && !m_row_handle.IsDone()) {
        m_row_handle.when_done([](const Engine::LoadHandle<WidgetFestivalRewardTier>& late) {
            if (AsyncOperationHelper::has_result(late)) late.Result()->return_to_pool(true);
        });
    }
    m_row_handle = {};
    Ostrik::CoroutineHelper::start_coroutine(this, refresh_routine(CancellationSourceDisable().token()),
                                             m_refresh_routine);
}

Engine::Routine WidgetFestivalRewards::refresh_routine(Engine::CancellationToken token) {
    // The old rows go first, so even a festival without rewards or ranks ends with an empty list,
    // not with the rows of the one before.
    pool_widgets();
    const Trel::WorldType world = m_world_type;
    auto* rewards = FestivalRewardManager::get_world_specific(world);
    const auto& ranks = PlayerRankManager::get_world_specific(world);
    if (!rewards || !ranks) {
        m_refresh_routine = {};
        co_return;
    }
    refresh_pass_banners(FestivalManager::IsPassActive());

    // Read before the first suspension, so that `ranks`, a reference into the manager, is not used
    // after one.
    const int rank = ranks->Rank();
    const auto tiers = rewards->FestivalRewardTiers();
    for (const auto& tier : tiers) {
        // Rows load one at a time, which keeps them in tier order under the grid however long a
        // single load takes.
        const auto handle = ResourceManager::create_async<WidgetFestivalRewardTier>(
            m_resource_id_widget_festival_reward, m_grid ? Node(&m_grid->Owner()) : Node(&Owner()));
        // Lets refresh find the pending row if it stops this coroutine during the wait.
        m_row_handle = handle;
        co_await handle;
        m_row_handle = {};
        const bool is_ours = AsyncOperationHelper::has_result(handle);
        // The widget was disabled during the load. This row is not in m_widgets_reward yet, so
        // pool_widgets would miss it and it has to be returned here.
        if (token.is_cancelled()) {
            if (is_ours) handle.Result()->return_to_pool(true);
            break;
        }
        // A row that fails to load is left out and the other tiers still appear, so row_of_rank
        // can find nothing for a valid rank.
        if (!is_ours) continue;
        const auto row = handle.Result();
        row->populate(tier, m_should_show_rank_up, m_is_input_enabled);
        m_widgets_reward.push_back(row);
    }
    if (token.is_cancelled()) co_return;

    // The grid places the rows before the snap, which aims at a row's position.
    if (m_grid) m_grid->reposition();
    // Opens the list at the current rank, or at its start position if that rank has no row.
    if (const auto current = row_of_rank(rank); current && m_scroll_view) {
        UIHelper::snap_to(m_scroll_view, &current->Owner(), Engine::Vec3(0));
    } else if (m_scroll_view) {
        m_scroll_view->ResetPosition();
    }
    update_completed_background();
    // The snap can leave the view past the ends of the list for a row near them, so one frame
    // later it is brought back within bounds.
    co_await Engine::Wait::frame();
    if (m_scroll_view && !token.is_cancelled()) m_scroll_view->restrict_within_bounds(true);
    // Cleared last, so IsRefreshing stays true through the extra frame as well.
    m_refresh_routine = {};
}

void WidgetFestivalRewards::return_to_pool(bool send_to_recycling) {
    // The rows go back on their own before this widget does, so they are not carried into the pool
    // as its children.
    pool_widgets();
    WidgetBase::return_to_pool(send_to_recycling);
}

void WidgetFestivalRewards::pool_widgets() {
    for (const auto& row : m_widgets_reward) {
        if (row) row->return_to_pool(true);
    }
    m_widgets_reward.clear();
    // It points at one of the rows just returned, which may soon stand for another tier.
    m_next_milestone = nullptr;
}

// Without a pass, at most one of the other three banners shows. Unclaimed rewards bring up the
// last chance, whatever the festival; otherwise an unlocked festival shows the inactive banner if
// it is the current one and the preview if not. With nothing unclaimed and festivals locked, none
// of them shows.
void WidgetFestivalRewards::refresh_pass_banners(bool is_pass_active) {
    const bool has_unclaimed = FestivalManager::HasUnclaimedRewards();
    const bool is_unlocked = FestivalManager::IsUnlocked();
    const bool is_current = m_world_type == FestivalManager::CurrentFestival();
    for (const auto& display : m_display_pass_active) set_active(display, is_pass_active);
    set_active(m_display_pass_last_chance, !is_pass_active && has_unclaimed);
    set_active(m_display_pass_inactive, !is_pass_active && !has_unclaimed && is_unlocked && is_current);
    set_active(m_display_pass_preview, !is_pass_active && !has_unclaimed && is_unlocked && !is_current);
}

void WidgetFestivalRewards::on_festival_pass_activated_listener(bool is_active) {
    // Uses the state that came with the event for the banners and the rows alike, so the two
    // agree.
    refresh_pass_banners(is_active);
    for (const auto& row : m_widgets_reward) {
        if (row) row->set_pass_active(is_active);
    }
}

// Searches the loaded rows only, so it returns null during the early part of a refresh, and
// callers have to check for that.
Engine::Ref<WidgetFestivalRewardTier> WidgetFestivalRewards::row_of_rank(int rank) const {
    for (const auto& row : m_widgets_reward) {
        if (row && row->Reward() && row->Reward()->Rank() == rank) return row;
    }
    return nullptr;
}

Engine::Ref<WidgetFestivalRewardTier> WidgetFestivalRewards::WidgetComplete() const {
    const auto& ranks = PlayerRankManager::get_world_specific(m_world_type);
    if (!ranks) return nullptr;
    // The rank just completed is normally the one before the current rank: at rank 5, row 4. After
    // the last rank there is no further one to move to, so the last row itself is meant.
    const bool max_done = ranks->has_completed_rank(ranks->MaxRank());
    return row_of_rank(max_done ? ranks->MaxRank() : ranks->Rank() - 1);
}

Engine::Ref<WidgetFestivalRewardTier> WidgetFestivalRewards::WidgetCurrentRank() const {
    const auto& ranks = PlayerRankManager::get_world_specific(m_world_type);
    // Once the last rank is done no row is current.
    if (!ranks || ranks->has_completed_rank(ranks->MaxRank())) return nullptr;
    return row_of_rank(ranks->Rank());
}

void WidgetFestivalRewards::update_completed_background() {
    const auto& ranks = PlayerRankManager::get_world_specific(m_world_type);
    if (!m_sprite_completed_background || !ranks) return;
    const int highest = ranks->FestivalRankComplete();
    m_sprite_completed_background->Owner().set_active(highest >= 1);
    if (highest < 1) return;
    // Covers the bottom border and one cell for each completed rank: with cells 100 high, a border
    // of 20 and 3 ranks done, the height is 320. Without a grid only the border remains.
    const float pitch = m_grid ? m_grid->CellHeight() : 0;
    m_sprite_completed_background->set_height(
        static_cast<int>(m_sprite_completed_background->Border().bottom + pitch * static_cast<float>(highest)));
}

void WidgetFestivalRewards::animate_complete(bool instant) {
    update_completed_background();
    // This is the mark that populate held back. If the row already has it, set_complete sees no
    // change and nothing animates.
    if (const auto row = WidgetComplete()) row->set_complete(true, instant);
}

void WidgetFestivalRewards::animate_current_rank(bool instant) {
    update_completed_background();
    if (const auto row = WidgetCurrentRank()) {
        instant ? row->on_skip_rank_current_event() : row->on_rank_current_event();
    }
    // Gives back the scrolling that populate took away, even when there is no current row to
    // animate.
    if (m_should_show_rank_up) set_scrolling(true);
}

void WidgetFestivalRewards::set_scrolling(bool enabled) {
    if (m_scroll_view) m_scroll_view->set_is_enabled(enabled);
    // The drag components are switched together with the scroll view, because they are separate
    // components that take input of their own.
    for (const auto& drag : Owner().get_components_in_children<Engine::KitDragScrollView>(true)) {
        if (drag) drag->set_is_enabled(enabled);
    }
}

// The next milestone

void WidgetFestivalRewards::update_milestone_display() {
    // Runs on each move of the list. A call during a tween is dropped, and a later call picks up
    // the change.
    if (!m_milestone_display.IsSet() || m_milestone_display.IsTweening()) return;
    Engine::Ref<WidgetFestivalRewardTier> found;
    for (const auto& row : m_widgets_reward) {
        if (!row || !row->Reward() || !row->Reward()->IsMilestone()) continue;
        // Rows above the view are off screen too, so the negative y limits the search to those
        // below. The first match in list order wins.
        if (row->Owner().Position().y < 0 && !row->IsOnScreen()) {
            found = row;
            break;
        }
    }
    if (found == m_next_milestone) return;
    // Changing milestones can take two calls. The first forgets the old one, starts hiding it and
    // returns if that takes time; a later call, with the tween over, finds nothing shown and
    // brings up the new one. If hiding takes no time, the new one shows at once.
    if (m_next_milestone) {
        m_next_milestone = nullptr;
        if (m_milestone_display.hide() > 0) return;
    }
    m_next_milestone = found;
    if (found)
        m_milestone_display.show(found->Reward()->RewardPaid(), found->Reward()->Rank(),
                                 CancellationSourceDisable().token());
}

void WidgetFestivalRewards::on_scroll_to_milestone_click() {
    // The target is the row last found by update_milestone_display, so a click without a preview
    // does nothing.
    if (!m_next_milestone || !m_scroll_view) return;
    UIHelper::scroll_to(m_scroll_view, &m_next_milestone->Owner(), Engine::Vec3(0), 6);
}

// Crate contents

void WidgetFestivalRewards::on_widget_festival_reward_info_click_listener(Engine::Ref<WidgetFestivalReward> card) {
    // Cards with other kinds of reward send the same event, but only a crate has contents to show.
    if (!card || !std::dynamic_pointer_cast<RewardCrate>(card->Reward())) return;
    show_crate_info_async(card);
}

Engine::Task<> WidgetFestivalRewards::show_crate_info_async(Engine::Ref<WidgetFestivalReward> card) {
    // Taken before the load, so that disabling the widget during the wait is noticed afterwards.
    const auto token = CancellationSourceDisable().token();
    return_crate_info();
    // Held from before the wait, so the panel shows the crate that was clicked even if the card is
    // filled with another reward meanwhile.
    const auto crate = std::dynamic_pointer_cast<RewardCrate>(card->Reward());
    const auto handle = ResourceManager::create_async<WidgetCratePayout>(
        m_resource_id_widget_crate_info, m_panel ? Node(&m_panel->Owner()) : Node(&Owner()));
    co_await handle;
    if (!AsyncOperationHelper::has_result(handle)) co_return;
    const auto panel = handle.Result();
    // The card may be gone by now and is needed for the position, so the new panel goes straight
    // back to the pool.
    if (token.is_cancelled() || !card) {
        panel->return_to_pool(true);
        co_return;
    }
    m_widget_crate_info = panel;
    const float side = card->Owner().LocalPosition().x < 0 ? -1.0f : 1.0f;
    const Node anchor = m_anchor_crate_info ? m_anchor_crate_info : Node(&Owner());
    // With an unscaled anchor at the origin, offsets of 120 and 40 and a card at (-80, -200), the
    // point is (-120, 40). The shift below is then (-40, 40), which puts the panel at (-120,
    // -160).
    const Engine::Vec3 point =
        anchor->transform_point(Engine::Vec3(side * card->CrateInfoOffsetX(), card->CrateInfoOffsetY(), 0));
    panel->populate(Trel::WorldType::Main, crate ? crate->Crate() : nullptr, nullptr);
    // On the card, moved by the anchor's point. An anchor in the middle of the screen leaves the card's height with
    // the card's offset, and gives the column.
    UIHelper::match_screen_position(&panel->Owner(), &card->Owner(),
                                    Engine::Vec3(point.x - card->Owner().Position().x, point.y, point.z));
    panel->show();
    // Matched by enable_input in return_crate_info, so a shown panel has to be closed through that
    // method.
    disable_input(&panel->Owner());
}

void WidgetFestivalRewards::return_crate_info() {
    if (!m_widget_crate_info) return;
    // The member is emptied before the calls, so a nested call to this method returns at the check
    // above.
    const auto panel = std::exchange(m_widget_crate_info, nullptr);
    enable_input(&panel->Owner());
    panel->return_to_pool(true);
}

// Neither argument is looked at, so a press on the panel itself closes it as well.
void WidgetFestivalRewards::on_press_listener(Engine::Ref<Engine::SceneObject>, bool) {
    return_crate_info();
}

// Life cycle

void WidgetFestivalRewards::on_enable() {
    WidgetBase::on_enable();
    // Filled while it was hidden: the rows come now.
    if (is_festival(m_world_type) && m_widgets_reward.empty() && !m_refresh_routine) refresh();
}

void WidgetFestivalRewards::on_disable() {
    // The crate panel is not one of the rows, so pool_widgets would not return it.
    return_crate_info();
    WidgetBase::on_disable();
}

void WidgetFestivalRewards::add_listeners() {
    // Removing first keeps a second call from subscribing everything twice. It also removes the
    // base's listeners, so the base adds its own only after this.
    remove_listeners();
    WidgetBase::add_listeners();
    FestivalManager::on_festival_pass_activated_event.subscribe(
        this, &WidgetFestivalRewards::on_festival_pass_activated_listener);
    Engine::KitTouches::on_press_event.subscribe(this, &WidgetFestivalRewards::on_press_listener);
    if (m_scroll_view) m_scroll_view->on_moved_event.subscribe(this, &WidgetFestivalRewards::update_milestone_display);
    WidgetFestivalReward::on_widget_festival_reward_info_click_event.subscribe(
        this, &WidgetFestivalRewards::on_widget_festival_reward_info_click_listener);
}

// Mirrors add_listeners: a subscription added there needs its counterpart here. m_scroll_view must
// still be the view that was subscribed to.
void WidgetFestivalRewards::remove_listeners() {
    WidgetBase::remove_listeners();
    FestivalManager::on_festival_pass_activated_event.unsubscribe(
        this, &WidgetFestivalRewards::on_festival_pass_activated_listener);
    Engine::KitTouches::on_press_event.unsubscribe(this, &WidgetFestivalRewards::on_press_listener);
    if (m_scroll_view)
        m_scroll_view->on_moved_event.unsubscribe(this, &WidgetFestivalRewards::update_milestone_display);
    WidgetFestivalReward::on_widget_festival_reward_info_click_event.unsubscribe(
        this, &WidgetFestivalRewards::on_widget_festival_reward_info_click_listener);
}

}  // namespace Trel
