#pragma once

#include "engine/core/named_enum.h"
#include "engine/kit/controls/kit_control.h"

namespace Engine {

class AudioClip;
class KitTweener;

ENGINE_ENUM(KitButtonState, Normal, Hover, Pressed, Disabled);

/// Runs its click list when tapped, and shows its state by a colour and by tweens.
class KitButton : public KitControl {
public:
    static void describe(TypeInfo<KitButton>& type);

    /// The button whose callbacks are running.
    static Ref<KitButton> Current() { return s_current; }
    static Ref<SceneObject> CurrentTransform() { return s_current ? &s_current->Owner() : nullptr; }

    void set_isEnabled(bool is_enabled) override;
    KitButtonState State() const { return m_state; }

    /// Whose widget shows the state colours and the normal sprite: its own object unless another is set.
    Ref<SceneObject> TweenTarget() const { return m_tween_target ? m_tween_target : &Owner(); }
    const std::string& NormalSprite() const { return m_normal_sprite; }
    void set_normal_sprite(const std::string& name);

    Ref<SceneObject> FlyoffOrigin() const { return m_flyoff_origin ? m_flyoff_origin : &Owner(); }
    bool IsOnScreen() const;

    void on_hover(bool is_over) override;
    void on_press(bool is_pressed) override;
    void on_drag_out() override { set_state(KitButtonState::Normal); }
    void on_drag_over() override { set_state(KitButtonState::Pressed); }
    void on_click() override;

    KitEventDelegate::List onClick;
    /// Played forward by a press.
    std::vector<Ref<KitTweener>> onClickTweens;

protected:
    void on_disable() override;

    /// Runs a list with this as the current button.
    void execute_as_current(KitEventDelegate::List& callbacks);

private:
    void set_state(KitButtonState state);
    std::optional<Color> color_of(KitButtonState state) const;

    static inline Ref<KitButton> s_current;

    Ref<SceneObject> m_tween_target;
    Ref<SceneObject> m_flyoff_origin;
    Ref<AudioClip> m_sound;
    std::string m_normal_sprite;
    std::optional<Color> m_hover_color, m_pressed_color, m_disabled_color;
    /// The target's own colour while a state's stands in for it.
    std::optional<Color> m_normal_color;
    bool m_play_click_tweens_on_release = false;
    bool m_has_played_click_tweens = false;
    KitButtonState m_state = KitButtonState::Normal;
};

/// Moves objects while its own is pressed: a button's face sinks onto its lip. Anchors must not place them.
class KitButtonOffset : public Component, public KitTouchReceiver {
public:
    static void describe(TypeInfo<KitButtonOffset>& type);

    void parent_has_changed() { set_is_down(false); }

    bool TakesTaps() const override { return false; }
    void on_press(bool is_pressed) override { set_is_down(is_pressed); }
    void on_drag_out() override { set_is_down(false); }
    void on_drag_over() override { set_is_down(true); }

protected:
    void on_disable() override { set_is_down(false); }

private:
    void set_is_down(bool is_down);

    std::vector<Ref<SceneObject>> m_targets;
    Vec2 m_offset{0, -6};
    bool m_is_down = false;
};

}  // namespace Engine
