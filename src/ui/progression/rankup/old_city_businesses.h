#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "game/economy/businesses/business_enums.h"

namespace Trel {

class BusinessSlot;

/// The city that the trucks leave after a rank-up: one building for each business that the player had built there,
/// each with the good it made, standing side by side along the road so that none covers another. The buildings are
/// copies of an inactive template, made anew each time the object is enabled.
class OldCityBusinesses : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<OldCityBusinesses>& type);

    /// Where a building stands, under this object, and its scale.
    struct Placement {
        Engine::Vec2 position;
        float scale = 1;
    };

    /// The businesses built in the city that the current world's last rank-up left, in slot order: those that the
    /// main world's reset locked again, or, where a rank-up keeps the city as it is, those built now.
    static std::vector<const BusinessSlot*> get_businesses_left();

    /// `count` buildings of `size` in rows along a road at `road_degrees`, at one scale (1 at most) that keeps them
    /// all inside an area of `area` centred on `centre`, with a gap between any two.
    static std::vector<Placement> layout(int count, Engine::Vec2 size, float road_degrees, Engine::Vec2 area,
                                         Engine::Vec2 centre);

protected:
    void on_enable() override;

private:
    void clear();

    Engine::Ref<Engine::SceneObject> m_building;
    /// Under a building, the icon of its good.
    std::string m_good;
    int m_width = 420, m_height = 484;
    float m_road_degrees = 18;
    int m_area_width = 1000, m_area_height = 1200, m_centre_x = 0, m_centre_y = 0;
    std::vector<Engine::Ref<Engine::SceneObject>> m_buildings;
};

}  // namespace Trel
