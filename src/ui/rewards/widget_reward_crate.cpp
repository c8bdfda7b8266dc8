/*
 * Fills and plays two kinds of reward card, one for a crate and one for a time warp. Each lets the
 * base store the reward, then casts it to its own type and drops it if the cast fails, so a card
 * that could not be filled holds no reward. Sprites are looked up by the reward's world. The crate
 * card also adds a sound to its intro and outro and takes its speed from an AB variable, while the
 * time warp card keeps the base's playback as it is.
 */
#include "ui/rewards/widget_reward_crate.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/config/ab_variables.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_time_warp.h"
#include "game/spine/text/string_helper.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

// Crate

void WidgetRewardCrate::describe(Engine::TypeInfo<WidgetRewardCrate>& type) {
    type.base<WidgetRewardBase>()
        .field("m_icon_open", &WidgetRewardCrate::m_icon_open)
        .field("m_icon_closed", &WidgetRewardCrate::m_icon_closed)
        .field("m_label_name", &WidgetRewardCrate::m_label_name)
        .field("m_play_sound_delay_outro", &WidgetRewardCrate::m_play_sound_delay_outro);
}

float WidgetRewardCrate::AnimationClipIntroSpeed() const {
    // Intro and outro read the same variable, so one value paces both; the base plays neither at
    // zero or less.
    return Ostrik::ABVariables::ANIMATION_SPEED_REWARDS_CRATE_OPEN->Value();
}

float WidgetRewardCrate::AnimationClipOutroSpeed() const {
    return Ostrik::ABVariables::ANIMATION_SPEED_REWARDS_CRATE_OPEN->Value();
}

bool WidgetRewardCrate::is_relevant(const RewardBase& reward) const {
    return dynamic_cast<const RewardCrate*>(&reward) != nullptr;
}

Engine::Task<> WidgetRewardCrate::populate_async(RewardPtr reward, Engine::Ref<WidgetRewardBar> widget_reward_bar) {
    // The base has to store the reward first, since the cast below reads m_reward and the
    // parameter has been moved from.
    co_await WidgetRewardBase::populate_async(std::move(reward), std::move(widget_reward_bar));
    const auto crate_reward = std::dynamic_pointer_cast<RewardCrate>(m_reward);
    const CrateBase* crate = crate_reward ? crate_reward->Crate() : nullptr;
    // A reward of another type and a crate reward without a crate end alike: the card holds no
    // reward, and its icons and name are left untouched.
    if (!crate) {
        m_reward = nullptr;
        co_return;
    }
    const bool is_video = crate_reward->AppliedVideoBonus();
    const WorldType world = crate->WorldType();
    if (m_icon_open)
        m_icon_open->set_sprite(ThemeManagerTrel::get_sprite_info_common(
            world, is_video ? crate->SpriteOpenVideoBonus() : crate->SpriteOpen()));
    if (m_icon_closed)
        m_icon_closed->set_sprite(ThemeManagerTrel::get_sprite_info_common(
            world, is_video ? crate->SpriteClosedVideoBonus() : crate->SpriteClosed()));
    if (m_label_name) m_label_name->set_text(is_video ? crate->DisplayNameVideo() : crate->DisplayName());
}

float WidgetRewardCrate::play_animation_intro() {
    SoundManager::play_sound(SoundType::CratesEnter);
    return WidgetRewardBase::play_animation_intro();
}

float WidgetRewardCrate::play_animation_outro() {
    // The delay is passed as it stands, not divided by the outro speed: at speed 2 the clip takes
    // half its time, but the sound keeps its default delay of 0.25.
    SoundManager::play_sound(SoundType::CratesOpen, m_play_sound_delay_outro);
    return WidgetRewardBase::play_animation_outro();
}

// Time warp

void WidgetRewardTimeWarp::describe(Engine::TypeInfo<WidgetRewardTimeWarp>& type) {
    type.base<WidgetRewardBase>()
        .field("m_icon_time_warp", &WidgetRewardTimeWarp::m_icon_time_warp)
        .field("m_label_duration", &WidgetRewardTimeWarp::m_label_duration);
}

bool WidgetRewardTimeWarp::is_relevant(const RewardBase& reward) const {
    return dynamic_cast<const RewardTimeWarp*>(&reward) != nullptr;
}

Engine::Task<> WidgetRewardTimeWarp::populate_async(RewardPtr reward, Engine::Ref<WidgetRewardBar> widget_reward_bar) {
    co_await WidgetRewardBase::populate_async(std::move(reward), std::move(widget_reward_bar));
    const auto warp = std::dynamic_pointer_cast<RewardTimeWarp>(m_reward);
    // A null reward ends here as well, because casting an empty pointer gives an empty pointer.
    if (!warp) {
        m_reward = nullptr;
        co_return;
    }
    if (m_icon_time_warp)
        m_icon_time_warp->set_sprite(
            ThemeManagerTrel::get_sprite_info_common(warp->WorldType(), warp->IconUnclaimed()));
    if (m_label_duration) m_label_duration->set_text(StringHelper::build_timer(warp->Seconds()));
}

}  // namespace Trel
