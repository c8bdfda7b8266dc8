/*
 * Moves a clipping panel by drags, momentum, the wheel, a spring or a scroll bar, and brings its
 * content back between its ends. `press` opens and closes a touch, `drag` counts only in between,
 * and `scroll` just stores a distance. `on_late_update` then spends momentum and wheel distance
 * through `glide` and reports when the movement has ended. World steps go through `move_absolute`
 * to `move_relative`, which applies the optional y clamp and moves the panel. The panel's clip
 * event leads back to `on_clip_moved`, which refreshes the bar.
 */
#include "engine/kit/scroll/kit_scroll_view.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/scroll/kit_scroll_bar.h"
#include "engine/kit/tweens/springs.h"
#include "engine/kit/widgets/kit_widget.h"

namespace Engine {
namespace {

constexpr float MOMENTUM_STEPS_PER_SECOND = 60;
constexpr float HELD_DAMPEN_STRENGTH = 9;
/// A finger that rests this long before it lifts throws nothing.
constexpr double REST_SECONDS = 0.08;
constexpr float WHEEL_STRENGTH = 20;
constexpr float LEAST_WHEEL_STEP = 0.0005f;
constexpr float SPRING_BACK_STRENGTH = 12;
/// The share of a drag that moves the content while it is past an end.
constexpr float OVERPULL = 0.4f;
constexpr float RANGE_TOLERANCE = 0.1f;

}  // namespace

void KitScrollView::describe(TypeInfo<KitScrollView>& type) {
    type.base<Component>()
        .field("movement", &KitScrollView::m_movement)
        .field("drag_effect", &KitScrollView::m_drag_effect)
        .field("content_pivot", &KitScrollView::m_content_pivot)
        .field("restrict", &KitScrollView::m_restricts_within_panel)
        .field("scroll_bar", &KitScrollView::m_scroll_bar)
        .field("momentum_amount", &KitScrollView::m_momentum_amount)
        .field("dampen_strength", &KitScrollView::m_dampen_strength)
        .field("wheel_factor", &KitScrollView::m_wheel_factor)
        .field("smooth_drag_start", &KitScrollView::m_smooth_drag_start);
}

void KitScrollView::on_create() {
    Panel()->on_clip_moved_event.subscribe(this, &KitScrollView::on_clip_moved);
    Panel()->on_size_changed_event.subscribe(this, &KitScrollView::invalidate_bounds);
    if (m_scroll_bar) m_scroll_bar->on_dragged_event.subscribe(this, &KitScrollView::on_scroll_bar_dragged);
}

void KitScrollView::on_enable() {
    invalidate_bounds();
}

// Drops a touch without raising the finished event. After enabling, drags are ignored until a new
// press.
void KitScrollView::on_disable() {
    m_is_pressed = m_is_drag_started = m_is_moving = false;
    m_momentum = Vec3(0);
    m_wheel_left = 0;
}

Vec3 KitScrollView::on_axes(Vec3 vector) const {
    return {CanMoveHorizontally() ? vector.x : 0, CanMoveVertically() ? vector.y : 0, 0};
}

// For free movement this is the squared length, so a step of 0.2 counts as 0.04, while on a single
// axis it counts as 0.2.
float KitScrollView::size_on_axis(Vec3 vector) const {
    if (m_movement == ScrollMovement::Free) return glm::dot(vector, vector);
    return std::abs(CanMoveVertically() ? vector.y : vector.x);
}

Rect KitScrollView::Bounds() const {
    // Measured only when asked for after a reset. A tree without bounds counts as being as large
    // as the panel.
    if (!m_bounds) m_bounds = KitWidget::bounds_of_tree(Owner(), Owner()).value_or(Panel()->LocalRect());
    return *m_bounds;
}

void KitScrollView::invalidate_bounds() {
    m_bounds.reset();
    m_has_content_changed = true;
}

// With position 0, a clip from y -100 to 0 and content from -300 to 0, the two corners give y 200
// and 0, so the range is 0 to 200. Content shorter than the clip is padded by `spare` on the side
// away from its pivot, which shrinks the range to one point.
Rect KitScrollView::Range() const {
    const Rect clip = Panel()->ClipRect(), content = Bounds();
    const Vec2 spare = glm::max(clip.Size() - content.Size(), Vec2(0));
    const Vec2 least = content.Min() - spare * point_of(m_content_pivot);
    const Vec2 position(Owner().LocalPosition());
    return Rect::between(position + clip.Min() - least, position + clip.Max() - (least + content.Size() + spare));
}

Vec3 KitScrollView::WayBack() const {
    const Rect range = Range();
    const Vec2 position(Owner().LocalPosition());
    const Vec3 way = on_axes({glm::clamp(position, range.Min(), range.Max()) - position, 0});
    // An overshoot within the tolerance counts as inside, so rounding does not start a correction
    // again and again.
    return glm::length(way) > RANGE_TOLERANCE ? way : Vec3(0);
}

bool KitScrollView::restrict_within_bounds(bool is_instant) {
    m_bounds.reset();
    const Vec3 way = WayBack();
    if (way == Vec3(0)) return false;
    // What is left of the momentum or the wheel would push the content out again.
    m_momentum = Vec3(0);
    m_wheel_left = 0;
    if (is_instant || m_drag_effect != DragEffect::MomentumAndSpring) {
        move_relative(way);
    } else {
        SpringPanel::begin(Owner(), Owner().LocalPosition() + way, SPRING_BACK_STRENGTH);
    }
    return true;
}

void KitScrollView::set_y_clamp(float y_min, float y_max) {
    m_y_min = y_min;
    m_y_max = y_max;
    m_y_clamping = true;
    // The clamp takes over from the content's own range, which could otherwise pull against it.
    m_restricts_within_panel = false;
    update_scroll_bar();
}

void KitScrollView::move_relative(Vec3 step) {
    Vec3 position = Owner().LocalPosition() + step;
    if (m_y_clamping && (position.y < m_y_min || position.y > m_y_max)) {
        position.y = position.y < m_y_min ? m_y_min : m_y_max;
        // The rest of the movement is dropped at the limit, or it would keep pressing against it
        // in later frames.
        m_momentum.y = m_wheel_left = 0;
    }
    Panel()->scroll_to(position);
}

void KitScrollView::move_absolute(Vec3 step) {
    const auto parent = Owner().Parent();
    // The parent's position is the origin of its own space, so transforming that point plus the
    // step leaves the step alone, turned and scaled into local units.
    if (parent) step = parent->inverse_transform_point(parent->Position() + step);
    move_relative(on_axes(step));
}

void KitScrollView::set_drag_amount(float x, float y, bool updates_scroll_bar) {
    disable_spring();
    const Rect range = Range();
    const Vec3 position = Owner().LocalPosition();
    // The content's left shows at the greatest x but its top at the least y, so the two axes run
    // in opposite directions. At 0.25, an x range of -200 to 0 gives -50 and a y range of 0 to 200
    // gives 50.
    const Vec3 wanted(range.Max().x - range.width * x, range.y + range.height * y, 0);
    Panel()->scroll_to(position + on_axes(wanted - position));
    if (updates_scroll_bar) update_scroll_bar();
}

void KitScrollView::ResetPosition() {
    if (!Owner().IsActiveInHierarchy()) return;
    invalidate_bounds();
    m_momentum = Vec3(0);
    // A top pivot has y 1, which becomes the amount 0, the top of the content.
    set_drag_amount(point_of(m_content_pivot).x, 1 - point_of(m_content_pivot).y, true);
}

void KitScrollView::ResetPositionToEnd() {
    if (!Owner().IsActiveInHierarchy()) return;
    invalidate_bounds();
    m_momentum = Vec3(0);
    const Vec2 end = point_of(m_content_pivot);
    set_drag_amount(end.x, end.y, false);
    set_drag_amount(end.x, end.y, true);
}

void KitScrollView::update_scroll_bar() {
    if (!m_scroll_bar) return;
    const Rect range = m_y_clamping ? Rect{0, m_y_min, 0, m_y_max - m_y_min} : Range();
    const Vec2 position(Owner().LocalPosition()), view = Panel()->Size();
    // One bar serves one axis, and under free movement that is the vertical one.
    if (CanMoveVertically()) return m_scroll_bar->show(position.y - range.y, range.height, view.y, true);
    m_scroll_bar->show(range.Max().x - position.x, range.width, view.x, false);
}

void KitScrollView::on_scroll_bar_dragged(float value) {
    if (!IsEnabled()) return;
    m_momentum = Vec3(0);
    // Both axes get the value, and `on_axes` drops the locked one.
    if (!m_y_clamping) return set_drag_amount(value, value, true);
    disable_spring();
    move_relative({0, std::lerp(m_y_min, m_y_max, value) - Owner().LocalPosition().y, 0});
    m_is_moving = true;
}

void KitScrollView::on_clip_moved() {
    update_scroll_bar();
    on_moved_event.raise();
}

bool KitScrollView::IsSpringing() const {
    const auto spring = Owner().get_component<SpringPanel>();
    return spring && spring->IsEnabled();
}

void KitScrollView::disable_spring() {
    if (const auto spring = Owner().get_component<SpringPanel>()) spring->set_is_enabled(false);
}

void KitScrollView::set_momentum(Vec3 momentum) {
    m_momentum = momentum;
    // Zero momentum leaves the flag set, so that `on_late_update` can still report the stop.
    m_is_moving |= momentum != Vec3(0);
}

void KitScrollView::press(bool is_pressed) {
    // A repeated state changes nothing. While the view is disabled, not even the flag is touched.
    if (!IsActiveAndEnabled() || std::exchange(m_is_pressed, is_pressed) == is_pressed) return;
    if (is_pressed) {
        m_bounds.reset();
        m_wheel_left = 0;
        return;
    }
    const bool was_dragged = std::exchange(m_is_drag_started, false);
    // Momentum outlives the release only if the last drag step came at most 0.08 seconds earlier.
    if (!was_dragged || FrameTime::UnscaledTime() - m_last_drag_time > REST_SECONDS) m_momentum = Vec3(0);
    if (!was_dragged) return;
    // This comes before the event, so listeners find the way back already begun.
    if (m_restricts_within_panel) restrict_within_bounds(false);
    on_drag_finished_event.raise();
}

void KitScrollView::drag(Vec3 step, float press_time) {
    if (!IsActiveAndEnabled() || !m_is_pressed) return;
    m_last_drag_time = FrameTime::UnscaledTime();
    if (!std::exchange(m_is_drag_started, true)) {
        m_is_moving = true;
        disable_spring();
        on_drag_started_event.raise();
        if (m_smooth_drag_start) return;
    }
    step = on_axes(step);
    if (m_drag_effect != DragEffect::None) add_momentum(step, press_time);

    const bool is_past_end = m_restricts_within_panel && WayBack() != Vec3(0);
    // Past an end, a step of 10 moves the content by 4, which feels like a pull against the
    // spring.
    move_absolute(is_past_end ? step * OVERPULL : step);
    if (m_restricts_within_panel && m_drag_effect != DragEffect::MomentumAndSpring) move_relative(WayBack());
}

void KitScrollView::add_momentum(Vec3 step, float press_time) {
    const float momentum = size_on_axis(m_momentum);
    // Once per press, a slow step stops a content that is still fast: on a single axis, momentum
    // 0.03 and a step of 0.002 do so.
    if (press_time != m_momentum_reset_press_time && momentum > m_momentum_reset_momentum_min &&
        size_on_axis(step) < m_momentum_reset_offset_min) {
        m_momentum = Vec3(0);
        m_momentum_reset_press_time = press_time;
        return;
    }
    // By default a low momentum takes 0.02 * 30 * 0.65 = 0.39 of the step and a higher one only
    // 0.075, so a throw starts quickly and then builds up slowly.
    const bool is_low = momentum < m_low_momentum_threshold;
    const float multiplier = is_low ? m_low_momentum_multiplier : m_momentum_multiplier;
    const float blend = is_low ? m_low_momentum_lerp_factor : m_momentum_lerp_factor;
    m_momentum += step * multiplier * m_momentum_amount * std::clamp(blend, 0.0f, 1.0f);
}

void KitScrollView::scroll(float notches) {
    if (!IsActiveAndEnabled() || m_is_pressed) return;
    disable_spring();
    m_bounds.reset();
    // Turning the wheel back takes effect at once instead of first using up the old distance.
    if (m_wheel_left * notches < 0) m_wheel_left = 0;
    m_wheel_left += notches * m_wheel_factor;
    m_momentum = Vec3(0);
    m_is_moving = true;
}

void KitScrollView::on_late_update() {
    const float seconds = FrameTime::UnscaledDelta();
    if (m_is_pressed) {
        m_momentum *= std::exp(-HELD_DAMPEN_STRENGTH * seconds);
        return;
    }
    // A change of content waits for the finger to lift and the spring to end, because the instant
    // correction would interfere with both.
    if (m_has_content_changed && !IsSpringing()) {
        m_has_content_changed = false;
        m_bounds.reset();
        if (m_restricts_within_panel) restrict_within_bounds(true);
        update_scroll_bar();
    }
    if (m_momentum != Vec3(0) || m_wheel_left != 0) return glide(seconds);
    if (m_is_moving && !IsSpringing()) {
        m_is_moving = false;
        on_stopped_moving_event.raise();
    }
}

void KitScrollView::glide(float seconds) {
    const bool is_wheeled = m_wheel_left != 0;
    // Each frame takes a share of what is left, about 28% at 60 frames a second, whatever the
    // frame rate does to the steps. A tiny rest is taken whole, so the distance reaches exactly 0.
    const float wheel = std::abs(m_wheel_left) < LEAST_WHEEL_STEP
                            ? m_wheel_left
                            : m_wheel_left * (1 - std::exp(-WHEEL_STRENGTH * seconds));
    // Subtracted before the move, because `move_relative` may set the rest to 0 at a clamp.
    m_wheel_left -= wheel;
    const Vec3 wheel_step = CanMoveVertically() ? Vec3(0, -wheel, 0) : Vec3(wheel, 0, 0);
    move_absolute(m_momentum * seconds * MOMENTUM_STEPS_PER_SECOND + wheel_step);

    m_momentum *= std::exp(-m_dampen_strength * seconds);
    // Exponential fading alone would not reach zero for a long time, and the stop event waits for
    // it.
    if (glm::length(m_momentum) < m_momentum_cutoff) m_momentum = Vec3(0);
    // The wheel stops hard at an end, while a glide may spring back.
    if (m_restricts_within_panel && WayBack() != Vec3(0)) restrict_within_bounds(is_wheeled);
}

}  // namespace Engine
