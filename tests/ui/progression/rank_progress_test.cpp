/*
 * Checks the main world's rank bar and the texts of the rank-up popup. Progress is set through the
 * rank manager or announced by its event, frames then run so that the bar can follow, and the
 * bar's target, fill and child objects are read back.
 */
#include <gmock/gmock.h>

#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/progression/rankup/popup_rank_up.h"
#include "ui/progression/rankup/widget_rank_progress.h"

namespace Trel {
namespace {

using namespace Testing;

class RankProgress : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        m_bar = m_stage.add(R"(<Use template="Assets/Prefabs/UI/HUD/WidgetRankProgress"/>)")
                    ->get_component<WidgetRankProgress>();
        run_frames(2);
    }

    UIStage m_stage;
    Engine::Ref<WidgetRankProgress> m_bar;
};

TEST_F(RankProgress, FollowsTheMainWorldAndIgnoresAFestivalStartingOver) {
    // A requirement above 1 keeps progress 1 short of full, so the bar is still a bar when the
    // festival's event arrives.
    ASSERT_GT(ranks().PrestigeRequirement(), 1);
    ranks().set_rank_progress(1);
    run_seconds(1);
    EXPECT_EQ(m_bar->ValueTarget(), 1);

    // A festival's rank-up resets its own progress to 0: the main world's bar keeps its fill.
    PlayerRankManager::on_player_rank_progress_changed_event.raise(WorldType::F08, 0);
    run_seconds(1);
    EXPECT_EQ(m_bar->ValueTarget(), 1);
    EXPECT_EQ(m_bar->ValueCurrent(), 1);
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(RankProgress, AFullBarOffersTheRankUp) {
    const auto rank_up = m_bar->Owner().find_child("RankUp");
    EXPECT_FALSE(rank_up->IsActiveSelf());
    // Progress equal to the requirement already counts as full: the button then takes the place of
    // the bar.
    ranks().set_rank_progress(ranks().PrestigeRequirement());
    run_seconds(1);
    EXPECT_TRUE(rank_up->IsActiveSelf());
    EXPECT_FALSE(m_bar->Owner().find_child("Bar")->IsActiveSelf());
}

TEST_F(RankProgress, TheConfirmationNamesWhatTheMilestonesWillPay) {
    // The prestige pays what waits in the milestones in upgrade funds, so both of the popup's lines say so.
    const auto popup = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Popups/PopupRankUp"/>)");
    const std::string funds = Engine::Localization::Get("DISPLAY_NAME_CURRENCY_ADVISOR_PLURAL");
    // An empty text is contained in any label, so the checks below would pass without proving
    // anything.
    ASSERT_FALSE(funds.empty());
    // The popup has one label for the case with cards and one for the case without.
    for (const char* path : {"Frame/Body/Reward/Cards/Label", "Frame/Body/Reward/NoCards/Label"}) {
        const auto label = popup->find_child(path);
        ASSERT_TRUE(label) << path;
        EXPECT_THAT(label->get_component<Engine::KitLabel>()->Text(), testing::HasSubstr(funds)) << path;
    }
}

}  // namespace
}  // namespace Trel
