/*
 * Drives the quest rows that preview a time warp, and a plain quest row, against the quest
 * manager's own quests. A test first moves the balance or claims quests through the managers, then
 * fills the view and reads back its labels and rows. A fill finishes its work later, so pending
 * work has to run before anything is read. The rows hold the result of the last fill, so they are
 * looked at only after preview() has returned.
 */
#include <gmock/gmock.h>

#include "game/guidance/quests/quest_manager.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/progression/quests/widget_quest.h"
#include "ui/progression/quests/widget_quest_hud.h"

namespace Trel {
namespace {

using namespace Testing;

const CurrencyType ADVISOR("CurrencyAdvisor"), PREMIUM("CurrencyPremium");

/// The quests of the economy's small main world: Earn 10, Hold 50 and Spend 5 of the advisor currency.
class TimeWarpPreview : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // With the balance emptied, what a test gives is the whole holding: give(ADVISOR, 40)
        // leaves exactly 40 towards the Hold quest's 50.
        CurrencyManager::remove_amount(ADVISOR, amount(ADVISOR), "Test");
        QuestManager::setup(WorldType::Main);
        QuestManager::CurrentWorldSpecific()->set_is_unlocked(true);
        m_block = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Widgets/WidgetQuestTimeWarpHUD"/>)")
                      ->get_component<WidgetQuestTimeWarpHUD>();
    }

    std::string preview(std::vector<CurrencyDelta> deltas) {
        m_block->populate(std::move(deltas));
        finish_pending_work();
        run_frames(2);
        return m_block->Owner().find_child("Message")->get_component<Engine::KitLabel>()->Text();
    }
    Engine::Ref<WidgetQuestTimeWarp> row(int slot) const {
        return m_block->Owner().find_child(fmt::format("Grid/Quest0{}", slot))->get_component<WidgetQuestTimeWarp>();
    }

    UIStage m_stage;
    Engine::Ref<WidgetQuestTimeWarpHUD> m_block;
};

TEST_F(TimeWarpPreview, CountsTheQuestsThatTheWarpWouldFinish) {
    give(ADVISOR, 40);
    const CurrencyDelta warp(ADVISOR, 30, "TimeWarp");
    // The premium amount rides along to show that it adds nothing to quests of the advisor
    // currency.
    const std::string message = preview({CurrencyDelta(PREMIUM, 500, "TimeWarp"), warp});
    // Earn is done already, so it never counts; Hold goes from 40 to its 50; Spend counts the warp's amount too.
    ASSERT_TRUE(QuestManager::CurrentWorldSpecific()->get_quest(0)->IsComplete());
    EXPECT_FALSE(row(0)->WillComplete());
    EXPECT_TRUE(row(1)->WillComplete());
    EXPECT_TRUE(row(2)->WillComplete());
    EXPECT_EQ(message, Engine::Localization::Format("DESCRIPTION_TIME_WARP_QUEST_02", 2));
    // The balance of 40 plus 30 from the warp would be 70, past the 50 that Hold asks for.
    const auto bar = row(1)->Owner().find_child("Preview")->get_component<WidgetProgressBar>();
    EXPECT_EQ(bar->ValueCurrent(), 50) << "the preview stops at the target";

    // A warp that brings another currency finishes nothing.
    EXPECT_EQ(preview({CurrencyDelta(PREMIUM, 500, "TimeWarp")}),
              Engine::Localization::Get("DESCRIPTION_TIME_WARP_QUEST_00"));
    EXPECT_FALSE(row(1)->WillComplete());
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(TimeWarpPreview, ARowWhoseSlotEmptiedForgetsItsQuest) {
    // The first slot takes the last quest of the rank after its first, and then empties.
    const auto quests = QuestManager::CurrentWorldSpecific();
    give(ADVISOR, 40);
    ASSERT_TRUE(quests->claim(quests->get_quest(0)));
    give(ADVISOR, 100);
    // This first fill puts the quest on the row; without it the row would have nothing to forget
    // later.
    preview({});
    const auto last = quests->get_quest(0);
    ASSERT_EQ(row(0)->Quest(), last);
    ASSERT_TRUE(quests->claim(last));
    ASSERT_FALSE(quests->get_quest(0));

    preview({});
    EXPECT_FALSE(row(0)->Quest());
    EXPECT_FALSE(row(0)->Owner().IsActiveSelf());
}

TEST_F(TimeWarpPreview, AClaimedQuestFillsNoRow) {
    give(ADVISOR, 40);
    const auto quests = QuestManager::CurrentWorldSpecific();
    // The quest is kept in hand before the claim, because the slot can pass to another quest
    // afterwards.
    const auto earned = quests->get_quest(0);
    ASSERT_TRUE(earned->IsComplete());
    ASSERT_TRUE(quests->claim(earned));
    ASSERT_TRUE(earned->IsClaimed());

    const auto row =
        m_stage.add(R"(<Use template="Assets/Prefabs/UI/Map/WidgetQuest"/>)")->get_component<WidgetQuest>();
    row->Owner().set_active(true);
    (void)row->populate_async(earned);
    // The fill is asynchronous, so a look at the label before this point would not prove that it
    // stays empty.
    finish_pending_work();
    EXPECT_EQ(row->Owner().find_child("Description")->get_component<Engine::KitLabel>()->Text(), "");
}

}  // namespace
}  // namespace Trel
