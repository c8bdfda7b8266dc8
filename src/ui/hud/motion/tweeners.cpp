/*
 * Adds tweeners for spin, texture area and per-axis position or scale, and a component that
 * rescales tweener times. The tweeners receive a factor in `apply` and write the result to their
 * object. Spin adds to the current rotation each frame, while the others compute their value
 * afresh from `from` and `to`. The speed component keeps the first delays and durations, and
 * derives every later time from them.
 */
#include "ui/hud/motion/tweeners.h"

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/widgets/kit_texture.h"

namespace Trel {

using namespace Engine;

void TweenSpin::describe(TypeInfo<TweenSpin>& type) {
    type.base<KitTweener>().field("m_clockwise", &TweenSpin::m_clockwise);
}

void TweenSpin::reset_to_beginning() {
    KitTweener::reset_to_beginning();
    // `apply` only adds turns, so the rotation must be cleared here; it goes to zero, not to the
    // angle the object had before.
    Owner().set_local_euler_angles(Vec3(0));
}

void TweenSpin::apply(float factor, bool is_finished) {
    if (is_finished) return;
    // The factor acts as a speed, not a position. With a duration of 2 and a factor of 1 this is
    // 180 degrees a second, or 3.6 in a frame of 0.02 seconds. A duration of 0 counts as 1 second,
    // which avoids dividing by zero.
    const float degrees_a_second = (m_clockwise ? -360 : 360) / (Duration() > 0 ? Duration() : 1) * factor;
    Owner().set_local_rotation(Owner().LocalRotation() *
                               rotation_from_euler({0, 0, degrees_a_second * FrameTime::Delta()}));
}

void TweenUV::describe(TypeInfo<TweenUV>& type) {
    type.base<KitTweener>().field("from", &TweenUV::from).field("to", &TweenUV::to);
}

void TweenUV::Cache() {
    // Set even if no texture is found, so the search is not repeated every frame. A texture added
    // later needs another call to `Cache`.
    mCached = true;
    mTexture = Owner().get_component<KitTexture>();
}

Rect TweenUV::Value() {
    if (!mCached) Cache();
    return mTexture ? mTexture->UVRect() : Rect();
}

void TweenUV::set_value(Rect rect) {
    if (!mCached) Cache();
    if (mTexture) mTexture->set_uv_rect(rect);
}

void TweenUV::apply(float factor, bool) {
    // The clamp keeps a factor beyond the range, such as 1.2, from showing an area past `to`.
    const auto blend = [share = std::clamp(factor, 0.0f, 1.0f)](float a, float b) { return std::lerp(a, b, share); };
    set_value({blend(from.x, to.x), blend(from.y, to.y), blend(from.width, to.width), blend(from.height, to.height)});
}

void TweenPerAxis::describe(TypeInfo<TweenPerAxis>& type) {
    type.base<KitTweener>()
        .field("m_from", &TweenPerAxis::from)
        .field("m_to", &TweenPerAxis::to)
        .field("m_animation_curve_x", &TweenPerAxis::AnimationCurveX)
        .field("m_animation_curve_y", &TweenPerAxis::AnimationCurveY)
        .field("m_animation_curve_z", &TweenPerAxis::AnimationCurveZ)
        .field("m_update_table", &TweenPerAxis::UpdateTable);
}

void TweenPerAxis::on_create() {
    KitTweener::on_create();
    if (UpdateTable) m_table = Owner().get_component_in_parent<KitTable>();
    // From here on the flag means that a table was found. Switching it on after creation has no
    // effect without one.
    UpdateTable = static_cast<bool>(m_table);
}

void TweenPerAxis::apply(float factor, bool) {
    const Vec3 shares(AnimationCurveX.evaluate(factor), AnimationCurveY.evaluate(factor),
                      AnimationCurveZ.evaluate(factor));
    // Shares are not clamped here: from 0 to 10, a share of 0.25 gives 2.5 and one of 1.2 gives
    // 12.
    set_value(from * (1.0f - shares) + to * shares);
    if (UpdateTable && m_table) m_table->set_reposition_now();
}

void TweenPositionPerAxis::describe(TypeInfo<TweenPositionPerAxis>& type) {
    type.base<TweenPerAxis>();
}

void TweenScalePerAxis::describe(TypeInfo<TweenScalePerAxis>& type) {
    type.base<TweenPerAxis>();
}

void TweenSpeedModifier::apply_speed(SceneObject& top, float speed) {
    // Zero would divide by zero further down, and a negative speed would make times negative.
    if (speed <= 0) return;
    for (const auto& child : top.Children()) {
        if (child->get_component<KitTweener>()) child->get_or_add_component<TweenSpeedModifier>()->apply_speed(speed);
        // Goes on below children without a tweener too, so depth does not matter.
        apply_speed(*child, speed);
    }
}

void TweenSpeedModifier::apply_speed(float speed) {
    // Filled once and then kept. A duration of 1 becomes 0.5 at speed 2 and 0.25 at a later speed
    // 4, rather than shrinking from 0.5. Tweeners added after that are not picked up.
    if (m_tween_data.empty()) {
        for (const auto& tween : Owner().get_components<KitTweener>())
            m_tween_data.push_back({tween, tween->Delay(), tween->Duration()});
    }
    for (const auto& [tween, delay, duration] : m_tween_data) {
        if (!tween) continue;
        tween->set_delay(delay / speed);
        tween->set_duration(duration / speed);
    }
}

}  // namespace Trel
