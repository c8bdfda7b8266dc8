#include <gmock/gmock.h>

#include "game/economy/businesses/business_slot.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {
namespace {

using namespace Testing;
using enum BusinessSlotID;

class PrestigeScene : public EconomyFixture {
protected:
    UIStage m_stage;
};

TEST_F(PrestigeScene, TheCityLeftBehindIsThePlayersOwnFirstBusiness) {
    // Not the business that the scene's template draws.
    slot(BusinessSlot00_00).unlock(BusinessID::Business00_10, 0);
    const auto scene = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Screens/ScreenPrestige00"/>)");
    scene->set_active(true);
    run_seconds(0.5);
    const auto old_city = scene->find_child("Scene/OldCity")->get_component<WidgetIcon>();
    ASSERT_TRUE(old_city);
    EXPECT_EQ(old_city->TextureName(), "T_Business00_10");
}

}  // namespace
}  // namespace Trel
