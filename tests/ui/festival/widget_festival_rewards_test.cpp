/*
 * Fills a festival's reward track from a calendar with one festival and counts its rows in two
 * ways: those that the track lists and those active in the scene under it. The two must agree
 * after overlapping refreshes and after a return to the pool, as a row dropped from the list alone
 * would still stand on the screen.
 */
#include "ui/festival/widget_festival_rewards.h"

#include "engine/scene/scene_object.h"
#include "game/events/festivals/festival_reward_manager.h"
#include "game/events/festivals/festival_schedule_manager.h"
#include "support/economy_fixture.h"
#include "support/festivals.h"
#include "support/frames.h"
#include "support/ui_stage.h"

namespace Trel {
namespace {

/// A festival runs today; its track is shown.
class FestivalTrack : public Testing::EconomyFixture {
protected:
    void SetUp() override {
        put_data(FestivalScheduleManager::ASSET_FILE_PATH, Testing::ONE_FESTIVAL_CALENDAR);
        start();
        Testing::start_festivals();
    }

    Engine::Ref<WidgetFestivalRewards> add_track() const {
        return stage.add(R"(<Use template="Assets/Prefabs/UI/Widgets/Festival/WidgetFestivalRewards"/>)")
            ->get_component<WidgetFestivalRewards>();
    }

    // Counts in the scene rather than in the track's list, so rows that the track has lost hold of
    // are counted too; inactive ones are left out.
    static std::size_t rows_under(const WidgetFestivalRewards& track) {
        std::size_t count = 0;
        for (const auto& row : track.Owner().get_components_in_children<WidgetFestivalRewardTier>(false)) {
            if (row && row->Owner().IsActiveInHierarchy()) ++count;
        }
        return count;
    }

    // Goes before the economy at teardown, as a derived class's members are destroyed before its
    // base.
    Testing::UIStage stage;
};

TEST_F(FestivalTrack, RefreshesThatOverlapLeaveOneRowForEachTier) {
    const std::size_t tiers = FestivalRewardManager::get_world_specific(WorldType::F08)->FestivalRewardTiers().size();
    // With no tiers the counts below would match at zero and prove nothing.
    ASSERT_GT(tiers, 0u);
    const auto track = add_track();
    // Filling, the pass, and the schedule all refresh it, often before the rows of the last refresh have arrived.
    track->populate(WorldType::F08);
    track->refresh();
    track->populate(WorldType::F08);
    Testing::finish_pending_work();
    Testing::run_frames(5);
    EXPECT_EQ(track->WidgetsReward().size(), tiers);
    EXPECT_EQ(rows_under(*track), tiers);
}

TEST_F(FestivalTrack, ATrackGoingBackToThePoolTakesItsRowsWithIt) {
    const auto track = add_track();
    track->populate(WorldType::F08);
    Testing::finish_pending_work();
    Testing::run_frames(5);
    ASSERT_GT(rows_under(*track), 0u);

    track->return_to_pool(true);
    EXPECT_TRUE(track->WidgetsReward().empty());
    EXPECT_EQ(rows_under(*track), 0u);
}

}  // namespace
}  // namespace Trel
