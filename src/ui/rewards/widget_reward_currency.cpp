/*
 * Shows a currency reward as a card whose own amount counts up while a balance counter climbs by
 * the granted sum. populate_async() sets the counter back to before this card, the intro hook
 * moves the amount from its base to its full value, and show_flyoffs() sends the icons off and
 * times the counter's move. s_currency_deltas is shared between the cards and holds what is still
 * to be revealed per currency, so several cards of one currency step towards the final balance in
 * turn. The flyoff animation comes from outside and has to be set before populate_async() for its
 * icons to get sprites.
 */
#include "ui/rewards/widget_reward_currency.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/rewards/reward_currency.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/currency/widget_currency.h"

namespace Trel {

using Ostrik::CoroutineHelper;

namespace {

constexpr std::string_view LOG_SYSTEM = "WidgetRewardCurrency";

// Paces both the intro and the flyoffs, so the two stay in step when the variable changes.
float reveal_speed() {
    return Ostrik::ABVariables::ANIMATION_SPEED_REWARDS_REWARD_REVEAL->Value();
}

}  // namespace

void WidgetRewardCurrency::describe(Engine::TypeInfo<WidgetRewardCurrency>& type) {
    type.base<WidgetRewardBase>()
        .field("m_widget_currency", &WidgetRewardCurrency::m_widget_currency)
        .field("m_widget_currency_delta", &WidgetRewardCurrency::m_widget_currency_delta)
        .field("m_label_currency_type", &WidgetRewardCurrency::m_label_currency_type)
        .field("m_label_description", &WidgetRewardCurrency::m_label_description)
        .field("m_label_multiplier", &WidgetRewardCurrency::m_label_multiplier)
        .field("m_icon_reward_card_background", &WidgetRewardCurrency::m_icon_reward_card_background)
        .field("m_display_video_bonus", &WidgetRewardCurrency::m_display_video_bonus)
        .field("m_clip_multiplier_intro", &WidgetRewardCurrency::m_clip_multiplier_intro)
        .field("m_clip_multiplier_outro", &WidgetRewardCurrency::m_clip_multiplier_outro)
        .field("m_flyoff_impact_time", &WidgetRewardCurrency::m_flyoff_impact_time)
        .field("m_flyoff_num_sounds", &WidgetRewardCurrency::m_flyoff_num_sounds)
        .field("m_flyoff_sound_interval", &WidgetRewardCurrency::m_flyoff_sound_interval)
        .method("on_anim_multiplier_slam", &WidgetRewardCurrency::on_anim_multiplier_slam);
}

std::string WidgetRewardCurrency::get_background_sprite_name(const CurrencyType& currency_type) {
    if (CurrencyType::is_lineage_currency(currency_type)) return "T_BackgroundRewardCurrencyLineage";
    if (CurrencyType::is_time_warp_currency(currency_type)) return "T_BackgroundRewardCurrencyTimeWarp";
    if (CurrencyType::is_currency_advisor(currency_type)) return "T_BackgroundRewardCurrencyAdvisor";
    if (CurrencyType::is_currency_soft(currency_type)) return "T_BackgroundRewardCurrencySoft";
    if (currency_type == CurrencyType::CURRENCY_PREMIUM) return "T_BackgroundRewardCurrencyPremium";
    // A festival pass is bought in the shop and revealed like any purchase, so it needs a card as well.
    for (const auto& [size, pass] : CurrencyType::CURRENCIES_FESTIVAL_PASS()) {
        if (currency_type == pass) return "T_BackgroundRewardCurrencyPremium";
    }
    Ostrik::DebugManager::log_error(LOG_SYSTEM, "No background sprite name for " + currency_type.to_string());
    return {};
}

std::shared_ptr<RewardCurrency> WidgetRewardCurrency::RewardAsCurrency() const {
    return std::dynamic_pointer_cast<RewardCurrency>(m_reward);
}

bool WidgetRewardCurrency::HasMultiplier() const {
    const auto reward = RewardAsCurrency();
    // A multiplier of exactly 1 counts as none, so the plain clips are used and there is no delay;
    // the same holds for an empty card.
    return reward && reward->Multiplier() > 1;
}

float WidgetRewardCurrency::PostIntroDelay() const {
    // Gives the amount time to count from its base to its full value before the flyoffs; the base
    // class divides this by the intro speed along with the clip's length.
    return HasMultiplier() && m_widget_currency_delta ? m_widget_currency_delta->DurationUpdate() : 0;
}

WidgetRewardBase::Clip WidgetRewardCurrency::AnimationClipIntro() const {
    return HasMultiplier() ? m_clip_multiplier_intro : m_clip_intro;
}

float WidgetRewardCurrency::AnimationClipIntroSpeed() const {
    return reveal_speed();
}

WidgetRewardBase::Clip WidgetRewardCurrency::AnimationClipOutro() const {
    return HasMultiplier() ? m_clip_multiplier_outro : m_clip_outro;
}

float WidgetRewardCurrency::AnimationClipOutroSpeed() const {
    return Ostrik::ABVariables::ANIMATION_SPEED_REWARDS_REWARD_DISMISS->Value();
}

bool WidgetRewardCurrency::is_relevant(const RewardBase& reward) const {
    return dynamic_cast<const RewardCurrency*>(&reward) != nullptr;
}

Engine::Task<> WidgetRewardCurrency::populate_async(RewardPtr reward, Engine::Ref<WidgetRewardBar> widget_reward_bar) {
    co_await WidgetRewardBase::populate_async(std::move(reward), std::move(widget_reward_bar));
    const auto currency_reward = RewardAsCurrency();
    if (!currency_reward) {
        m_reward = nullptr;
        co_return;
    }
    const auto token = CancellationSourceDisable().token();
    const CurrencyDelta granted = currency_reward->CurrencyDelta();
    const CurrencyType currency_type = granted.CurrencyType();

    if (m_label_multiplier) {
        const double multiplier = currency_reward->Multiplier();
        m_label_multiplier->set_text(multiplier > 1 ? Engine::Localization::Format("LABEL_TIMES_MULTIPLIER", multiplier)
                                                    : std::string());
    }
    // One item is named in the singular: "Small Festival Pass", not "Small Festival Passes".
    if (m_label_currency_type) m_label_currency_type->set_text(CurrencyManager::get_display_name(granted));
    if (m_label_description) m_label_description->set_text(currency_reward->Description());

    // Takes back from the balance what has not been revealed yet. Say the balance is 500, this
    // card grants 100 and a later one 50: the entry is 150, the counter starts at 350 and the
    // entry drops to 50. The next card then starts at 450 and leaves 0. Without a positive entry,
    // just this card's own amount is taken back.
    const double balance = CurrencyManager::get_amount(currency_type);
    double pending = granted.Amount();
    if (const auto entry = s_currency_deltas.find(currency_type.to_string());
        entry != s_currency_deltas.end() && entry->second > 0) {
        pending = entry->second;
        // Each populate takes its share out of the total, so the totals must be set afresh before
        // the same rewards are shown again.
        entry->second -= granted.Amount();
    }
    // The clamp keeps the counter from starting below zero when the balance is smaller than the
    // pending sum.
    if (m_widget_currency) m_widget_currency->change_currency_type(currency_type, std::max(0.0, balance - pending));

    if (m_icon_reward_card_background) {
        const std::string sprite = get_background_sprite_name(currency_type);
        const bool is_festival_advisor = currency_type == CurrencyType::CURRENCY_FESTIVAL_ADVISOR;
        // Just the atlas differs for this one currency; the sprite name still comes from the
        // lookup above.
        const SpriteInfo info = is_festival_advisor ? SpriteInfo{ThemeManagerTrel::AtlasFestivalCommon(), sprite}
                                                    : ThemeManagerTrel::get_sprite_info_icon(WorldType::Main, sprite);
        m_icon_reward_card_background->set_sprite(info);
    }
    if (m_animation_flyoffs) m_animation_flyoffs->Owner().set_active(true);
    for (const auto& icon : m_flyoff_icons) {
        if (icon) icon->Owner().set_active(false);
    }
    if (m_display_video_bonus) m_display_video_bonus->set_active(currency_reward->AppliedVideoBonus());

    std::vector<Engine::Task<>> fills;
    for (const auto& icon : m_flyoff_icons) {
        if (icon)
            fills.push_back(icon->set_sprite_async(
                ThemeManager::get_currency_sprite_async(currency_type, ThemeManager::CurrentTheme(), token)));
    }
    if (m_widget_currency_delta)
        fills.push_back(m_widget_currency_delta->populate_async(currency_reward->CurrencyDeltaBase()));
    for (auto& fill : fills) co_await fill;
    // An icon shows itself with its sprite: until they set off, they wait hidden, not on the middle of the card.
    if (!m_animation_flyoffs || !m_animation_flyoffs->IsPlaying()) {
        // show_flyoffs() may have started the flight while the fills were awaited; hiding the
        // icons then would cut it off, hence the test above.
        for (const auto& icon : m_flyoff_icons) {
            if (icon) icon->Owner().set_active(false);
        }
    }
}

void WidgetRewardCurrency::reset() {
    WidgetRewardBase::reset();
    // A wait left over from the last card would otherwise fire on the next one and move its
    // counter too early.
    CoroutineHelper::stop_coroutine(this, m_wait_for_impact);
    // The icons' clip would show them again as it plays on.
    if (m_animation_flyoffs) m_animation_flyoffs->stop();
    for (const auto& label : {m_label_currency_type, m_label_description, m_label_multiplier}) {
        if (label) label->set_text({});
    }
    if (m_widget_currency_delta) m_widget_currency_delta->populate_async(CurrencyDelta::INVALID);
    for (const auto& icon : m_flyoff_icons) {
        if (icon) icon->Owner().set_active(false);
    }
}

float WidgetRewardCurrency::play_animation_intro() {
    SoundManager::play_sound(SoundType::GenericSlam);
    return WidgetRewardBase::play_animation_intro();
}

float WidgetRewardCurrency::play_animation_outro() {
    // A player who taps on while the icons still fly sees them land at once, not fly on over the next card.
    land_flyoffs();
    return WidgetRewardBase::play_animation_outro();
}

void WidgetRewardCurrency::land_flyoffs() {
    if (m_animation_flyoffs) m_animation_flyoffs->stop();
    for (const auto& icon : m_flyoff_icons) {
        if (icon) icon->Owner().set_active(false);
    }
    // Landed or not, and counting up or not, the counter shows the amount at once.
    CoroutineHelper::stop_coroutine(this, m_wait_for_impact);
    m_wait_for_impact = {};
    // Needs the reward that is still stored, so the landing has to come before reset() clears it.
    move_counter(true);
}

void WidgetRewardCurrency::on_wait_for_animation_intro_complete() {
    WidgetRewardBase::on_wait_for_animation_intro_complete();
    const auto reward = RewardAsCurrency();
    // Starts the count from the base amount set in populate_async() to the full one; with a
    // multiplier, PostIntroDelay() reserves the time for it.
    if (reward && m_widget_currency_delta) m_widget_currency_delta->update_currency_delta(reward->CurrencyDelta());
}

void WidgetRewardCurrency::skip_animation_intro() {
    WidgetRewardBase::skip_animation_intro();
    const auto reward = RewardAsCurrency();
    // The base has cancelled the wait that leads to the hook above, so the full amount is set here
    // directly and not counted up.
    if (reward && m_widget_currency_delta) m_widget_currency_delta->populate_async(reward->CurrencyDelta());
}

void WidgetRewardCurrency::set_animation_flyoffs(const Engine::Ref<Engine::Animation>& animation) {
    m_animation_flyoffs = animation;
    // The old icons belong to the animation just replaced, so the list is emptied even when the
    // new one is null; the loops over it then do nothing.
    m_flyoff_icons.clear();
    if (animation) m_flyoff_icons = animation->Owner().get_components_in_children<WidgetIcon>(true);
}

float WidgetRewardCurrency::show_flyoffs() {
    const auto reward = RewardAsCurrency();
    if (!reward) return 0;
    const float speed = reveal_speed();
    // Scheduled before the check for an animation, so the counter still moves on a card without
    // flyoffs. With the default 0.7 and speed 2 the impact comes after 0.35 s.
    CoroutineHelper::wait_to_call(this, {this, &WidgetRewardCurrency::on_flyoff_impact}, m_wait_for_impact,
                                  static_cast<double>(m_flyoff_impact_time / speed));
    if (!m_animation_flyoffs || !m_animation_flyoffs->Clip()) return 0;

    const auto clip = m_animation_flyoffs->Clip();
    m_animation_flyoffs->state(clip)->set_speed(speed);
    m_animation_flyoffs->Owner().set_active(true);
    m_animation_flyoffs->set_is_enabled(true);
    // Stopped first, so that a flight still running starts over.
    m_animation_flyoffs->stop();
    m_animation_flyoffs->play(clip);
    // With the defaults, five sounds come at 0, 0.11, 0.22, 0.33 and 0.44 s; these gaps do not
    // follow the speed.
    for (int i = 0; i < m_flyoff_num_sounds; ++i)
        Ostrik::SceneBehaviourExtensions::wait_to_call(this, {this, &WidgetRewardCurrency::play_collect_sound},
                                                       m_flyoff_sound_interval * static_cast<float>(i));
    return clip->Length() / speed;
}

void WidgetRewardCurrency::play_collect_sound() {
    // The reward is looked up when the sound is due, since reset() may have cleared it after the
    // sound was scheduled.
    if (const auto reward = RewardAsCurrency())
        SoundManager::play_sound(CurrencyType::get_currency_sound_type(reward->CurrencyType()));
}

void WidgetRewardCurrency::on_flyoff_impact() {
    m_wait_for_impact = {};
    move_counter(false);
}

void WidgetRewardCurrency::move_counter(bool is_immediate) {
    const auto reward = RewardAsCurrency();
    if (!reward || !m_widget_currency) return;
    const CurrencyType currency_type = reward->CurrencyType();
    // The entry was already lowered in populate_async(), so what is left belongs to later cards: a
    // balance of 500 with 50 left gives 450. At zero, or without an entry, the target is the whole
    // balance.
    double target = CurrencyManager::get_amount(currency_type);
    if (const auto entry = s_currency_deltas.find(currency_type.to_string());
        entry != s_currency_deltas.end() && entry->second > 0)
        target -= entry->second;
    m_widget_currency->override_amount(target, is_immediate);
}

void WidgetRewardCurrency::on_anim_multiplier_slam() {
    // Stays silent without a multiplier, even if the clip that plays carries this event.
    if (HasMultiplier()) SoundManager::play_sound(SoundType::GenericSlam);
}

}  // namespace Trel
