#include <string>

#include <gtest/gtest.h>

#include "engine/kit/widgets/kit_rect.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"

namespace Trel {
namespace {

using namespace Testing;

class GoodsFilm : public EconomyFixture {
protected:
    struct Box {
        float left, right, bottom, top;
    };

    /// Where the object at that path of the film stands, in the film's own units.
    Box box_of(const std::string& path) const {
        Engine::Vec3 position(0, 0, 0);
        for (auto object = m_film->find_child(path); object && object != m_film; object = object->Parent()) {
            position += object->LocalPosition();
        }
        const Engine::Vec2 size = m_film->find_child(path)->get_component<Engine::KitRect>()->Size();
        return {position.x - size.x / 2, position.x + size.x / 2, position.y - size.y / 2, position.y + size.y / 2};
    }

    UIStage m_stage;
    Engine::Ref<Engine::SceneObject> m_film;
};

TEST_F(GoodsFilm, TheTruckKeepsToTheRoadBetweenTheTwoBuildings) {
    m_film = m_stage.add(R"(<Use template="Assets/Videos/Output00"/>)");
    const Box asphalt = box_of("Road/Asphalt");
    // Through a whole round and into the next, with the truck waiting, driving, delivering and backing up.
    for (int step = 0; step < 45; ++step) {
        run_seconds(0.1);
        const Box truck = box_of("Truck");
        // The truck's wheels meet the ground a fifth of its picture above the picture's foot.
        const float wheels = truck.bottom + (truck.top - truck.bottom) * 0.21f;
        EXPECT_GT(wheels, asphalt.bottom) << "step " << step;
        EXPECT_LT(wheels, asphalt.top) << "step " << step;
        for (const std::string building : {"Upper", "Lower"}) {
            // A building's house and the middle of its lot take the middle half of its picture.
            const Box picture = box_of(building);
            const float quarter = (picture.right - picture.left) / 4;
            EXPECT_TRUE(truck.right <= picture.left + quarter || truck.left >= picture.right - quarter)
                << building << " " << picture.left << " to " << picture.right << " at step " << step << ": truck "
                << truck.left << " to " << truck.right;
        }
    }
}

}  // namespace
}  // namespace Trel
