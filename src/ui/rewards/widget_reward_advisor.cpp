/*
 * Shows a revealed advisor as a card and keeps its level, perk and duplicate count in step with
 * the intro clip. populate_async takes the advisor and amount out of the reward, and show_advisor
 * writes them to the labels, perks and progress bar. An advisor that upgraded by itself is first
 * drawn at the level it left; clip events then fill the bar and start a routine that turns the
 * card to the new level. m_progress_final is the shared target: the clip event, the skipped intro
 * and the refresh send the bar there, so it must be set before they run.
 */
#include "ui/rewards/widget_reward_advisor.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/async/wait.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_root.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/advisors/perk.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/advisors/widget_perk.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/rewards/widget_reward_bar.h"

namespace Trel {

using Ostrik::CoroutineHelper;

namespace {

// This helper and the next skip a missing part, so a layout may leave out a label or node that is
// set through them.
void set_text(const Engine::Ref<Engine::KitLabel>& label, const std::string& text) {
    if (label) label->set_text(text);
}

void set_active(const UIHelper::Node& node, bool is_active) {
    if (node) node->set_active(is_active);
}

/// How long the count that took the advisor a level stays in sight before the new level's count.
constexpr float NEXT_LEVEL_DELAY = 0.25f;
/// How much higher the card stands over the bar along the bottom: enough for its last line of details to clear it.
constexpr float BAR_LIFT = 100;

std::string level_text(int level) {
    return Engine::Localization::Format("LABEL_LEVEL_X", level);
}

}  // namespace

void WidgetRewardAdvisor::describe(Engine::TypeInfo<WidgetRewardAdvisor>& type) {
    type.base<WidgetRewardBase>()
        .field("m_widget_advisor", &WidgetRewardAdvisor::m_widget_advisor)
        .field("m_widget_perk", &WidgetRewardAdvisor::m_widget_perk)
        .field("m_widget_perk_next_level", &WidgetRewardAdvisor::m_widget_perk_next_level)
        .field("m_label_perk_value_description", &WidgetRewardAdvisor::m_label_perk_value_description)
        .field("m_label_level", &WidgetRewardAdvisor::m_label_level)
        .field("m_label_amount", &WidgetRewardAdvisor::m_label_amount)
        .field("m_label_description_short", &WidgetRewardAdvisor::m_label_description_short)
        .field("m_label_legendary", &WidgetRewardAdvisor::m_label_legendary)
        .field("m_progress_bar", &WidgetRewardAdvisor::m_progress_bar)
        .field("m_table", &WidgetRewardAdvisor::m_table)
        .field("m_icon_rarity_label_background", &WidgetRewardAdvisor::m_icon_rarity_label_background)
        .field("m_display_upgrade_available", &WidgetRewardAdvisor::m_display_upgrade_available)
        .field("m_display_upgrade_not_available", &WidgetRewardAdvisor::m_display_upgrade_not_available)
        .field("m_display_new_permenant_perks", &WidgetRewardAdvisor::m_display_new_permenant_perks)
        .field("m_display_auto", &WidgetRewardAdvisor::m_display_auto)
        .field("m_display_video_bonus", &WidgetRewardAdvisor::m_display_video_bonus)
        .field("m_clip_auto_upgrade", &WidgetRewardAdvisor::m_clip_auto_upgrade)
        .field("m_clip_intro_legendary", &WidgetRewardAdvisor::m_clip_intro_legendary)
        .field("m_clip_intro_legendary_label", &WidgetRewardAdvisor::m_clip_intro_legendary_label)
        .method("on_anim_progress_bar_fill", &WidgetRewardAdvisor::on_anim_progress_bar_fill)
        .method("on_anim_auto_upgrade_level", &WidgetRewardAdvisor::on_anim_auto_upgrade_level)
        .method("on_anim_auto_upgrade_perk", &WidgetRewardAdvisor::on_anim_auto_upgrade_perk);
}

// These are the two kinds that populate_async can read an advisor from. A kind added here needs a
// branch there too, or its card stays unfilled.
bool WidgetRewardAdvisor::is_relevant(const RewardBase& reward) const {
    return dynamic_cast<const RewardAdvisor*>(&reward) || dynamic_cast<const RewardAdvisorRarity*>(&reward);
}

// A legendary advisor or an automatic upgrade has to play its intro out. A card that has not been
// filled yet has nothing to protect and may be skipped.
bool WidgetRewardAdvisor::CanSkipIntro() const {
    if (!m_advisor) return true;
    return m_advisor->RarityType() != AdvisorRarityType::Legendary && !m_is_auto_upgraded;
}

// The order of the checks is the priority: an automatic upgrade wins over rarity, so a legendary
// advisor that also gained a level plays the upgrade clip.
WidgetRewardBase::Clip WidgetRewardAdvisor::AnimationClipIntro() const {
    if (!m_advisor) return m_clip_intro;
    if (m_is_auto_upgraded) return m_clip_auto_upgrade;
    if (m_advisor->RarityType() != AdvisorRarityType::Legendary) return m_clip_intro;
    // The first legendary clip is kept for languages whose name contains "English". Other
    // languages, or a card without that clip, go on to the clip with a label.
    if (m_clip_intro_legendary && Engine::Localization::Language().find("English") != std::string::npos)
        return m_clip_intro_legendary;
    // This getter also writes the rarity name, because the clip it returns shows the label. With
    // neither legendary clip set, the plain intro is used.
    if (m_clip_intro_legendary_label) {
        set_text(m_label_legendary, AdvisorEnums::get_rarity_display_name(*m_advisor));
        return m_clip_intro_legendary_label;
    }
    return m_clip_intro;
}

// The test covers both conditions before the choice: the automatic upgrade has a speed of its own,
// and the other intros, legendary ones included, share the reveal speed.
float WidgetRewardAdvisor::AnimationClipIntroSpeed() const {
    return m_advisor && m_is_auto_upgraded ? Ostrik::ABVariables::ANIMATION_SPEED_REWARDS_ADVISOR_AUTO_LEVEL->Value()
                                           : Ostrik::ABVariables::ANIMATION_SPEED_REWARDS_REWARD_REVEAL->Value();
}

float WidgetRewardAdvisor::AnimationClipOutroSpeed() const {
    return Ostrik::ABVariables::ANIMATION_SPEED_REWARDS_REWARD_DISMISS->Value();
}

// The base call comes first because the rest reads m_reward and m_widget_reward_bar; both
// parameters have been moved from by then.
Engine::Task<> WidgetRewardAdvisor::populate_async(RewardPtr reward, Engine::Ref<WidgetRewardBar> widget_reward_bar) {
    co_await WidgetRewardBase::populate_async(std::move(reward), std::move(widget_reward_bar));
    make_room_for_bar();
    Trel::Advisor* advisor = nullptr;
    // Stays negative unless a branch below reads a real amount, so the check after them can tell
    // that nothing was found.
    double amount = -1;
    bool is_video_bonus = false;
    if (const auto advisor_reward = std::dynamic_pointer_cast<RewardAdvisor>(m_reward)) {
        advisor = advisor_reward->Advisor();
        amount = advisor_reward->Amount();
        is_video_bonus = advisor_reward->AppliedVideoBonus();
    } else if (const auto rarity_reward = std::dynamic_pointer_cast<RewardAdvisorRarity>(m_reward)) {
        advisor = rarity_reward->Advisor();
        amount = rarity_reward->Amount();
    } else {
        // Another kind of reward: this card keeps its last advisor and shows nothing of it.
        m_reward = nullptr;
        co_return;
    }
    // Leaves before the fields change, so a reward without an advisor does not mix its values with
    // those of the last fill.
    if (amount < 0 || !advisor) co_return;

    m_advisor = advisor;
    m_amount = amount;
    m_is_video_bonus = is_video_bonus;
    // The flag is copied once per fill. The clip choice, the perks and the bar all follow this
    // copy, so they agree even if the advisor's own flag changes during the reveal.
    m_is_auto_upgraded = advisor->IsNewAutoUpgraded();
    m_is_next_level_shown = false;
    // A routine still waiting from the card's last fill would otherwise write its level and count
    // over the new advisor.
    std::exchange(m_wait_next_level, {}).stop();
    // The whole amount counts as newly arrived, so the bar starts that many cards short of its
    // target.
    show_advisor(amount);
}

void WidgetRewardAdvisor::reset() {
    WidgetRewardBase::reset();
    // The exchange clears the flag whether or not a bar is there, so the bar is brought back at
    // most once for each time that this card hid it. A bar that this card did not hide is left
    // alone.
    if (std::exchange(m_has_hidden_bar, false) && m_widget_reward_bar) m_widget_reward_bar->set_visible(true);
}

void WidgetRewardAdvisor::make_room_for_bar() {
    const auto rect = Owner().get_component<Engine::KitRect>();
    const bool is_over_bar = m_reward && m_widget_reward_bar && m_widget_reward_bar->IsVisible();
    // On a larger window the card stands higher, where there is room above it, and its last line clears the bar.
    // A small window's larger letters leave no such room: there the bar steps aside until the card is done, and the
    // tap hint takes its place.
    const bool is_small = Engine::KitRoot::TextScale() > 1;
    // Opposite insets of 100 move the card without changing its height. Empty insets put it back
    // when no bar shows or the window is small, which matters as the same card is filled again for
    // later rewards.
    if (rect) rect->fill(is_over_bar && !is_small ? Engine::Insets{0, -BAR_LIFT, 0, BAR_LIFT} : Engine::Insets{});
    if (!is_over_bar || !is_small) return;
    m_widget_reward_bar->set_visible(false);
    m_has_hidden_bar = true;
    m_has_tap_hint = true;
}

// Compares with the level drawn last, so a cover that closes without an upgrade costs nothing and
// leaves a running animation alone.
void WidgetRewardAdvisor::refresh_after_cover() {
    // The advisor upgraded meanwhile, from the card's popup: the card shows it as it is now, its cards already in.
    if (!m_advisor || m_advisor->Level() == m_level_shown) return;
    // The upgrade made under the cover is shown as a plain state: no previous level, no pending
    // turn to the next one. Clearing the flag must come before show_advisor, which picks perks,
    // level and bar by it.
    m_is_auto_upgraded = false;
    m_is_next_level_shown = true;
    std::exchange(m_wait_next_level, {}).stop();
    // Zero cards counted in makes the bar start at the count held, with no fill left to play.
    show_advisor(0);
    if (m_progress_bar) m_progress_bar->set_value(m_progress_final);
}

// Needs a non-null m_advisor; both callers check it first. It reads m_is_auto_upgraded throughout,
// so that flag must be settled before the call.
void WidgetRewardAdvisor::show_advisor(double counted_in) {
    Trel::Advisor* advisor = m_advisor;
    const double amount = m_amount;
    const bool is_video_bonus = m_is_video_bonus;
    const int level = advisor->Level();
    m_level_shown = level;
    const bool is_blocked = advisor->IsUpgradeBlockedByAdvisorDuplicates();
    // This fill is not awaited, so the card's own texts do not wait for it.
    if (m_widget_advisor) m_widget_advisor->populate_async(advisor, false, UISource::Invalid);

    // After an automatic upgrade the advisor already has its new level, so the pair shifts back by
    // one. An advisor now at level 5 shows the perks of 4 and 5; without the upgrade it would show
    // those of 5 and 6.
    const Perk& perk_shown = m_is_auto_upgraded ? advisor->PerkPreviousLevel() : advisor->Perk();
    const Perk& perk_next = m_is_auto_upgraded ? advisor->Perk() : advisor->PerkNextLevel();
    set_text(m_label_perk_value_description, Perk::get_value_description(&perk_shown));
    if (m_widget_perk) m_widget_perk->populate(perk_shown, advisor->WorldType(), advisor->BusinessSlotID());
    if (m_widget_perk_next_level)
        m_widget_perk_next_level->populate(perk_next, advisor->WorldType(), advisor->BusinessSlotID());
    // The label starts one level back to match the perks, and the routine for the next level
    // corrects it later.
    set_text(m_label_level, level_text(m_is_auto_upgraded ? level - 1 : level));
    // A next level of the same power still shows both rows and the arrow: the upgrade is open all the same.
    set_active(m_display_upgrade_available, m_is_auto_upgraded || !is_blocked);
    set_active(m_display_upgrade_not_available, !m_is_auto_upgraded && is_blocked);

    const bool is_business = advisor->IsBusinessAdvisor();
    // The level that lights this mark is 2 for a business advisor whose upgrade is not blocked by
    // duplicates, and 1 otherwise. A blocked business advisor at level 2 therefore does not show
    // it.
    set_active(m_display_new_permenant_perks, level == (is_blocked || !is_business ? 1 : 2));
    // Only business advisors get this mark: from level 2 on in any case, and at level 1 only if
    // duplicates do not block the upgrade.
    set_active(m_display_auto, is_business && (level >= 2 || (level >= 1 && !is_blocked)));
    set_active(m_display_video_bonus, is_video_bonus);
    set_text(m_label_amount, Engine::Localization::Format("LABEL_TIMES_MULTIPLIER", amount));
    set_text(m_label_description_short, Perk::get_description(*advisor, true));
    populate_progress(counted_in);

    // Laid out after the texts and marks are set, so the table works with what now shows.
    if (m_table) m_table->reposition();
    if (m_icon_rarity_label_background) {
        const auto& sprites = AdvisorEnums::SPRITE_LABEL_RARITY();
        // A rarity without an entry keeps the sprite that is already there.
        if (const auto found = sprites.find(advisor->RarityType()); found != sprites.end())
            m_icon_rarity_label_background->set_sprite(
                ThemeManagerTrel::get_sprite_info_icon(advisor->WorldType(), found->second));
    }
}

// Sets where the bar starts and where it will end, but leaves the fill itself to later calls.
// Without an automatic upgrade, 12 cards held and 5 just won start the bar at 7 with 12 as the
// target.
void WidgetRewardAdvisor::populate_progress(double amount) {
    const double held = CurrencyManager::get_amount(m_advisor->AdvisorDuplicatesCurrencyType());
    const std::string format = Engine::Localization::Get("DESCRIPTION_ADVISOR_UPGRADE_REQUIREMENT");
    m_progress_next_level = held;
    if (!m_is_auto_upgraded) {
        m_progress_final = held;
        if (m_progress_bar)
            m_progress_bar->populate(held - amount, m_advisor->UpgradeCostAdvisorDuplicates().Amount(), format);
        return;
    }
    // Cards that took the advisor a level by themselves: the bar first counts them towards the level that they left,
    // up to what that level asked for at most, and once the new level shows, the cards left towards the next one.
    const auto manager = AdvisorManager::get_world_specific(m_advisor->WorldType());
    // The threshold is that of the level left, hence the minus one. Without a manager it is 0,
    // which also brings start and target to 0.
    const double threshold =
        manager ? manager->get_upgrade_threshold(m_advisor->RarityType(), m_advisor->Level() - 1) : 0;
    // With 12 cards before the upgrade, 5 of them new, and a threshold of 10, the bar starts at 7
    // and ends at 10. With 3 before and 5 new, the start would be -2 and is held at 0.
    const double before = m_advisor->DuplicatesBeforeAutoUpgrade();
    m_progress_final = std::min(before, threshold);
    if (m_progress_bar)
        m_progress_bar->populate(std::min(std::max(before - amount, 0.0), threshold), threshold, format);
}

Engine::Routine WidgetRewardAdvisor::show_progress_next_level_routine() {
    // However quickly the clip plays, the fill towards the level left ends, and shows where it ended, before the new
    // level and its count take the card's place.
    while (m_progress_bar && m_progress_bar->IsBusy()) co_await Engine::Wait::frame();
    co_await Engine::Wait::seconds(NEXT_LEVEL_DELAY);
    // The wait is over, so the handle is dropped before the card is changed.
    m_wait_next_level = {};
    // The target moves to the new level's count here, so a later fill event or skipped intro does
    // not send the bar back to the old level's target.
    m_progress_final = m_progress_next_level;
    if (!m_advisor) co_return;
    set_text(m_label_level, level_text(m_advisor->Level()));
    if (!m_progress_bar) co_return;
    // Starts again from empty against the new cost, then fills: with 3 cards left and a cost of
    // 20, it runs from 0 to 3 of 20.
    m_progress_bar->populate(0, m_advisor->UpgradeCostAdvisorDuplicates().Amount(),
                             Engine::Localization::Get("DESCRIPTION_ADVISOR_UPGRADE_REQUIREMENT"));
    m_progress_bar->set_value(m_progress_final);
}

float WidgetRewardAdvisor::play_animation_intro() {
    SoundManager::play_sound(SoundType::GenericSlam);
    return WidgetRewardBase::play_animation_intro();
}

// For an automatic upgrade the upgrade clip is played from here as well, after the base step and
// with the delayed calls stopped. Its events can thus arrive a second time.
void WidgetRewardAdvisor::on_wait_for_animation_intro_complete() {
    WidgetRewardBase::on_wait_for_animation_intro_complete();
    if (!m_advisor || !m_is_auto_upgraded || !m_animation || !m_clip_auto_upgrade) return;
    stop_delayed_calls();
    m_animation->play(m_clip_auto_upgrade);
}

void WidgetRewardAdvisor::skip_animation_intro() {
    WidgetRewardBase::skip_animation_intro();
    // The final count goes through a deferred call, whose handle is kept in m_wait_to_fill until
    // set_progress_final clears it.
    CoroutineHelper::wait_to_call(this, {this, &WidgetRewardAdvisor::set_progress_final}, m_wait_to_fill);
}

void WidgetRewardAdvisor::set_progress_final() {
    m_wait_to_fill = {};
    if (m_progress_bar) m_progress_bar->set_value(m_progress_final);
}

// Before the turn to the next level this fills towards the level left; afterwards the same event
// aims at the new count.
void WidgetRewardAdvisor::on_anim_progress_bar_fill() {
    if (m_progress_bar) m_progress_bar->set_value(m_progress_final);
}

void WidgetRewardAdvisor::on_anim_auto_upgrade_level() {
    if (!m_advisor) return;
    // Without an automatic upgrade there is no old count to finish, so the level is written at
    // once.
    if (!m_is_auto_upgraded) return set_text(m_label_level, level_text(m_advisor->Level()));
    // The clip may run twice; the card turns to the new level once.
    if (m_is_next_level_shown) return;
    m_is_next_level_shown = true;
    m_wait_next_level = start_routine(show_progress_next_level_routine());
}

// Replaces the text of the previous level's perk, which show_advisor wrote, with that of the
// current one.
void WidgetRewardAdvisor::on_anim_auto_upgrade_perk() {
    if (m_advisor) set_text(m_label_perk_value_description, Perk::get_value_description(&m_advisor->Perk()));
}

}  // namespace Trel
