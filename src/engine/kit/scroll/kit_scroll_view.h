#pragma once

#include "engine/kit/widgets/kit_panel.h"

namespace Engine {

class KitScrollBar;

ENGINE_ENUM(ScrollMovement, Horizontal, Vertical, Free);
/// With a spring, the content can be pulled past its ends.
ENGINE_ENUM(DragEffect, None, Momentum, MomentumAndSpring);

/// Scrolls the clipping panel on its object. The scroll position is the object's local position: a larger y shows
/// lower content. Drags reach it through `KitDragScrollView`s; while it is disabled it ignores them.
class KitScrollView : public Component {
public:
    static void describe(TypeInfo<KitScrollView>& type);

    Ref<KitPanel> Panel() const { return Owner().get_component<KitPanel>(); }
    bool CanMoveHorizontally() const { return m_movement != ScrollMovement::Vertical; }
    bool CanMoveVertically() const { return m_movement != ScrollMovement::Horizontal; }
    /// The side at which the content begins.
    KitSide ContentPivot() const { return m_content_pivot; }

    /// Of the content, in the panel's space. Measured again after a press, the wheel or a layout's change.
    Rect Bounds() const;
    void invalidate_bounds();
    bool RestrictsWithinPanel() const { return m_restricts_within_panel; }
    /// Brings the content back between its ends, at once or by a spring. False when it lay there already.
    bool restrict_within_bounds(bool is_instant);

    /// From now on these alone limit the vertical position. Springs are not bound by them.
    void set_y_clamp(float y_min, float y_max);
    bool IsYClamping() const { return m_y_clamping; }
    float YMin() const { return m_y_min; }
    float YMax() const { return m_y_max; }

    /// In the parent's space, and in the world's.
    void move_relative(Vec3 step);
    void move_absolute(Vec3 step);
    /// From 0 (the content's left or top is in view) to 1.
    void set_drag_amount(float x, float y, bool updates_scroll_bar);
    void ResetPosition();
    void ResetPositionToEnd();
    void update_scroll_bar();
    void disable_spring();

    bool IsDragging() const { return m_is_pressed && m_is_drag_started; }
    /// World units in a sixtieth of a second.
    Vec3 Momentum() const { return m_momentum; }
    void set_momentum(Vec3 momentum);

    void press(bool is_pressed);
    /// `step` is in world units; `press_time` tells one touch from another.
    void drag(Vec3 step, float press_time);
    void scroll(float notches);

    Event<> on_drag_started_event;
    Event<> on_drag_finished_event;
    /// After a drag, a glide or the wheel, once it rests.
    Event<> on_stopped_moving_event;
    /// Whatever moved the panel.
    Event<> on_moved_event;

    // How it feels; distances are world units.
    float m_momentum_amount = 30;
    float m_dampen_strength = 3.5f;
    float m_wheel_factor = 0.25f;
    /// Drops the way that the finger went before it counted as a drag, so that the content does not jump.
    bool m_smooth_drag_start = false;
    float m_low_momentum_threshold = 0.05f;
    float m_low_momentum_multiplier = 0.02f;
    float m_low_momentum_lerp_factor = 0.65f;
    float m_momentum_multiplier = 0.01f;
    float m_momentum_lerp_factor = 0.25f;
    float m_momentum_cutoff = 0.0025f;
    float m_momentum_reset_offset_min = 0.0045f;
    float m_momentum_reset_momentum_min = 0.0055f;

protected:
    void on_enable() override;
    void on_disable() override;
    void on_create() override;
    void on_late_update() override;

private:
    Vec3 on_axes(Vec3 vector) const;
    float size_on_axis(Vec3 vector) const;
    /// The scroll positions at which the content fills the clip; one alone where it is too small for that.
    Rect Range() const;
    Vec3 WayBack() const;
    bool IsSpringing() const;
    void add_momentum(Vec3 step, float press_time);
    void glide(float seconds);
    void on_clip_moved();
    void on_scroll_bar_dragged(float value);

    ScrollMovement m_movement = ScrollMovement::Vertical;
    DragEffect m_drag_effect = DragEffect::MomentumAndSpring;
    KitSide m_content_pivot = KitSide::Top;
    bool m_restricts_within_panel = true;
    Ref<KitScrollBar> m_scroll_bar;

    bool m_y_clamping = false;
    float m_y_min = 0;
    float m_y_max = 0.00005f;
    float m_momentum_reset_press_time = 0;

    mutable std::optional<Rect> m_bounds;
    Vec3 m_momentum{0};
    /// World units that the wheel has still to move it.
    float m_wheel_left = 0;
    double m_last_drag_time = 0;
    bool m_is_pressed = false;
    bool m_is_drag_started = false;
    bool m_is_moving = false;
    bool m_has_content_changed = false;
};

}  // namespace Engine
