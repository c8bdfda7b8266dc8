/*
 * Turns a list of rewards into a grid of pooled cells, plays an intro over it, and on a click
 * plays the outro, hides itself and raises its event. The cells are created one after another,
 * each at the next attach point, and only then are the grids laid out. m_widget_index, the next
 * free point, carries over from one fill to the next until reset() returns the cells and sets it
 * to zero. A handle in m_wait_for_outro marks a dismissal that is under way.
 */
#include "ui/rewards/widget_rewards_summary.h"

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_grid.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_currency.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/rewards/widget_advisor_reward_summary.h"
#include "ui/rewards/widget_reward_summary_cells.h"

namespace Trel {

using Ostrik::CoroutineHelper;

void WidgetRewardsSummary::describe(Engine::TypeInfo<WidgetRewardsSummary>& type) {
    type.base<WidgetBase>()
        .field("m_animation", &WidgetRewardsSummary::m_animation)
        .field("m_animation_clip_intro", &WidgetRewardsSummary::m_animation_clip_intro)
        .field("m_animation_clip_outro", &WidgetRewardsSummary::m_animation_clip_outro)
        .field("m_grid_primary", &WidgetRewardsSummary::m_grid_primary)
        .field("m_grids_secondary", &WidgetRewardsSummary::m_grids_secondary)
        .field("m_attach_points", &WidgetRewardsSummary::m_attach_points)
        .field("m_resource_id_widget_currency_soft", &WidgetRewardsSummary::m_resource_id_widget_currency_soft)
        .field("m_resource_id_widget_currency_premium", &WidgetRewardsSummary::m_resource_id_widget_currency_premium)
        .field("m_resource_id_widget_currency_advisor", &WidgetRewardsSummary::m_resource_id_widget_currency_advisor)
        .field("m_resource_id_widget_currency_lineage", &WidgetRewardsSummary::m_resource_id_widget_currency_lineage)
        .field("m_resource_id_widget_advisor", &WidgetRewardsSummary::m_resource_id_widget_advisor)
        .method("on_click", &WidgetRewardsSummary::on_click)
        .method("on_anim_reward_slam", &WidgetRewardsSummary::on_anim_reward_slam);
}

// The first test that matches decides. A null ID makes populate_async() pass over the currency,
// which then takes no attach point.
Trel::ResourceID WidgetRewardsSummary::get_resource_id_currency(const CurrencyType& currency_type) const {
    if (CurrencyType::is_lineage_currency(currency_type)) return m_resource_id_widget_currency_lineage;
    if (currency_type == CurrencyType::CURRENCY_ADVISOR) return m_resource_id_widget_currency_advisor;
    if (currency_type == CurrencyType::CURRENCY_FESTIVAL_ADVISOR)
        return {RESOURCE_PATH_WIDGET_CURRENCY_FESTIVAL_ADVISOR, ".prefab"};
    if (currency_type == CurrencyType::CURRENCY_PREMIUM) return m_resource_id_widget_currency_premium;
    if (CurrencyType::is_currency_soft(currency_type)) return m_resource_id_widget_currency_soft;
    return {};
}

Engine::Task<> WidgetRewardsSummary::populate_async(RewardList rewards) {
    if (rewards.empty()) co_return;
    // Taken before the first await and checked after the later ones, so a fill that is cancelled
    // midway neither adds more cells nor starts the intro.
    const auto token = CancellationSourceDisable().token();
    // Must come before the loop, which takes one attach point for each entry that has a cell.
    RewardCurrency::consolidate_currency(rewards);

    for (const RewardPtr& reward : rewards) {
        // Keeps the index valid for add_cell_async(). With 6 points, the loop ends at the reward
        // that follows the one placed at index 5.
        if (m_widget_index >= std::ssize(m_attach_points)) break;
        if (const auto currency = std::dynamic_pointer_cast<RewardCurrency>(reward)) {
            const Trel::ResourceID id = get_resource_id_currency(currency->CurrencyType());
            if (id.IsNull()) continue;
            if (!co_await add_cell_async(id, reward, token)) co_return;
        } else if (std::dynamic_pointer_cast<RewardAdvisor>(reward)) {
            if (!co_await add_cell_async(m_resource_id_widget_advisor, reward, token)) co_return;
        }
    }
    if (token.is_cancelled()) co_return;

    // Points are used from the front, so the index alone tells which are taken: after 3 cells, the
    // parents of points 0 to 2 are shown and the rest hidden. This precedes layout(), which counts
    // active children.
    for (int i = 0; i < std::ssize(m_attach_points); ++i) {
        const Node& point = m_attach_points[i];
        if (point && point->Parent()) point->Parent()->set_active(i < m_widget_index);
    }
    layout();
    if (!m_animation || !m_animation_clip_intro) co_return;
    m_animation->state(m_animation_clip_intro)
        ->set_speed(Ostrik::ABVariables::ANIMATION_SPEED_REWARDS_REWARD_SUMMARY_REVEAL->Value());
    m_animation->set_is_enabled(true);
    m_animation->stop();
    m_animation->play(m_animation_clip_intro);
}

// Returns false only on cancellation. A missing attach point or a cell that could not be created
// gives true, so the loop goes on with the next point.
Engine::Task<bool> WidgetRewardsSummary::add_cell_async(const Trel::ResourceID& resource_id, RewardPtr reward,
                                                        Engine::CancellationToken token) {
    const Node parent = m_attach_points[m_widget_index];
    // The point is claimed before the await, so WidgetIndex() already counts a cell that is still
    // being created.
    ++m_widget_index;
    if (!parent) co_return true;
    const auto cell = co_await ResourceManager::create_async<WidgetBase>(resource_id, parent);
    // This cell is not yet in m_widget_rewards, where reset() would find it, so it has to go back
    // to the pool here.
    if (token.is_cancelled()) {
        if (cell) cell->return_to_pool();
        co_return false;
    }
    if (!cell) co_return true;
    // Listed before it is filled, so that reset() returns it even if the fill is cut short.
    m_widget_rewards.push_back(cell);
    if (const auto currency_cell = cell.as<WidgetCurrencyRewardSummary>()) {
        co_await currency_cell->populate_async(*std::static_pointer_cast<RewardCurrency>(reward));
    } else if (const auto advisor_cell = cell.as<WidgetAdvisorRewardSummary>()) {
        co_await advisor_cell->populate_async(std::static_pointer_cast<RewardAdvisor>(reward));
    }
    co_return !token.is_cancelled();
}

void WidgetRewardsSummary::layout() {
    Owner().set_active(true);
    for (int i = 0; i < std::ssize(m_grids_secondary); ++i) {
        const auto& grid = m_grids_secondary[i];
        if (!grid) continue;
        int active = 0;
        // The child's own flag is read, not that of its parents, so a grid that an earlier layout
        // hid can still be counted and shown again.
        for (const auto& child : grid->Owner().Children()) active += child->IsActiveSelf() ? 1 : 0;
        // True only for the first secondary grid with fewer than three active children: 2 gives
        // true, 3 gives false, and the second grid gets false whatever its count.
        grid->set_hides_inactive(active < 3 && i == 0);
        grid->Owner().set_active(active > 0);
        grid->reposition();
    }
    if (m_grid_primary) m_grid_primary->reposition();
}

bool WidgetRewardsSummary::IsAnimationPlaying() const {
    return m_animation && m_animation->IsPlaying();
}

// A click is ignored during the outro, takes a running intro to its end, or else starts the outro.
void WidgetRewardsSummary::on_click() {
    if (m_wait_for_outro) return;
    if (m_animation && m_animation_clip_intro && m_animation->is_playing(m_animation_clip_intro->Name())) {
        const auto state = m_animation->state(m_animation_clip_intro);
        m_animation->stop();
        // Sampling at the clip's full length puts the cells in their final pose at once. This
        // click is then used up; dismissing takes another.
        state->set_time(m_animation_clip_intro->Length());
        m_animation->sample();
        return;
    }
    const float speed = Ostrik::ABVariables::ANIMATION_SPEED_REWARDS_REWARD_SUMMARY_DISMISS->Value();
    float duration = 0;
    if (m_animation && m_animation_clip_outro) {
        m_animation->state(m_animation_clip_outro)->set_speed(speed);
        m_animation->set_is_enabled(true);
        m_animation->play(m_animation_clip_outro);
        // The wait is divided by the clip's own speed: 1 second at speed 2 lasts 0.5. Without an
        // outro it stays 0, and the dismissal still runs through on_outro_complete().
        duration = m_animation_clip_outro->Length() / speed;
    }
    CoroutineHelper::wait_to_call(this, {this, &WidgetRewardsSummary::on_outro_complete}, m_wait_for_outro,
                                  static_cast<double>(duration));
}

// The event comes last, so its listeners find the widget hidden, its cells returned and its index
// at zero.
void WidgetRewardsSummary::on_outro_complete() {
    m_wait_for_outro = {};
    Owner().set_active(false);
    reset();
    on_dismiss_event.raise();
}

void WidgetRewardsSummary::reset() {
    for (const auto& cell : std::exchange(m_widget_rewards, {})) {
        if (cell) cell->return_to_pool();
    }
    m_widget_index = 0;
}

void WidgetRewardsSummary::on_anim_reward_slam(int index) {
    if (index >= 0 && index < std::ssize(m_widget_rewards)) SoundManager::play_sound(SoundType::RewardSummarySlam);
}

// The base class does not know the outro's handle. An empty handle is ruled out first, or it would
// match m_wait_for_outro whenever no outro is pending.
bool WidgetRewardsSummary::is_active(const Engine::RoutineHandle& handle) const {
    return (handle && handle == m_wait_for_outro) || WidgetBase::is_active(handle);
}

// Once the routines are stopped, on_outro_complete() no longer comes to clear the handle, and
// on_click() would go on ignoring clicks.
void WidgetRewardsSummary::on_stop_all_coroutines() {
    WidgetBase::on_stop_all_coroutines();
    m_wait_for_outro = {};
}

}  // namespace Trel
