#include "game/guidance/tutorials/tutorial_ring.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_rect.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"

namespace Trel {

using Engine::Rect;
using Engine::Vec2;
using Engine::Vec3;

namespace {

/// Less than this, in design pixels, is left as it is, so that a ring at rest is not touched every frame.
constexpr float STILL = 0.5f;

bool differs(Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) > STILL || std::abs(a.y - b.y) > STILL;
}

}  // namespace

void TutorialRing::describe(Engine::TypeInfo<TutorialRing>& type) {
    type.base<Engine::Component>().field("margin", &TutorialRing::m_margin);
}

Rect TutorialRing::fit(Rect written, Vec2 peak, Rect screen) {
    Vec2 least = written.Min(), most = written.Max();
    for (const int axis : {0, 1}) {
        const float middle = written.Center()[axis];
        const float reach = written.Size()[axis] / 2 * std::max(peak[axis], 1.0f);
        const float low = std::max(middle - reach, screen.Min()[axis]);
        const float high = std::min(middle + reach, screen.Max()[axis]);
        if (high <= low) continue;
        const float half = (high - low) / 2 / std::max(peak[axis], 1.0f);
        least[axis] = (low + high) / 2 - half;
        most[axis] = (low + high) / 2 + half;
    }
    return Rect::between(least, most);
}

void TutorialRing::on_late_update() {
    const auto box = Owner().get_component<Engine::KitRect>();
    if (!box) return;
    // What the ring is laid out as, once everything that lays it out has had its say (a small window's own size
    // among them), is the ring as written; so is whatever else moves or sizes it after this draws it in.
    if (!m_is_written_known || differs(Vec2(Owner().LocalPosition()), m_drawn_position) ||
        differs(box->Size(), m_drawn_size)) {
        m_written_position = Vec2(Owner().LocalPosition());
        m_written_size = box->Size();
        m_is_written_known = true;
    }
    remember_drawn(*box);
    const Rect shown = box->ScreenRect();
    const Vec2 scale = glm::abs(Vec2(Owner().LocalScale()));
    const Vec2 size = box->Size();
    if (shown.width <= 0 || shown.height <= 0 || size.x <= 0 || size.y <= 0 || scale.x <= 0 || scale.y <= 0) return;

    // Screen pixels to a design pixel of the ring's parent, in which its place is written.
    const Vec2 per_unit = shown.Size() / (size * scale);
    Vec2 peak = scale;
    for (const auto& pulse : Owner().get_components<Engine::TweenScale>())
        peak = glm::max(peak, glm::max(glm::abs(Vec2(pulse->from)), glm::abs(Vec2(pulse->to))));

    const Vec2 position(Owner().LocalPosition());
    const Vec2 middle = shown.Center() + (m_written_position - position) * per_unit;
    const Vec2 half = m_written_size / 2.0f * per_unit;
    const Vec2 margin = m_margin * per_unit;
    const Rect screen = Rect::between(margin, Engine::Screen::Size() - margin);
    const Rect fitted = fit(Rect::between(middle - half, middle + half), peak, screen);

    const Vec2 place = m_written_position + (fitted.Center() - middle) / per_unit;
    const Vec2 wanted = glm::round(fitted.Size() / per_unit);
    if (differs(wanted, size)) box->set_size(wanted);
    if (differs(place, position)) Owner().set_local_position(Vec3(place, Owner().LocalPosition().z));
    remember_drawn(*box);
}

void TutorialRing::remember_drawn(const Engine::KitRect& box) {
    m_drawn_position = Vec2(Owner().LocalPosition());
    m_drawn_size = box.Size();
}

}  // namespace Trel
