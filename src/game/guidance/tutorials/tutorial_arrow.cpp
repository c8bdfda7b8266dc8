#include "game/guidance/tutorials/tutorial_arrow.h"

#include <cmath>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_rect.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"

namespace Trel {

using Engine::Vec3;

namespace {

/// Less than this, in design pixels, is left as it is.
constexpr float STILL = 0.5f;

}  // namespace

void TutorialArrow::describe(Engine::TypeInfo<TutorialArrow>& type) {
    type.base<Engine::Component>().field("reach", &TutorialArrow::m_reach);
}

bool TutorialArrow::turns(float middle, float offset, float reach, float width) {
    const auto whole = [&](float x) { return x - reach >= 0 && x + reach <= width; };
    return !whole(middle + offset) && whole(middle - offset);
}

void TutorialArrow::on_late_update() {
    Engine::SceneObject& arrow = Owner();
    const Vec3 position = arrow.LocalPosition();
    if (!m_is_written_known || std::abs(position.x - m_drawn_position.x) > STILL ||
        std::abs(position.y - m_drawn_position.y) > STILL) {
        m_written_position = position;
        m_is_written_known = true;
        m_is_turned = false;
    }
    m_drawn_position = position;
    const auto target = arrow.Parent();
    const auto box = target ? target->get_component<Engine::KitRect>() : nullptr;
    if (!box) return;
    const Engine::Rect shown = box->ScreenRect();
    if (shown.width <= 0 || box->Size().x <= 0) return;

    // Screen pixels to a design pixel of the target, in which the arrow's place is written.
    const float per_unit = shown.width / box->Size().x;
    const bool turned =
        turns(shown.Center().x, m_written_position.x * per_unit, m_reach * per_unit, Engine::Screen::Size().x);
    if (turned == m_is_turned) return;
    m_is_turned = turned;
    const Vec3 place =
        turned ? Vec3(-m_written_position.x, m_written_position.y, m_written_position.z) : m_written_position;
    arrow.set_local_position(place);
    // Turned half about, the arrow and its bob point the other way.
    arrow.set_local_euler_angles({0, 0, turned ? 180.0f : 0.0f});
    m_drawn_position = place;
}

}  // namespace Trel
