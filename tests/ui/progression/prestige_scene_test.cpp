#include <gmock/gmock.h>

#include "game/economy/businesses/business_slot.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/progression/rankup/old_city_businesses.h"

namespace Trel {
namespace {

using namespace Testing;
using enum BusinessSlotID;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class PrestigeScene : public EconomyFixture {
protected:
    /// The pictures of the buildings that the trucks leave, in the order they stand.
    std::vector<std::string> old_city() {
        const auto scene = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Screens/ScreenPrestige00"/>)");
        scene->set_active(true);
        run_seconds(0.5);
        std::vector<std::string> pictures;
        for (const auto& building : scene->find_child("Scene/OldCity")->Children()) {
            if (!building->IsActiveSelf()) continue;
            const auto picture = building->get_component<WidgetIcon>();
            pictures.push_back(picture ? picture->TextureName() : "no picture");
        }
        return pictures;
    }

    UIStage m_stage;
};

TEST_F(PrestigeScene, TheCityLeftBehindIsEveryBusinessThePlayerBuiltThere) {
    // Not the business that the scene's template draws, and not the slot between them, which was never built.
    slot(BusinessSlot00_00).unlock(BusinessID::Business00_10, 0, true);
    build(BusinessSlot00_02);
    build(BusinessSlot01_00, 3);
    const std::vector<std::string> built{"T_Business00_10", "T_Business00_02", "T_Business01_00"};

    // A rank-up that keeps the city as it is (as in a festival) shows it as it stands.
    EXPECT_THAT(old_city(), ElementsAreArray(built));

    // The main world's rank-up has locked every slot again by the time the trucks leave.
    ranks().set_rank_progress(ranks().PrestigeRequirement());
    ASSERT_TRUE(ranks().prestige());
    ASSERT_TRUE(slot(BusinessSlot00_00).IsLocked());
    EXPECT_THAT(old_city(), ElementsAreArray(built));

    // The next city's first business, chosen after the rank-up, is not among those left behind.
    build(BusinessSlot01_01);
    EXPECT_THAT(old_city(), ElementsAreArray(built));
}

TEST(OldCityLayout, NoTwoBuildingsMeetAndAllStayInTheirArea) {
    constexpr Engine::Vec2 SIZE(420, 484), AREA(1000, 960), CENTRE(300, 40);
    for (int count = 1; count <= 24; ++count) {
        const auto placements = OldCityBusinesses::layout(count, SIZE, 18, AREA, CENTRE);
        ASSERT_EQ(std::ssize(placements), count);
        for (int a = 0; a < count; ++a) {
            const auto& first = placements[a];
            const Engine::Vec2 half = SIZE * first.scale / 2.0f;
            EXPECT_LE(first.scale, 1);
            EXPECT_LE(std::abs(first.position.x - CENTRE.x) + half.x, AREA.x / 2 + 0.5f) << count;
            EXPECT_LE(std::abs(first.position.y - CENTRE.y) + half.y, AREA.y / 2 + 0.5f) << count;
            for (int b = a + 1; b < count; ++b) {
                const Engine::Vec2 apart = glm::abs(placements[b].position - first.position);
                EXPECT_TRUE(apart.x >= 2 * half.x || apart.y >= 2 * half.y) << count << ": " << a << " and " << b;
            }
        }
    }
    EXPECT_THAT(OldCityBusinesses::layout(0, SIZE, 18, AREA, CENTRE), ElementsAre());
}

}  // namespace
}  // namespace Trel
