/*
 * Checks when the update, what's-new, rate-us and quit popups are queued, shown and dismissed.
 * Tests of the queue set rank, versions and save flags first, then call
 * PendingPopupManager::setup() and read is_pending(). Tests of a popup's own behaviour show it,
 * run a second of frames and only then fetch it. Much of the state is static or saved, so a step
 * can depend on marks left by the step before it.
 */
#include <gtest/gtest.h>

#include "framework/services/app/app_info.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/main/main.h"
#include "game/spine/main/main_state.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/settings/trel_settings.h"
#include "support/ab_override.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/core/manager/pending_popup_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/messaging/popup_quit_game.h"
#include "ui/messaging/popup_rate_us.h"
#include "ui/messaging/popup_update_game.h"
#include "ui/messaging/popup_whats_new.h"

namespace Trel {
namespace {

/// The pending-popup rules with the prompts' own templates, over the small economy.
class Prompts : public Testing::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        stage.add(R"(<Object name="Rules"><PopupManager m_popups_root="."/><PendingPopupManager
            m_popup_update_game="Assets/Prefabs/UI/Popups/PopupUpdateGame.prefab"
            m_popup_update_reward="Assets/Prefabs/UI/Popups/PopupUpdateReward.prefab"
            m_popup_whats_new="Assets/Prefabs/UI/Popups/PopupWhatsNew.prefab"/></Object>)");
        // Only the popup manager is set up here. PendingPopupManager::setup() is left to the tests
        // because its outcome depends on the rank and versions they choose first.
        PopupManager::setup();
    }

    // Writes the saved flag directly instead of playing the tutorial; the what's-new tests call
    // this before setup().
    static void finish_opening() { SaveSystem::set_bool(TutorialManager::get_save_key("TutorialIntro_04"), true); }

    Testing::UIStage stage;
    const PopupID UPDATE = PopupID::from_class<PopupUpdateGame>();
    const PopupID UPDATE_REWARD = PopupID::from_class<PopupUpdateReward>();
    const PopupID WHATS_NEW = PopupID::from_class<PopupWhatsNew>();
};

TEST_F(Prompts, WhatsNewComesOnceAfterAnUpdateAndNotAtEveryLaunch) {
    const std::string& version = Ostrik::AppInfo::VersionString();
    // A first-run version other than the running one makes this launch count as following an
    // update.
    MainState::set_save_system_data_app_first_run_version("1.20");
    // Rank 7 is the lowest that gets the popup; the next test shows that 6 does not.
    ranks().set_rank_internal(7);
    finish_opening();
    PendingPopupManager::setup();
    ASSERT_TRUE(PopupManager::is_pending(WHATS_NEW));
    EXPECT_FALSE(PopupWhatsNew::is_gift_claimed(version));

    // Its dismissal marks the gift; the first-run version stays, and the next launch must not bring it back.
    PopupManager::clear_pending_popup(WHATS_NEW);
    // Clearing only empties the queue. Rank and first-run version still qualify, so without this
    // mark the setup below would queue the popup again.
    PopupWhatsNew::set_gift_void(version);
    PendingPopupManager::setup();
    EXPECT_FALSE(PopupManager::is_pending(WHATS_NEW));
    EXPECT_FALSE(PopupWhatsNew::is_gift_claimed("1.31")) << "a later version has a gift of its own";
}

TEST_F(Prompts, APlayerBelowTheWhatsNewRankLosesThatVersionsGift) {
    MainState::set_save_system_data_app_first_run_version("1.20");
    finish_opening();
    // One rank short. The setup call itself marks the gift as claimed, so is_gift_claimed() means
    // the gift is no longer on offer, not that the player received it.
    ranks().set_rank_internal(6);
    PendingPopupManager::setup();
    EXPECT_FALSE(PopupManager::is_pending(WHATS_NEW));
    EXPECT_TRUE(PopupWhatsNew::is_gift_claimed(Ostrik::AppInfo::VersionString()));

    ranks().set_rank_internal(7);
    PendingPopupManager::setup();
    EXPECT_FALSE(PopupManager::is_pending(WHATS_NEW)) << "reaching the rank later does not bring it back";

    // A version seen on the first run has no news.
    MainState::set_save_system_data_app_first_run_version(Ostrik::AppInfo::VersionString());
    // Takes back the mark left by the first setup, so that the matching versions are the only
    // thing left to keep the popup away.
    SaveSystem::set_bool(std::string(PopupWhatsNew::SAVE_KEY_VERSION) + Ostrik::AppInfo::VersionString(), false);
    PendingPopupManager::setup();
    EXPECT_FALSE(PopupManager::is_pending(WHATS_NEW));
}

TEST_F(Prompts, OnlyTheForcedUpdatePromptPromisesTheRewardThatTheNextVersionPays) {
    ranks().set_rank_internal(6);
    Testing::override_variable(*Ostrik::ABVariables::UPDATE_GAME_VERSION, std::string("1.31"));
    // A readable date far in the future, so the prompt is shown but not yet forced.
    Testing::override_variable(*Ostrik::ABVariables::UPDATE_GAME_FORCE_DATE, std::string("2/13/2099 10PM"));
    PopupManager::show<PopupUpdateGame>();
    Testing::run_seconds(1);
    auto prompt = PopupManager::get<PopupUpdateGame>();
    ASSERT_TRUE(prompt);
    EXPECT_FALSE(prompt->IsForced());
    EXPECT_FALSE(PopupUpdateReward::HasPendingUpdateReward());
    EXPECT_TRUE(prompt->navigate_backwards());
    Testing::run_seconds(1);
    EXPECT_FALSE(PopupManager::get<PopupUpdateGame>()) << "the normal prompt closes";

    // The shipped default does not parse, so it forces.
    Testing::override_variable(*Ostrik::ABVariables::UPDATE_GAME_FORCE_DATE, std::string("2/13/2021 22:00"));
    PopupManager::show<PopupUpdateGame>();
    Testing::run_seconds(1);
    prompt = PopupManager::get<PopupUpdateGame>();
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->IsForced());
    // Showing the forced prompt is enough to record the promise; the player need not press
    // anything. The unforced showing above left it unset.
    EXPECT_TRUE(PopupUpdateReward::HasPendingUpdateReward());
    prompt->navigate_backwards();
    Testing::run_seconds(1);
    EXPECT_TRUE(PopupManager::get<PopupUpdateGame>()) << "the forced prompt swallows the back key";
    // Stops the test here if the log is empty, because calling back() on an empty container is
    // undefined.
    ASSERT_FALSE(m_log.Errors().empty());
    EXPECT_NE(m_log.Errors().back().find("Invalid UpdateGame.ForceDate \"2/13/2021 22:00\""), std::string::npos);

    // Once the new version runs, the promise is queued as its reward.
    PopupManager::clear_pending_popup(UPDATE);
    // Lowering the wanted version from 1.31 to 1.2 lets the running game count as updated without
    // changing AppInfo. With the promise already recorded, setup() queues the reward instead of
    // the prompt.
    Testing::override_variable(*Ostrik::ABVariables::UPDATE_GAME_VERSION, std::string("1.2"));
    PendingPopupManager::setup();
    EXPECT_FALSE(PopupManager::is_pending(UPDATE));
    EXPECT_TRUE(PopupManager::is_pending(UPDATE_REWARD));
}

TEST_F(Prompts, TheForceDateReadsHourAndDesignator) {
    // The month comes first and the hour is on a twelve-hour clock, so 10PM becomes 22 and 9AM
    // stays 9.
    EXPECT_EQ(PopupUpdateGame::parse_date_forced("2/13/2021 10PM"), Engine::DateTime(2021, 2, 13, 22, 0, 0));
    EXPECT_EQ(PopupUpdateGame::parse_date_forced("12/1/2030 9AM"), Engine::DateTime(2030, 12, 1, 9, 0, 0));
    // DateTime::MIN is the answer for text that cannot be read, not an exception.
    EXPECT_EQ(PopupUpdateGame::parse_date_forced("2/13/2021 22:00"), Engine::DateTime::MIN);
    EXPECT_EQ(PopupUpdateGame::parse_date_forced(""), Engine::DateTime::MIN);
}

TEST_F(Prompts, RateUsCountsOnlyRewardsPastItsQuestAndQuestCratesOnlyWhileThePlayerCanPrestige) {
    ranks().set_rank_internal(2);
    ranks().set_rank_progress(0);
    EXPECT_FALSE(PopupRateUs::is_relevent_reward_source(UISource::PopupCrateInfoButtonBuy)) << "before rank 2, quest 1";

    // One claimed quest at rank 2 meets the requirement exactly, so from here the source alone
    // decides.
    ranks().set_rank_progress(1);
    for (const auto& [source, is_relevant] : std::vector<std::pair<UISource, bool>>{
             {UISource::UIManagerIAP, true},
             {UISource::PopupCrateInfoButtonBuy, true},
             {UISource::PopupCrateInfoFreeClaim, true},
             {UISource::WidgetProductCrate, true},
             {UISource::WidgetProductFreeCrate, true},
             {UISource::WidgetProductPack, true},
             {UISource::OfflineIncome, false},
             {UISource::Invalid, false},
         }) {
        // The source's number is printed because every row fails on this same line.
        EXPECT_EQ(PopupRateUs::is_relevent_reward_source(source), is_relevant) << static_cast<int>(source);
    }
    ranks().set_rank_progress(0);
    // Rank 3 with no progress is already past rank 2, quest 1, so the refusal below can only come
    // from CanPrestige() being false.
    ranks().set_rank_internal(3);
    ASSERT_FALSE(ranks().CanPrestige());
    EXPECT_FALSE(PopupRateUs::is_relevent_reward_source(UISource::PopupCrateInfoQuestClaim));
    // Progress equal to the requirement is enough; it need not be exceeded.
    ranks().set_rank_progress(ranks().PrestigeRequirement());
    EXPECT_TRUE(PopupRateUs::is_relevent_reward_source(UISource::PopupCrateInfoQuestClaim));
}

TEST_F(Prompts, RateUsShowingsCountAndStartTheCooldownOnce) {
    ranks().set_rank_internal(3);
    int rates = 0, declines = 0;
    // The actions are kept as named objects so that the same ones can be unsubscribed at the end.
    const Engine::Action<> on_rate([&] { ++rates; });
    const Engine::Action<> on_decline([&] { ++declines; });
    PopupRateUs::on_popup_rate_us_rate_event.subscribe(on_rate);
    PopupRateUs::on_popup_rate_us_decline_event.subscribe(on_decline);

    // A source that counts is armed first, so the refusal comes from the missing map screen and
    // not from the source.
    PopupRateUs::set_reward_source(UISource::WidgetProductCrate);
    EXPECT_FALSE(PopupRateUs::can_show()) << "only on the map screen, which this stage has not";

    // Showing the popup directly does not consult can_show(), which has just returned false.
    PopupManager::show<PopupRateUs>({UISource::WidgetProductCrate});
    Testing::run_seconds(1);
    auto popup = PopupManager::get<PopupRateUs>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(PopupRateUs::ShowCount(), 1);
    EXPECT_TRUE(PopupRateUs::Cooldown().IsActive());
    // The tolerance of 1.5 covers the second of frames run since the cooldown began.
    EXPECT_NEAR(PopupRateUs::Cooldown().SecondsRemaining(), TrelSettings::RateUsCooldown(), 1.5);
    // Leaving with the back key counts as a decline, and not as a confirmation.
    popup->navigate_backwards();
    Testing::run_seconds(1);
    EXPECT_EQ(declines, 1);
    EXPECT_FALSE(PopupRateUs::HasConfirmed());
    EXPECT_EQ(PopupRateUs::RewardSource(), UISource::WidgetProductCrate) << "a showing leaves the source armed";

    // A running cooldown is not started again by the next showing.
    PopupRateUs::Cooldown().add(-100);
    const double remaining = PopupRateUs::Cooldown().SecondsRemaining();
    PopupManager::show<PopupRateUs>({UISource::WidgetProductCrate});
    Testing::run_seconds(1);
    EXPECT_EQ(PopupRateUs::ShowCount(), 2);
    EXPECT_NEAR(PopupRateUs::Cooldown().SecondsRemaining(), remaining, 1.5);
    EXPECT_EQ(rates, 0);

    // The events are static and outlive this test, while the lambdas refer to its local counters.
    // Left subscribed, they would write to dead variables.
    PopupRateUs::on_popup_rate_us_rate_event.unsubscribe(on_rate);
    PopupRateUs::on_popup_rate_us_decline_event.unsubscribe(on_decline);
    // The armed source is static too, so it is put back for whatever runs next.
    PopupRateUs::set_reward_source(UISource::Invalid);
}

TEST_F(Prompts, TheQuitQuestionGivesItsInputBackWhenTheQuitIsCalledOff) {
    PopupManager::show<PopupQuitGame>({UISource::NavigateBackwards});
    Testing::run_seconds(1);
    auto popup = PopupManager::get<PopupQuitGame>();
    ASSERT_TRUE(popup);
    // The click blocks further input while the quit is under way; only the cancel callback below
    // gives it back.
    popup->on_quit_game_click();
    EXPECT_TRUE(popup->IsInputDisabled());
    Main::on_quit_cancelled();
    EXPECT_FALSE(popup->IsInputDisabled());
    EXPECT_EQ(popup->DismissSource(), UISource::PopupQuitGameCancelled);
}

}  // namespace
}  // namespace Trel
