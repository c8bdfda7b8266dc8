/*
 * Builds and moves the track of rewards beside a reveal. populate turns a festival, or a grant of
 * several parts, into one pooled tier for each stop, and finish puts the track at its start with
 * the first tier current. After that, next_reward is called with each reward revealed: it finds
 * the tier by that reward, slides the track for a free one, and marks what came before as
 * complete. Tiers go back to the pool in reset, which runs before a new track is built and when
 * the bar is dismissed.
 */
#include "ui/rewards/widget_reward_bar.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/rewards/reward_festival.h"
#include "ui/festival/widget_festival_reward.h"

namespace Trel {

// Tier

void WidgetRewardBarTier::describe(Engine::TypeInfo<WidgetRewardBarTier>& type) {
    type.base<WidgetBase>()
        .field("m_widget_reward_free", &WidgetRewardBarTier::m_widget_reward_free)
        .field("m_widget_reward_paid", &WidgetRewardBarTier::m_widget_reward_paid)
        .field("m_label_rank", &WidgetRewardBarTier::m_label_rank)
        .field("m_display_current_free", &WidgetRewardBarTier::m_display_current_free)
        .field("m_display_current_paid", &WidgetRewardBarTier::m_display_current_paid)
        .field("m_tweens_current_free", &WidgetRewardBarTier::m_tweens_current_free)
        .field("m_tweens_current_paid", &WidgetRewardBarTier::m_tweens_current_paid)
        .field("m_display_premium_lock", &WidgetRewardBarTier::m_display_premium_lock)
        .field("m_sprites_premium_desaturate", &WidgetRewardBarTier::m_sprites_premium_desaturate)
        .field("m_sprites_free_desaturate", &WidgetRewardBarTier::m_sprites_free_desaturate);
}

// Records which premium sprites are grey before apply_grey_out changes them. The list is cleared
// first, and a missing sprite still adds an entry, so that index i stays the same sprite in both
// lists.
void WidgetRewardBarTier::on_create() {
    WidgetBase::on_create();
    m_materials_original.clear();
    for (const auto& sprite : m_sprites_premium_desaturate) m_materials_original.push_back(sprite && sprite->IsGrey());
}

void WidgetRewardBarTier::populate_card(const Engine::Ref<WidgetFestivalReward>& card, const RewardPtr& reward,
                                        const std::vector<RewardTypeScale>& reward_scales) {
    // A null reward is passed on to the card as well, and the fill is not awaited.
    if (card) card->populate_async(reward, false, false, reward_scales);
}

// A part of a grant uses the free side only: the paid reward and the tier are null, the rank is
// blank and the lock is off. It counts as unlocked.
void WidgetRewardBarTier::populate(RewardPtr reward, const std::vector<RewardTypeScale>& reward_scales) {
    m_is_unlocked = true;
    m_reward_free = std::move(reward);
    m_reward_paid = nullptr;
    m_reward_tier = nullptr;
    populate_card(m_widget_reward_free, m_reward_free, reward_scales);
    populate_card(m_widget_reward_paid, nullptr, reward_scales);
    for (const auto& label : m_label_rank) {
        if (label) label->set_text({});
    }
    if (m_display_premium_lock) m_display_premium_lock->set_active(false);
    set_displays(m_display_current_free, false);
    set_displays(m_display_current_paid, false);
    TweenHelper::reset(m_tweens_current_free);
    TweenHelper::reset(m_tweens_current_paid);
}

// A null tier gives null rewards and a blank rank. m_is_unlocked has to be set before
// apply_grey_out, which reads it.
void WidgetRewardBarTier::populate(std::shared_ptr<RewardFestivalTier> reward_tier, bool is_unlocked, bool is_paid,
                                   const std::vector<RewardTypeScale>& reward_scales) {
    m_reward_tier = std::move(reward_tier);
    m_is_unlocked = is_unlocked;
    m_reward_free = m_reward_tier ? m_reward_tier->RewardFree() : nullptr;
    m_reward_paid = m_reward_tier ? m_reward_tier->RewardPaid() : nullptr;
    populate_card(m_widget_reward_free, m_reward_free, reward_scales);
    populate_card(m_widget_reward_paid, m_reward_paid, reward_scales);
    const std::string rank = m_reward_tier ? std::to_string(m_reward_tier->Rank()) : std::string();
    for (const auto& label : m_label_rank) {
        if (label) label->set_text(rank);
    }
    apply_grey_out(is_paid);
    if (m_display_premium_lock) m_display_premium_lock->set_active(!is_paid);
    set_displays(m_display_current_free, false);
    set_displays(m_display_current_paid, false);
    TweenHelper::reset(m_tweens_current_free);
    TweenHelper::reset(m_tweens_current_paid);
}

void WidgetRewardBarTier::apply_grey_out(bool is_paid) {
    for (std::size_t i = 0; i < m_sprites_premium_desaturate.size(); ++i) {
        const auto& sprite = m_sprites_premium_desaturate[i];
        // A premium sprite gets its recorded look back only with a paid pass and an unlocked tier.
        // One that was grey when recorded stays grey even then.
        if (sprite) sprite->set_is_grey(is_paid && m_is_unlocked ? m_materials_original[i] : true);
    }
    for (std::size_t i = 0; i < m_sprites_free_desaturate.size(); ++i) {
        const auto& sprite = m_sprites_free_desaturate[i];
        if (!sprite) continue;
        // The free list borrows the looks captured from the premium one, index by index.
        if (i >= m_materials_original.size()) {
            Ostrik::DebugManager::log_error(
                "WidgetRewardBarTier", "WidgetRewardBarTier: more free grey-out sprites than premium ones, skipping " +
                                           sprite->Owner().Name());
            continue;
        }
        // The free side does not depend on the pass, only on the tier being unlocked.
        sprite->set_is_grey(m_is_unlocked ? m_materials_original[i] : true);
    }
}

void WidgetRewardBarTier::set_displays(const std::vector<Node>& displays, bool is_active) {
    for (const auto& display : displays) {
        if (display) display->set_active(is_active);
    }
}

void WidgetRewardBarTier::set_complete(bool is_paid) {
    // The two sides exclude each other: turning on the highlight of one turns off that of the
    // other.
    set_displays(is_paid ? m_display_current_paid : m_display_current_free, true);
    set_displays(is_paid ? m_display_current_free : m_display_current_paid, false);
    auto& tweens = is_paid ? m_tweens_current_paid : m_tweens_current_free;
    if (TweenHelper::is_any_playing(tweens)) TweenHelper::play(tweens, true, true);
    // Only a card that holds a reward is marked, so an empty side does not show as completed.
    if (const auto& card = is_paid ? m_widget_reward_paid : m_widget_reward_free; card && card->Reward())
        card->set_complete(true, false);
}

void WidgetRewardBarTier::set_current(bool is_paid) {
    set_displays(is_paid ? m_display_current_paid : m_display_current_free, true);
    set_displays(is_paid ? m_display_current_free : m_display_current_paid, false);
    TweenHelper::play(is_paid ? m_tweens_current_paid : m_tweens_current_free, true, true);
}

// Bar

void WidgetRewardBar::describe(Engine::TypeInfo<WidgetRewardBar>& type) {
    type.base<WidgetBase>()
        .field("m_display_free", &WidgetRewardBar::m_display_free)
        .field("m_display_premium", &WidgetRewardBar::m_display_premium)
        .field("m_display_pass_active", &WidgetRewardBar::m_display_pass_active)
        .field("m_grid", &WidgetRewardBar::m_grid)
        .field("m_tween", &WidgetRewardBar::m_tween)
        .field("m_resource_id_widget_bar_tier", &WidgetRewardBar::m_resource_id_widget_bar_tier)
        .field("m_sprite_bar_background", &WidgetRewardBar::m_sprite_bar_background)
        .field("m_reward_scales", &WidgetRewardBar::m_reward_scales);
}

// Keeps the flag and the node in step, as IsVisible answers from the flag alone.
void WidgetRewardBar::set_is_visible(bool is_visible) {
    m_is_visible = is_visible;
    Owner().set_active(is_visible);
}

// A card that hid the bar brings it back through here; the check keeps an empty track from
// appearing.
void WidgetRewardBar::set_visible(bool is_visible) {
    if (!m_widget_bar_tier.empty()) set_is_visible(is_visible);
}

// Either kind of track first returns the old tiers, then shows the bar before the new ones have
// loaded. A null reward fails both casts and hides the bar, as does a grant with a single part.
Engine::Task<> WidgetRewardBar::populate(RewardPtr reward) {
    if (std::dynamic_pointer_cast<RewardFestival>(reward)) {
        reset();
        set_is_visible(true);
        co_await populate_festival_async(std::move(reward), CancellationSourceDisable().token());
    } else if (std::dynamic_pointer_cast<RewardProgressContainer>(reward) && reward->SubRewards().size() > 1) {
        reset();
        set_is_visible(true);
        co_await populate_container_async(std::move(reward), CancellationSourceDisable().token());
    } else {
        set_is_visible(false);
    }
}

// Returns null both when the token was cancelled and when no tier could be made, so callers check
// the token first to tell the two apart.
Engine::Task<Engine::Ref<WidgetRewardBarTier>> WidgetRewardBar::create_tier_async(Engine::CancellationToken token) {
    const Node parent = m_grid ? Node(&m_grid->Owner()) : Node(&Owner());
    const auto tier =
        co_await ResourceManager::create_async<WidgetRewardBarTier>(m_resource_id_widget_bar_tier, parent);
    // The cancel can come while the tier loads. The tier is not in the list yet, so reset would
    // not find it and it has to go back to the pool here.
    if (token.is_cancelled()) {
        if (tier) tier->return_to_pool();
        co_return nullptr;
    }
    if (tier) tier->Owner().set_active(true);
    co_return tier;
}

Engine::Task<> WidgetRewardBar::populate_festival_async(RewardPtr reward, Engine::CancellationToken token) {
    // The cast is unchecked: populate has already made sure of the type.
    const auto festival = std::static_pointer_cast<RewardFestival>(reward);
    m_is_paid = festival->RewardPassTier() == FestivalRewardPassTier::Paid;
    if (m_display_free) m_display_free->set_active(true);
    if (m_display_premium) m_display_premium->set_active(true);
    for (const auto& display : m_display_pass_active) {
        if (display) display->set_active(m_is_paid);
    }
    for (const auto& tier_reward : festival->RewardTiers()) {
        const auto tier = co_await create_tier_async(token);
        // A cancelled build stops without finish. The tiers added so far stay in the list until
        // reset returns them.
        if (token.is_cancelled()) co_return;
        if (!tier) continue;
        // At festival rank 3, tiers of rank 1 to 3 are unlocked and rank 4 is locked. A null tier
        // counts as locked.
        const bool is_unlocked = tier_reward && festival->Rank() >= tier_reward->Rank();
        tier->populate(tier_reward, is_unlocked, m_is_paid, m_reward_scales);
        m_widget_bar_tier.push_back(tier);
    }
    finish();
}

Engine::Task<> WidgetRewardBar::populate_container_async(RewardPtr reward, Engine::CancellationToken token) {
    if (m_display_free) m_display_free->set_active(false);
    if (m_display_premium) m_display_premium->set_active(false);
    // With the pass off, next_reward completes the free side of each tier that it leaves, which is
    // the only side that a part of a grant fills.
    m_is_paid = false;
    // The coroutine owns its copy of the reward pointer, so the reward lives on through the awaits
    // in this loop.
    for (const RewardPtr& part : reward->SubRewards()) {
        const auto tier = co_await create_tier_async(token);
        if (token.is_cancelled()) co_return;
        if (!tier) continue;
        tier->populate(part, m_reward_scales);
        m_widget_bar_tier.push_back(tier);
    }
    finish();
}

// Without a grid the width is 0, so the slide does not move and the background gets no width.
float WidgetRewardBar::CellWidth() const {
    return m_grid ? m_grid->CellWidth() : 0;
}

void WidgetRewardBar::reset_slide() {
    if (!m_tween) return;
    m_tween->from = Engine::Vec3(-CellWidth(), 0, 0);
    // The next slide starts from this end point, so it must match the position set below.
    m_tween->to = Engine::Vec3(0);
    m_tween->Owner().set_local_position(Engine::Vec3(0));
}

// Called once all tiers are in the list, because the grid and the background width depend on them.
void WidgetRewardBar::finish() {
    reset_slide();
    if (!m_widget_bar_tier.empty() && m_widget_bar_tier.front()) m_widget_bar_tier.front()->set_current(false);
    if (m_grid) m_grid->reposition();
    if (m_sprite_bar_background) {
        const auto count = static_cast<float>(m_widget_bar_tier.size());
        // The background is one cell shorter than the track: 4 tiers of width 100 give 300.
        m_sprite_bar_background->set_width(static_cast<int>(CellWidth() * (count - 1)));
    }
}

void WidgetRewardBar::next_reward(const RewardPtr& reward) {
    // The null check matters for the search below: a part of a grant has a null paid reward, which
    // a null argument would match.
    if (m_widget_bar_tier.empty() || m_is_paused || !Owner().IsActiveInHierarchy() || !reward) return;
    // Compares pointers, so it must be given the same reward object that the tier was filled with.
    // A reward outside the track changes nothing.
    const auto found = std::ranges::find_if(m_widget_bar_tier, [&](const auto& tier) {
        return tier && (tier->RewardFree() == reward || tier->RewardPaid() == reward);
    });
    if (found == m_widget_bar_tier.end()) return;
    const auto& tier = *found;
    const Engine::Ref<WidgetRewardBarTier> previous = found == m_widget_bar_tier.begin() ? nullptr : *(found - 1);
    // The paid reward shares its tier with the free one, so the track stays put: the free side is
    // completed and the highlight passes to the paid side.
    if (tier->RewardPaid() == reward) {
        tier->set_complete(false);
        tier->set_current(true);
        return;
    }
    if (found == m_widget_bar_tier.begin()) {
        reset_slide();
    } else if (m_tween) {
        // Each slide starts where the last one was to end, not where the track is now, so quick
        // reveals do not add up to an offset. With cells of 100 the second tier slides from 0 to
        // -100 and the third from -100 to -200.
        m_tween->from = m_tween->to;
        m_tween->to = m_tween->from - Engine::Vec3(CellWidth(), 0, 0);
        TweenHelper::play(TweenHelper::Tween(m_tween), true, true);
    }
    // The side left last is the one to complete: the paid one with a paid pass, as the free one
    // was completed when the paid reward came up, and otherwise the free one.
    if (previous) previous->set_complete(m_is_paid);
    tier->set_current(false);
}

void WidgetRewardBar::reset() {
    // The member list is emptied before the tiers are returned, so it does not hold tiers that are
    // already back in the pool.
    for (const auto& tier : std::exchange(m_widget_bar_tier, {})) {
        if (tier) tier->return_to_pool();
    }
    // A pause does not carry over to the next track, where it would make next_reward ignore the
    // reveals.
    m_is_paused = false;
}

void WidgetRewardBar::on_dismiss_start() {
    WidgetBase::on_dismiss_start();
    reset();
}

}  // namespace Trel
