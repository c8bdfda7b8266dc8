/*
 * Keeps a map panel placed over its anchor by turning the anchor's screen position into the
 * panel's own each update. Populating swaps anchor and slot between removing and adding listeners,
 * so derived classes unsubscribe with the old slot still stored.
 */
#include "ui/map/panels/widget_map_business_base.h"

#include "engine/core/numbers.h"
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
    // The position is written when an axis has really changed, so a still map causes no transform
    // writes.
    if (!Engine::approximately(current.x, position.x) || !Engine::approximately(current.y, position.y) ||
        !Engine::approximately(current.z, 0))
        m_transform->set_position(Engine::Vec3(position.x, position.y, 0));
}

}  // namespace Trel
