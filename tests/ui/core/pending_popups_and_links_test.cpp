/*
 * Checks when the game queues a popup for the player, how it reads version strings, and which
 * links a label may open. The popup cases share a fixture that gives PendingPopupManager its
 * prefabs; the table-driven ones clear the popup, set the rank and one other condition, run setup
 * again and ask PopupManager what is pending. Offline income arrives through an event instead, so
 * setup has to run before that event is raised.
 */
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "framework/services/app/app_info.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/main/main_state.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "support/ab_override.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"
#include "ui/core/manager/pending_popup_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/views/ui_open_url.h"
#include "ui/shop/popups/popup_vip_membership.h"

namespace Trel {
namespace {

TEST(PendingPopupManager, ReadsTheFirstRunVersionAlikeInEveryCulture) {
    Testing::Sandbox sandbox;
    // German writes a comma as the decimal separator, so a parser that followed the locale could
    // misread the point in "1.30".
    Engine::Device::set_profile({.locale = "de-DE"});
    EXPECT_FLOAT_EQ(PendingPopupManager::FirstRunVersion(), PendingPopupManager::PRE_FIRST_RUN_VERSION);

    MainState::set_save_system_data_app_first_run_version("1.30");
    EXPECT_FLOAT_EQ(PendingPopupManager::FirstRunVersion(), 1.30f);
    // Text that is no number gives the same fallback as having no stored version.
    MainState::set_save_system_data_app_first_run_version("soon");
    EXPECT_FLOAT_EQ(PendingPopupManager::FirstRunVersion(), PendingPopupManager::PRE_FIRST_RUN_VERSION);

    // Outer spaces are allowed, but the rest must be one decimal number: "1.3.1" is refused as a
    // whole, not cut to 1.3.
    EXPECT_EQ(PendingPopupManager::parse_version(" 1.31 "), 1.31f);
    EXPECT_FALSE(PendingPopupManager::parse_version("1.3.1"));
}

TEST(UIOpenURL, OpensOnlyPagesAndMailFromALabelsOwnText) {
    // The scheme decides, whatever its case: web and mail links pass, while file, script, intent
    // and telephone links are refused, as is text without a scheme.
    for (const auto& [link, is_opened] : std::vector<std::pair<std::string, bool>>{
             {"https://vorsk.example/privacy", true},
             {"HTTP://vorsk.example", true},
             {"mailto:help@vorsk.example", true},
             {"file:///etc/passwd", false},
             {"javascript:alert(1)", false},
             {"intent://scan#Intent;end", false},
             {"tel:+15550100", false},
             {"$(reboot)", false},
             {"", false},
         }) {
        EXPECT_EQ(UIOpenURL::is_web_or_mail_link(link), is_opened) << link;
    }
}

/// Stand-ins from the shared popups take the places of the update and welcome-back popups.
class PendingPopups : public Testing::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // The managers come from this markup, so it has to be on the stage before
        // PopupManager::setup runs.
        stage.add(R"(<Object name="Rules"><PopupManager m_popups_root="."/><PendingPopupManager
            m_popup_update_game="Assets/Prefabs/UI/Popups/PopupGenericMessage.prefab"
            m_popup_welcome_back="Assets/Prefabs/UI/Popups/PopupNoInternet.prefab"/></Object>)");
        PopupManager::setup();
    }

    Testing::UIStage stage;
    // These names are those of the two prefabs in the markup above; change one and the other must
    // follow.
    const PopupID UPDATE = PopupID::from_name("PopupGenericMessage");
    const PopupID WELCOME_BACK = PopupID::from_name("PopupNoInternet");
};

TEST_F(PendingPopups, TheUpdatePromptWaitsForRankSixAndANewerVersion) {
    // The rows below are chosen around 1.30: 1.31 is newer and 1.30 is merely equal. With another
    // app version they would prove nothing, so the test stops here.
    ASSERT_FLOAT_EQ(Ostrik::AppInfo::Version(), 1.30f);
    for (const auto& [rank, version, is_queued] : std::vector<std::tuple<int, std::string, bool>>{
             {6, "1.31", true},
             {5, "1.31", false},
             {6, "1.30", false},
             {6, "later", false},
         }) {
        // A popup queued by the previous row would otherwise still be pending and hide a row that
        // queues nothing.
        PopupManager::clear_pending_popup(UPDATE);
        ranks().set_rank_internal(rank);
        Testing::override_variable(*Ostrik::ABVariables::UPDATE_GAME_VERSION, version);
        PendingPopupManager::setup();
        EXPECT_EQ(PopupManager::is_pending(UPDATE), is_queued) << "rank " << rank << ", version " << version;
    }
}

TEST_F(PendingPopups, TheVIPOfferComesAtLaunchOnceUnlockedUnlessVIPRunsOnForLong) {
    const PopupID VIP = PopupID::from_class<PopupVIPMembership>();
    // The tutorial is marked as done for all rows, leaving rank and remaining VIP time as the only
    // things that vary.
    SaveSystem::set_bool(TutorialManager::get_save_key("TutorialIntro_04"), true);
    for (const auto& [rank, days_of_vip, is_queued] : std::vector<std::tuple<int, double, bool>>{
             {7, 0, false},
             {8, 0, true},
             {8, 30, false},
             {8, 1, true},
         }) {
        PopupManager::clear_pending_popup(VIP);
        ranks().set_rank_internal(rank);
        // Days become seconds from now. At rank 8, an expiry at this moment or one day ahead still
        // brings the offer, while 30 days ahead holds it back.
        VIPManager::set_expire_time(TimeManager::CurrentTime() + days_of_vip * 86400);
        PendingPopupManager::setup();
        EXPECT_EQ(PopupManager::is_pending(VIP), is_queued) << "rank " << rank << ", VIP days " << days_of_vip;
    }
}

TEST_F(PendingPopups, OfflineIncomeBringsTheWelcomeBackFromRankTwoAndRefreshesItWhenOpen) {
    PendingPopupManager::setup();
    TradeManager::on_offline_income_event.raise(3600, 500);
    Testing::finish_pending_work();
    // Both states are checked because finishing the pending work may already have opened a popup
    // that was queued.
    EXPECT_FALSE(PopupManager::is_pending(WELCOME_BACK) || PopupManager::is_active(WELCOME_BACK)) << "not at rank 1";

    ranks().set_rank_internal(2);
    TradeManager::on_offline_income_event.raise(3600, 500);
    Testing::finish_pending_work();
    EXPECT_FALSE(PopupManager::is_pending(WELCOME_BACK)) << "not before the first upgrade's tutorial";

    SaveSystem::set_bool(TutorialManager::get_save_key("TutorialBusiness01Upgrade_00"), true);
    TradeManager::on_offline_income_event.raise(3600, 500);
    Testing::finish_pending_work();
    // The popup passes from pending to active as frames run, hence the half second before it is
    // looked for.
    Testing::run_seconds(0.5);
    ASSERT_TRUE(PopupManager::is_active(WELCOME_BACK));

    PopupManager::get(WELCOME_BACK)->refresh();
    // With the popup already open, new income must reach that popup and not the queue, and its
    // source must still read OfflineIncome.
    TradeManager::on_offline_income_event.raise(60, 5);
    EXPECT_FALSE(PopupManager::is_pending(WELCOME_BACK)) << "shown again, not queued a second time";
    EXPECT_EQ(PopupManager::get(WELCOME_BACK)->ShowSource(), UISource::OfflineIncome);
}

}  // namespace
}  // namespace Trel
