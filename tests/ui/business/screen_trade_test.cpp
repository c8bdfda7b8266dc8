/*
 * Fills a four-row trade layout for the main world and checks its rows in three states: hidden
 * beyond the world's cities, locked, and open for an upgrade. SetUp builds a business in the first
 * city before it populates the layout, so row 0 can trade while row 1 stays locked. Which state a
 * row is in is read from its child objects, looked up by name.
 */
#include <gmock/gmock.h>

#include "engine/kit/widgets/kit_label.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/business/widget_trade.h"

namespace Trel {
namespace {

using namespace Testing;
using testing::HasSubstr;

/// The small main world has two cities; the layout for four leaves two rows empty.
class TradeLayout : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        build(BusinessSlotID::BusinessSlot00_00).set_is_new(false);
        m_layout = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Map/Trade/WidgetTradeLayout04"/>)")
                       ->get_component<WidgetTradeLayout>();
        m_layout->populate(WorldType::Main);
        run_seconds(1);
    }

    Engine::Ref<WidgetTrade> row(int index) const {
        return m_layout->WidgetsTrade().at(static_cast<std::size_t>(index));
    }
    // A display that the row does not have counts as not shown.
    static bool shows(const Engine::Ref<WidgetTrade>& widget, std::string_view display) {
        const auto node = widget->Owner().find_child(display);
        return node && node->IsActiveSelf();
    }

    UIStage m_stage;
    Engine::Ref<WidgetTradeLayout> m_layout;
};

TEST_F(TradeLayout, RowsBeyondTheWorldsCitiesHide) {
    EXPECT_EQ(row(0)->LineageType(), LineageType::Lineage00);
    EXPECT_EQ(row(1)->LineageType(), LineageType::Lineage01);
    EXPECT_FALSE(row(2)->Owner().IsActiveSelf());
    EXPECT_FALSE(row(3)->Owner().IsActiveSelf());
}

TEST_F(TradeLayout, ACityNeverOpenedShowsWhereToGoAndNoIncrease) {
    const auto locked = row(1);
    EXPECT_TRUE(shows(locked, "Locked"));
    EXPECT_FALSE(shows(locked, "Increase"));
    EXPECT_FALSE(shows(locked, "Unavailable"));
    EXPECT_THAT(locked->Owner().find_child("Locked/Label")->get_component<Engine::KitLabel>()->Text(),
                HasSubstr(LineageManager::get_display_name(LineageType::Lineage01)));
}

TEST_F(TradeLayout, AnAffordableUpgradeRaisesTheRateAndEveryBubbleCloses) {
    const auto trade = row(0);
    ASSERT_FALSE(shows(trade, "Available"));
    // The upgrade is out of reach at first; a gift of exactly its cost is enough, and two frames
    // let the row take up the new balance.
    const CurrencyDelta cost = trade->Trade()->UpgradeCost();
    give(cost.CurrencyType(), cost.Amount());
    run_frames(2);
    ASSERT_TRUE(shows(trade, "Available"));

    // Opened so that the click has a bubble to close. The dismiss event is static, so the count
    // below covers the other rows too.
    trade->show_speech_bubble("Deal?", 0);
    int dismissed = 0;
    WidgetTrade::on_widget_trade_speech_bubble_dismiss_event.subscribe(
        [&](const Engine::Ref<WidgetTrade>&) { ++dismissed; });
    // Taken before the click, so that the gain is checked without fixing a number for the rate.
    const double before = TradeManager::CurrentWorldSpecific()->CurrencySoftRate();
    trade->on_trade_click();
    EXPECT_GT(TradeManager::CurrentWorldSpecific()->CurrencySoftRate(), before);
    EXPECT_EQ(trade->Trade()->Level(), 1);
    EXPECT_FALSE(trade->IsSpeaking());
    EXPECT_EQ(dismissed, 2);  // each city's widget hears the level change
    EXPECT_FALSE(shows(trade, "Available"));
}

}  // namespace
}  // namespace Trel
