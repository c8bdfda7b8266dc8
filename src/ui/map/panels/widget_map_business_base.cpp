#include "ui/map/panels/widget_map_business_base.h"

#include <cmath>

#include "engine/core/reflection/type_info.h"
#include "game/spine/helpers/trel_helper.h"

namespace Trel {

void WidgetMapBusinessBase::describe(Engine::TypeInfo<WidgetMapBusinessBase>& type) {
    type.base<WidgetBase>();
}

void WidgetMapBusinessBase::on_create() {
    WidgetBase::on_create();
    if (!m_transform) m_transform = &Owner();
}

Engine::Task<> WidgetMapBusinessBase::populate_async(Trel::BusinessSlot* data, Node anchor) {
    remove_listeners();
    m_anchor = std::move(anchor);
    m_business_slot = data;
    reposition();
    add_listeners();
    co_return;
}

void WidgetMapBusinessBase::update() {
    reposition();
}

void WidgetMapBusinessBase::reposition() {
    if (!m_anchor || !m_transform) return;
    const Engine::Vec2 position = TrelHelper::screen_position(m_anchor);
    const Engine::Vec3 current = m_transform->Position();
    constexpr float EPSILON = 1e-5f;
    if (std::abs(current.x - position.x) > EPSILON || std::abs(current.y - position.y) > EPSILON ||
        std::abs(current.z) > EPSILON)
        m_transform->set_position(Engine::Vec3(position.x, position.y, 0));
}

}  // namespace Trel
