/*
 * Shows a button's state by its target's colour and by tweens, and runs its click list. Hovering,
 * pressing, dragging and enabling all lead to `set_state`, which makes any state Disabled while
 * the button takes no touches and lends the widget a colour until the state has none. `s_current`
 * is shared by all buttons and set while a list runs. `KitButtonOffset` works apart from this and
 * shifts its targets while pressed.
 */
#include "engine/kit/controls/kit_button.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/kit_tools.h"
#include "engine/kit/tweens/kit_tweener.h"
#include "engine/kit/widgets/kit_sprite.h"

namespace Engine {

void KitButton::describe(TypeInfo<KitButton>& type) {
    type.base<KitControl>()
        .field("click", &KitButton::onClick)
        .field("onClickTweens", &KitButton::onClickTweens)
        .field("m_play_click_tweens_on_release", &KitButton::m_play_click_tweens_on_release)
        .field("m_flyoff_origin", &KitButton::m_flyoff_origin)
        .field("sound", &KitButton::m_sound)
        .field("tween_target", &KitButton::m_tween_target)
        .field("hover_color", &KitButton::m_hover_color)
        .field("pressed_color", &KitButton::m_pressed_color)
        .field("disabled_color", &KitButton::m_disabled_color);
}

void KitButton::set_isEnabled(bool is_enabled) {
    // Enabling an enabled button must not reset its hover or press.
    if (isEnabled() == is_enabled) return;
    KitControl::set_isEnabled(is_enabled);
    // Has to follow the base call: `set_state` asks `isEnabled` and turns Normal into Disabled
    // when the button is now off.
    set_state(KitButtonState::Normal);
}

void KitButton::set_normal_sprite(const std::string& name) {
    m_normal_sprite = name;
    if (const auto sprite = TweenTarget()->get_component<KitSprite>()) sprite->set_sprite_name(name);
}

bool KitButton::IsOnScreen() const {
    const Vec3 position = Owner().Position();
    // Tests the object's position alone, not its extent: at x 1.05 it is off screen, however wide
    // it is.
    return std::abs(position.x) <= 1 && std::abs(position.y) <= 1 && Owner().IsActiveInHierarchy();
}

void KitButton::on_hover(bool is_over) {
    set_state(is_over ? KitButtonState::Hover : KitButtonState::Normal);
}

void KitButton::on_press(bool is_pressed) {
    set_state(is_pressed ? KitButtonState::Pressed : KitButtonState::Normal);
    // A button that was locked while held must still let its tweens go.
    const bool has_played = std::exchange(m_has_played_click_tweens, is_pressed && isEnabled());
    if (!isEnabled() && !has_played) return;
    if (is_pressed || m_play_click_tweens_on_release) {
        KitTools::play_tweens(onClickTweens, is_pressed, false);
    } else {
        KitTools::reset_tweens(onClickTweens);
    }
}

void KitButton::on_click() {
    // While a callback of one button runs, a click on any button does nothing.
    if (s_current || !isEnabled() || KitTouches::Last().id == KitTouch::RIGHT_BUTTON) return;
    KitTools::play_sound(m_sound);
    execute_as_current(onClick);
}

void KitButton::on_disable() {
    set_state(KitButtonState::Normal);
    if (std::exchange(m_has_played_click_tweens, false)) KitTools::reset_tweens(onClickTweens);
}

void KitButton::execute_as_current(KitEventDelegate::List& callbacks) {
    const auto outer = std::exchange(s_current, this);
    KitEventDelegate::execute(callbacks);
    // Restores the former button rather than null, so that lists can nest.
    s_current = outer;
}

std::optional<Color> KitButton::color_of(KitButtonState state) const {
    if (state == KitButtonState::Hover) return m_hover_color;
    if (state == KitButtonState::Pressed) return m_pressed_color;
    return state == KitButtonState::Disabled ? m_disabled_color : std::nullopt;
}

void KitButton::set_state(KitButtonState state) {
    m_state = isEnabled() ? state : KitButtonState::Disabled;
    const auto widget = TweenTarget()->get_component<KitWidget>();
    if (!widget) return;
    if (const auto color = color_of(m_state)) {
        // Saved only when none is yet: going from Hover to Pressed, the widget wears the hover
        // colour, which must not pass for its own.
        if (!m_normal_color) m_normal_color = widget->Color();
        widget->set_color(*color);
    } else if (m_normal_color) {
        // Emptied on return to the own colour, so that the next state saves whatever colour the
        // widget has by then.
        widget->set_color(*std::exchange(m_normal_color, std::nullopt));
    }
}

void KitButtonOffset::describe(TypeInfo<KitButtonOffset>& type) {
    type.base<Component>().field("targets", &KitButtonOffset::m_targets).field("offset", &KitButtonOffset::m_offset);
}

void KitButtonOffset::set_is_down(bool is_down) {
    // The steps are relative, so a second call for the same state must not add another. With an
    // offset of (0, -6), down subtracts 6 from y and up adds it back.
    if (std::exchange(m_is_down, is_down) == is_down) return;
    const Vec3 step(is_down ? m_offset : -m_offset, 0);
    for (const auto& target : m_targets) {
        if (target) target->set_local_position(target->LocalPosition() + step);
    }
}

}  // namespace Engine
