/*
 * Keeps an on/off value, shows it with two objects and with tweens, and lets toggles of one group
 * exclude each other. A click goes through `set_value`, which turns off the rest of the group
 * before it updates the look and runs the callbacks.
 */
#include "engine/kit/controls/kit_toggle.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/kit_tools.h"
#include "engine/kit/tweens/kit_tweener.h"
#include "engine/kit/widgets/kit_panel.h"

namespace Engine {
namespace {

/// A view's root is the panel that has a depth.
SceneObject& view_of(SceneObject& object) {
    // Without such a panel the climb ends at the topmost object.
    const auto panel = object.get_component<KitPanel>();
    return (panel && panel->OwnDepth()) || !object.Parent() ? object : view_of(*object.Parent());
}

}  // namespace

void KitToggle::describe(TypeInfo<KitToggle>& type) {
    type.base<KitControl>()
        .field("value", &KitToggle::m_value)
        .field("group", &KitToggle::m_group)
        .field("on", &KitToggle::m_on_look)
        .field("off", &KitToggle::m_off_look)
        .field("tweens", &KitToggle::m_tweens)
        .field("sound", &KitToggle::m_sound)
        .field("change", &KitToggle::onChange);
}

void KitToggle::set_value(bool value) {
    // Stored before anything else runs, so a callback that sets the same value again returns here.
    if (std::exchange(m_value, value) == value) return;
    if (value && !m_group.empty()) turn_off_group();
    show_value(IsActiveAndEnabled());
    KitEventDelegate::execute(onChange);
}

void KitToggle::on_click() {
    if (!isEnabled() || (m_value && !m_group.empty())) return;
    KitTools::play_sound(m_sound);
    set_value(!m_value);
}

void KitToggle::turn_off_group() {
    for (const auto& other : view_of(Owner()).get_components_in_children<KitToggle>(true)) {
        if (other && other != this && other->m_group == m_group) other->set_value(false);
    }
}

void KitToggle::show_value(bool is_animated) {
    if (m_on_look) m_on_look->set_active(m_value);
    if (m_off_look) m_off_look->set_active(!m_value);
    // On enabling, or while inactive, the tweens jump straight to 1 for on or 0 for off.
    if (is_animated) return KitTools::play_tweens(m_tweens, m_value, false);
    for (const auto& tween : m_tweens) {
        if (tween) tween->stop_at(m_value ? 1 : 0);
    }
}

}  // namespace Engine
