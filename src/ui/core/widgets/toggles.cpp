/*
 * Switches the looks of a two-state and a three-state toggle. A click on the latter goes through
 * set, which stores the state and swaps the sprites, and then runs the callbacks while the shared
 * s_current names the toggle.
 */
#include "ui/core/widgets/toggles.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

using namespace Engine;

void UISpriteToggle::describe(TypeInfo<UISpriteToggle>& type) {
    type.base<Component>()
        .field("m_sprite", &UISpriteToggle::m_sprite)
        .field("m_sprite_untoggled", &UISpriteToggle::m_sprite_untoggled)
        .field("m_sprite_toggled", &UISpriteToggle::m_sprite_toggled);
}

void UISpriteToggle::toggle(bool toggled) {
    m_toggled = toggled;
    m_sprite->set_sprite_name(toggled ? m_sprite_toggled : m_sprite_untoggled);
}

void UIToggleTriState::describe(TypeInfo<UIToggleTriState>& type) {
    type.base<KitControl>()
        .field("m_sprite_active", &UIToggleTriState::m_sprite_active)
        .field("m_sprite_inactive", &UIToggleTriState::m_sprite_inactive)
        .field("m_tween", &UIToggleTriState::m_tween)
        .field("m_on_change_events", &UIToggleTriState::m_on_change_events);
}

void UIToggleTriState::set(std::optional<bool> state) {
    // Only a repeated on or off stops here; an empty state is applied again.
    if (state && state == m_is_active) return;
    const std::optional<bool> previous = std::exchange(m_is_active, state);
    // An empty state equals neither true nor false, so both sprites are hidden.
    if (m_sprite_active) m_sprite_active->Owner().set_active(state == true);
    if (m_sprite_inactive) m_sprite_inactive->Owner().set_active(state == false);
    // Changing between on and off plays no tween.
    if (!state || !previous) TweenHelper::play(m_tween, state.has_value(), false);
}

void UIToggleTriState::on_click() {
    if (!IsEnabled() || !isEnabled()) return;
    set(m_is_active != true);
    // A click raised inside a running callback changes its toggle's state but runs no callbacks,
    // so s_current stays as it was.
    if (s_current) return;
    s_current = this;
    KitEventDelegate::execute(m_on_change_events);
    s_current = nullptr;
}

}  // namespace Trel
