/*
 * Checks what a customer support gift does on screen: whether a gift with no message waits to be
 * claimed, and which icon a reward shows when it names none. Gifts enter through
 * CustomerSupportManager's packet listener and are read back from its pending list, while the
 * popup and reward widgets are built from their real templates on a UI stage. Work started by a
 * refresh or populate call must be finished, and some frames run, before the results are read.
 */
#include "ui/support/popup_rewards_cs_tool.h"

#include <gmock/gmock.h>

#include "game/content/themes/theme_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/rewards/reward_festival.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/messaging/support/customer_support_manager.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {
namespace {

class SupportGiftPopup : public Testing::EconomyFixture {
protected:
    void SetUp() override {
        start();
        // A currency shows in the gift only with its sprite, which the test economy leaves out.
        CurrencyManager::set_sprite_name(CurrencyType::CURRENCY_PREMIUM, "Diamond");
    }

    // Delivers a list of one packet with a fixed sender, so a test varies only the id and the JSON
    // body.
    static void receive(std::string id, std::string json) {
        CustomerSupportManager::on_packets_received_listener({{std::move(id), "CustomerService", "Support", json}});
    }

    static std::size_t rewards_made(const PopupRewardsCSTool& popup) {
        return popup.Owner().get_components_in_children<WidgetRewardCSTool>(true).size();
    }

    // Being a member of the derived fixture, it is destroyed before anything EconomyFixture holds.
    Testing::UIStage stage;
};

TEST_F(SupportGiftPopup, AGiftWithoutAMessageWaitsForItsClaimWhenItsRewardsShow) {
    receive("quiet", R"({"rewards":"CurrencyPremium, A:5","message":""})");
    const auto popup = stage.add(R"(<Use template="Assets/Prefabs/UI/Popups/PopupRewardsCSTool"/>)")
                           ->get_component<PopupRewardsCSTool>();
    ASSERT_TRUE(popup);
    int answers = 0;
    const Engine::Action<> on_consumed([&] { ++answers; });
    // Subscribed before the refresh, so a claim made during the refresh itself is counted too.
    CustomerSupportManager::on_packets_consumed_event.subscribe(on_consumed);
    popup->refresh();
    Testing::finish_pending_work();
    // The extra frames give a claim made late, from a frame update, time to happen; without them a
    // count of zero would prove little.
    Testing::run_frames(5);
    // Must stop the test on failure, because the checks below read element 0.
    ASSERT_EQ(CustomerSupportManager::PendingPackets().size(), 1u);
    EXPECT_EQ(answers, 0) << "its claim was asked for before the player saw it";
    EXPECT_FALSE(CustomerSupportManager::PendingPackets()[0]->IsConsuming);
    // The rewards string holds a single entry, "CurrencyPremium, A:5", so one widget is expected,
    // not five.
    EXPECT_EQ(rewards_made(*popup), 1u);
    CustomerSupportManager::on_packets_consumed_event.unsubscribe(on_consumed);
}

TEST_F(SupportGiftPopup, RewardsThatNameNoIconShowTheirKindsIcon) {
    const auto themes = ThemeManager::load_manager()->setup_async();
    Testing::finish_pending_work();
    ASSERT_EQ(themes.Status(), Engine::TaskStatus::Succeeded);

    // Builds a fresh widget on each call, so the second reward can't pass on an icon left by the
    // first.
    const auto icon_of = [this](const std::shared_ptr<RewardBase>& reward) {
        EXPECT_TRUE(WidgetRewardCSTool::is_valid(reward));
        const auto widget = stage.add(R"(<Use template="Assets/Prefabs/UI/Widgets/Support/WidgetRewardCSTool"/>)")
                                ->get_component<WidgetRewardCSTool>();
        const auto populated = widget->populate_async(reward);
        Testing::finish_pending_work();
        Testing::run_frames(2);
        const auto icon = widget->Owner().get_component_in_children<WidgetIcon>(true);
        // An inactive icon may still carry a sprite name, so "hidden" keeps it from matching an
        // expected one.
        return icon->Owner().IsActiveSelf() ? icon->SpriteName() : "hidden";
    };
    EXPECT_EQ(icon_of(RewardableProviderManager::parse_reward("Rank, L:3", "Gift")), "IconRank00");

    // The tests' content holds every festival, so the festival's own icon shows.
    ASSERT_TRUE(FestivalManager::is_available_on_disk(WorldType::F08));
    EXPECT_EQ(icon_of(std::make_shared<RewardFestival>(WorldType::F08, 0, 3, FestivalRewardPassTier::Free)),
              "IconFestival");
    // Correct sprite names aren't enough: an error logged along the way also fails the test.
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Trel
