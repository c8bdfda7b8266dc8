/*
 * Moves the selection along a chain of linked objects: a key that reaches the selected one selects
 * its neighbour, unless that neighbour is not set or not active in the hierarchy.
 */
#include "engine/kit/controls/kit_key_navigation.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_touches.h"

namespace Engine {

void KitKeyNavigation::describe(TypeInfo<KitKeyNavigation>& type) {
    type.base<Component>().field("previous", &KitKeyNavigation::m_previous).field("next", &KitKeyNavigation::m_next);
}

void KitKeyNavigation::on_key(Key key) {
    const auto target = key == Key::UpArrow ? m_previous : key == Key::Tab || key == Key::DownArrow ? m_next : nullptr;
    if (target && target->IsActiveInHierarchy()) KitTouches::set_selected(target);
}

}  // namespace Engine
