/*
 * Shows or hides a group of targets and runs its tweens, depending on whether the derived class
 * accepts the number. The header's show template enters through show_number, and a rejected value
 * ends in dismiss.
 */
#include "ui/core/widgets/enum_display.h"

#include "engine/core/reflection/type_info.h"
#include "ui/hud/motion/tween_controller.h"

namespace Trel {

void EnumDisplay::describe(Engine::TypeInfo<EnumDisplay>& type) {
    type.base<DefinitionBase>()
        .field("m_labels", &EnumDisplay::m_labels)
        .field("m_targets", &EnumDisplay::m_targets)
        .field("m_tweens", &EnumDisplay::m_tweens)
        .field("m_tween_controllers", &EnumDisplay::m_tween_controllers);
}

void EnumDisplay::show_number(int value) {
    // A value that is not served hides whatever an earlier value had shown.
    if (!contains_enum(value)) return dismiss();
    set_targets_active(true);
    TweenHelper::play(m_tweens);
    TweenHelper::play(m_tween_controllers, true);
    // Picks the int overload, the hook of the derived class.
    set_text(value);
}

void EnumDisplay::dismiss() {
    set_targets_active(false);
    TweenHelper::stop(m_tweens);
    TweenHelper::stop(m_tween_controllers);
}

void EnumDisplay::set_targets_active(bool is_active) const {
    for (const auto& target : m_targets) {
        if (target) target->set_active(is_active);
    }
}

}  // namespace Trel
