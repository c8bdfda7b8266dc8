/*
 * Lets a control's collider decide whether it takes touches: `set_isEnabled` switches the
 * collider, and `isEnabled` wants both it and the component on, or the component alone without a
 * collider.
 */
#include "engine/kit/controls/kit_control.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_collider.h"

namespace Engine {

void KitControl::describe(TypeInfo<KitControl>& type) {
    type.base<Component>();
}

Ref<BoxCollider> KitControl::Collider() const {
    return KitCollider::ensure_on(Owner());
}

bool KitControl::isEnabled() const {
    const auto collider = Owner().get_component<BoxCollider>();
    return IsEnabled() && (!collider || collider->IsEnabled());
}

void KitControl::set_isEnabled(bool is_enabled) {
    Collider()->set_is_enabled(is_enabled);
}

}  // namespace Engine
