/*
 * Walks one lineage alert through its life: off without the money, on with it, off and suppressed
 * once the first business is upgraded, and no longer suppressed after a rank change. Up to the
 * upgrade, a change of the economy is followed by a fresh judgement of the rule.
 */
#include "game/economy/lineages/lineage_manager.h"
#include "support/economy_fixture.h"
#include "ui/hud/alerts/alert_manager_trel.h"

namespace Trel {
namespace {

using Testing::EconomyFixture;

class AlertRules : public EconomyFixture {};

TEST_F(AlertRules, AnUnlockedLineageFollowsItsFirstBusinessUntilThatIsUpgraded) {
    AlertManagerTrel::setup();
    const AlertType alert = AlertType::Lineage01UnlockReady;
    const auto judge = [&] {
        AlertManagerTrel::update_lineage_unlock_ready(alert, LineageType::Lineage00, false);
        return AlertManager::get_num_active(alert);
    };
    BusinessSlot& first = *businesses().get_slot(LineageType::Lineage00, 0);
    if (!first.IsLocked()) GTEST_SKIP() << "the first business of the test economy starts bought";
    CurrencyManager::set_amount(first.UnlockCost().CurrencyType(), 0, "Test");
    EXPECT_EQ(judge(), 0);
    // Exactly the unlock cost, on a balance set to zero above, so having just enough must count.
    give(first.UnlockCost().CurrencyType(), first.UnlockCost().Amount());
    EXPECT_EQ(judge(), 1);
    build(first.SlotID(), 2);
    EXPECT_EQ(judge(), 0) << "an upgraded first business puts the alert away for good";
    EXPECT_TRUE(AlertManager::is_suppressed(alert));

    // A rank change clears the world's lineage alerts and lifts their suppressions.
    ranks().add_ranks(1);
    EXPECT_FALSE(AlertManager::is_suppressed(alert));
}

}  // namespace
}  // namespace Trel
