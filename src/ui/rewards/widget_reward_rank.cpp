/*
 * Shows a rank-up card in two forms, an ordinary one and a festival one, told apart by the
 * reward's world. The festival form adds a reward track, a banner and its own buttons, answers
 * false from CanShowNextReward(), and holds the view's input disabled from populate_async() until
 * the intro hook runs. Clip events are passed on to the track, which is looked up anew on each
 * use. Cards with and without advisor slots share the class, and is_relevant() decides which of
 * them suits a reward. The pass button follows FestivalManager's event between add_listeners() and
 * remove_listeners().
 */
#include "ui/rewards/widget_reward_rank.h"

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/config/ab_variables.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/rewards/reward_rank.h"
#include "game/events/festivals/festival_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/views/ui_base.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/festival/festival_popups.h"
#include "ui/festival/widget_festival_rewards.h"

namespace Trel {

void WidgetRewardRank::describe(Engine::TypeInfo<WidgetRewardRank>& type) {
    type.base<WidgetRewardBase>()
        .field("m_label_rank_previous", &WidgetRewardRank::m_label_rank_previous)
        .field("m_label_rank_new", &WidgetRewardRank::m_label_rank_new)
        .field("m_label_festival_name", &WidgetRewardRank::m_label_festival_name)
        .field("m_widget_festival_rewards", &WidgetRewardRank::m_widget_festival_rewards)
        .field("m_icon_banner", &WidgetRewardRank::m_icon_banner)
        .field("m_button_festival_pass", &WidgetRewardRank::m_button_festival_pass)
        .field("m_grid_festival_buttons", &WidgetRewardRank::m_grid_festival_buttons)
        .field("m_advisor_slots", &WidgetRewardRank::m_advisor_slots)
        .field("m_widgets_advisor", &WidgetRewardRank::m_widgets_advisor)
        .field("m_grid_advisors", &WidgetRewardRank::m_grid_advisors)
        .field("m_clip_intro_festival", &WidgetRewardRank::m_clip_intro_festival)
        .field("m_clip_outro_festival", &WidgetRewardRank::m_clip_outro_festival)
        .method("on_anim_rank_slam", &WidgetRewardRank::on_anim_rank_slam)
        .method("on_anim_show_complete", &WidgetRewardRank::on_anim_show_complete)
        .method("on_anim_show_current_rank", &WidgetRewardRank::on_anim_show_current_rank)
        .method("on_dismiss_click", &WidgetRewardRank::on_dismiss_click)
        .method("on_festival_pass_click", &WidgetRewardRank::on_festival_pass_click);
}

bool WidgetRewardRank::IsFestival() const {
    const auto rank = std::dynamic_pointer_cast<RewardRank>(m_reward);
    return rank && rank->WorldType() != WorldType::Main;
}

bool WidgetRewardRank::CanShowNextReward() const {
    return !IsFestival();
}

WidgetRewardBase::Clip WidgetRewardRank::AnimationClipIntro() const {
    // A card without a festival clip falls back to the ordinary one, and the outro does the same.
    return IsFestival() && m_clip_intro_festival ? m_clip_intro_festival : m_clip_intro;
}

float WidgetRewardRank::AnimationClipIntroSpeed() const {
    return Ostrik::ABVariables::ANIMATION_SPEED_RANK_UP_CREDIT_CARD->Value();
}

WidgetRewardBase::Clip WidgetRewardRank::AnimationClipOutro() const {
    return IsFestival() && m_clip_outro_festival ? m_clip_outro_festival : m_clip_outro;
}

float WidgetRewardRank::AnimationClipOutroSpeed() const {
    return Ostrik::ABVariables::ANIMATION_SPEED_RANK_UP_CREDIT_CARD->Value();
}

bool WidgetRewardRank::is_relevant(const RewardBase& reward) const {
    const auto* rank = dynamic_cast<const RewardRank*>(&reward);
    // Both lists must be empty or both filled. A card with 3 slots refuses a rank that unlocked
    // nobody, and one without slots refuses a rank that unlocked 2. The counts themselves are not
    // compared.
    return rank && m_advisor_slots.empty() == rank->AdvisorsUnlocked().empty();
}

Engine::Task<> WidgetRewardRank::populate_async(RewardPtr reward, Engine::Ref<WidgetRewardBar> widget_reward_bar) {
    co_await WidgetRewardBase::populate_async(std::move(reward), std::move(widget_reward_bar));
    // This local pointer keeps the reward alive across the awaits below, even if reset() drops
    // m_reward in the meantime.
    const auto rank = std::dynamic_pointer_cast<RewardRank>(m_reward);
    if (!rank) {
        m_reward = nullptr;
        co_return;
    }
    if (m_label_rank_previous) m_label_rank_previous->set_text(Engine::format("{0:N0}", rank->RankPrevious()));
    if (m_label_rank_new) m_label_rank_new->set_text(Engine::format("{0:N0}", rank->RankNew()));

    const bool is_festival = IsFestival();
    // Set both ways, so a card reused for an ordinary rank hides what a festival rank showed.
    if (m_widget_festival_rewards) m_widget_festival_rewards->set_active(is_festival);
    if (m_icon_banner) m_icon_banner->Owner().set_active(is_festival);
    if (m_label_festival_name) m_label_festival_name->Owner().set_active(is_festival);
    if (is_festival) {
        // Only the card's own buttons go on from a festival rank, so a tap anywhere is not offered.
        m_has_tap_hint = false;
        if (const auto track = festival_track()) track->populate(rank->WorldType());
        // The flag pairs one disable with one enable: a second populate before the intro hook has
        // run does not disable the input again for the same owner.
        if (const auto view = get_ui_base(); view && !m_is_input_disabled) {
            view->disable_input(&Owner());
            m_is_input_disabled = true;
        }
        if (m_label_festival_name)
            m_label_festival_name->set_text(WorldManager::get_display_name(FestivalManager::DisplayedFestival()));
        if (m_icon_banner)
            m_icon_banner->set_sprite(
                ThemeManagerTrel::get_sprite_info_icon(FestivalManager::CurrentFestival(), "SpriteBannerFestival00"));
        refresh_festival_pass();
    }

    const auto& advisors = rank->AdvisorsUnlocked();
    std::vector<Engine::Task<>> fills;
    for (std::size_t i = 0; i < m_advisor_slots.size(); ++i) {
        // With 3 slots and 2 advisors, slots 0 and 1 are shown and slot 2 is hidden; advisors
        // beyond the last slot are not shown. Widgets are matched to slots by index, and where
        // their list is shorter the slot is shown without a fill.
        const bool is_shown = i < advisors.size();
        if (m_advisor_slots[i]) m_advisor_slots[i]->set_active(is_shown);
        if (is_shown && i < m_widgets_advisor.size() && m_widgets_advisor[i])
            fills.push_back(m_widgets_advisor[i]->populate_async(advisors[i], true, UISource::Invalid));
    }
    for (auto& fill : fills) co_await fill;
    if (m_grid_advisors) m_grid_advisors->reposition();
}

void WidgetRewardRank::reset() {
    WidgetRewardBase::reset();
    if (m_label_rank_previous) m_label_rank_previous->set_text({});
    if (m_label_rank_new) m_label_rank_new->set_text({});
    for (const auto& slot : m_advisor_slots) {
        if (slot) slot->set_active(false);
    }
    for (const auto& card : m_widgets_advisor) {
        if (card) card->set_advisor(nullptr);
    }
}

void WidgetRewardRank::on_wait_for_animation_intro_complete() {
    WidgetRewardBase::on_wait_for_animation_intro_complete();
    // The hook can be reached by the clip's event as well as by the wait. The exchange clears the
    // flag as it reads it, so the input is enabled once, and only if this card disabled it.
    if (!std::exchange(m_is_input_disabled, false)) return;
    if (const auto view = get_ui_base()) view->enable_input(&Owner());
}

void WidgetRewardRank::skip_animation_intro() {
    WidgetRewardBase::skip_animation_intro();
    // The base moves the card's own clip to its end; the track is told separately, with a skip
    // call for each of the two show events below.
    if (const auto track = festival_track()) {
        track->on_anim_skip_complete();
        track->on_anim_skip_current_rank();
    }
}

void WidgetRewardRank::on_anim_rank_slam() {
    SoundManager::play_sound(SoundType::GenericSlam);
}

void WidgetRewardRank::on_anim_show_complete() {
    if (const auto track = festival_track()) track->on_anim_show_complete();
}

void WidgetRewardRank::on_anim_show_current_rank() {
    if (const auto track = festival_track()) track->on_anim_show_current_rank();
}

void WidgetRewardRank::add_listeners() {
    WidgetRewardBase::add_listeners();
    // Object and method must match those in remove_listeners(), or the subscription would not be
    // found there.
    FestivalManager::on_festival_pass_activated_event.subscribe(this,
                                                                &WidgetRewardRank::on_festival_pass_activated_listener);
}

void WidgetRewardRank::remove_listeners() {
    WidgetRewardBase::remove_listeners();
    FestivalManager::on_festival_pass_activated_event.unsubscribe(
        this, &WidgetRewardRank::on_festival_pass_activated_listener);
}

void WidgetRewardRank::on_festival_pass_activated_listener(bool /*is_active*/) {
    // The argument is ignored, because refresh_festival_pass() asks FestivalManager for the state
    // itself; an ordinary card skips the refresh.
    if (IsFestival()) refresh_festival_pass();
}

void WidgetRewardRank::refresh_festival_pass() {
    // The button is offered only while the pass is not active; the grid is then laid out again,
    // since its set of visible buttons may have changed.
    if (m_button_festival_pass) m_button_festival_pass->set_active(!FestivalManager::IsPassActive());
    if (m_grid_festival_buttons) m_grid_festival_buttons->reposition();
}

void WidgetRewardRank::on_dismiss_click() {
    if (const auto view = get_ui_base()) view->dismiss(UISource::Invalid);
}

void WidgetRewardRank::on_festival_pass_click() {
    const auto rank = std::dynamic_pointer_cast<RewardRank>(m_reward);
    PopupManager::show<PopupFestivalPass>({rank ? rank->WorldType() : WorldType::Invalid});
}

Engine::Ref<WidgetFestivalRewards> WidgetRewardRank::festival_track() const {
    // The node may be unset, so callers test the result before they use the track.
    if (!m_widget_festival_rewards) return nullptr;
    return m_widget_festival_rewards->get_component_in_children<WidgetFestivalRewards>(true);
}

}  // namespace Trel
