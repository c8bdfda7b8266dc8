#include "ui/bidding/popup_bidding_game.h"

#include <fmt/format.h>

#include "engine/kit/widgets/kit_rect.h"
#include "engine/scene/scene_object.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "support/economy_fixture.h"
#include "support/first_start.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/core/popups/popup_manager.h"

namespace Trel {
namespace {

using Manager = BiddingMinigameManager;

/// The minigame over the economy's small main world with the game's own pitches and prizes, past the first start.
class BiddingPopup : public Testing::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        Testing::finish_first_start();
        Manager::setup();
    }

    /// The player outbids everyone and the pitch ends: its prize waits for the claim.
    static void win_pitch() {
        const auto pitch = Manager::CurrentPitch();
        ASSERT_TRUE(pitch);
        Manager::start_pitch(pitch);
        Manager::start_playing(pitch);
        for (int tap = 0; tap < 5; ++tap) pitch->bid(VorskID::Player);
        Manager::end_pitch(pitch);
        ASSERT_EQ(Manager::RewardsManager()->PendingRewardType(), BiddingRewardType::Victory);
    }

    Testing::UIStage m_stage;
};

TEST_F(BiddingPopup, WithoutAPrizePopupTheClaimPaysAndNeitherTheRewardsScreenNorThePopupFollows) {
    ASSERT_TRUE(TutorialManager::is_complete("TutorialNewPlayer_01")) << "else the popup would not come back anyway";
    win_pitch();
    const auto object = m_stage.add(R"(<Object name="PopupBiddingGame"><PopupBiddingGame/></Object>)");
    object->set_active(true);
    const auto popup = object->get_component<PopupBiddingGame>();

    popup->on_claim_click();
    Testing::run_frames(2);
    EXPECT_FALSE(Manager::RewardsManager()->PendingReward()) << "the prize is paid all the same";
    EXPECT_EQ(Manager::RewardsManager()->ClaimedRewardCount(), 1);
    EXPECT_FALSE(PopupManager::IsPopupPending()) << "with nothing revealed, nothing is queued to come back";
}

TEST_F(BiddingPopup, AWonPrizeIsTickedOffInFullAndTheOthersAreNot) {
    win_pitch();
    ASSERT_TRUE(Manager::claim_pitch_reward());
    const auto object = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Popups/PopupBiddingGame"/>)");
    object->get_component<PopupBiddingGame>()->show({UISource::HUDButtonMinigame});
    Testing::run_seconds(1);
    // How much of the tick shows: nothing of one that is hidden, and else as much as its widgets let through.
    const auto tick = [&](int prize) {
        const auto mark = object->find_child(fmt::format("Frame/Body/Prizes/Prize0{}/Check/Mark/Tick", prize));
        if (!mark || !mark->IsActiveInHierarchy()) return 0.0f;
        return mark->get_component<Engine::KitRect>()->FinalAlpha();
    };
    EXPECT_FLOAT_EQ(tick(0), 1) << "a won prize's tick is drawn as solid as the rest of the popup";
    for (int prize = 1; prize < 4; ++prize) EXPECT_EQ(tick(prize), 0) << prize;
}

}  // namespace
}  // namespace Trel
