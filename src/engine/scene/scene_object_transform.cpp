/*
 * Converts between Euler angles and quaternions, and keeps each object's local placement and
 * cached world matrix. Setters store local values and mark the subtree as moved; the matrix is
 * worked out again when someone next asks for it. World setters first convert into the parent's
 * space and then use the local ones.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene_object.h"

namespace Engine {

Quaternion rotation_from_euler(Vec3 degrees) {
    const Vec3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, Vec3(0, 1, 0)) * glm::angleAxis(angles.x, Vec3(1, 0, 0)) *
           glm::angleAxis(angles.z, Vec3(0, 0, 1));
}

Vec3 euler_from_rotation(Quaternion rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Rounding can push the value just past 1, for which asin gives NaN.
    const float sine_x = glm::clamp(-axes[2].y, -1.0f, 1.0f);
    Vec3 angles(std::asin(sine_x), std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y));
    // Looking straight up or down, y and z turn about one axis.
    if (std::abs(sine_x) > 0.99999f) angles = {angles.x, std::atan2(-axes[0].z, axes[0].x), 0};

    angles = glm::degrees(angles);
    for (int axis = 0; axis < 3; ++axis) {
        // -90 becomes 270, while a rounding error such as -0.00005 becomes 0 instead of nearly
        // 360.
        angles[axis] = angles[axis] < -1e-4f ? angles[axis] + 360 : std::max(0.0f, angles[axis]);
    }
    return angles;
}

void SceneObject::set_local_position(Vec3 position) {
    if (std::exchange(m_position, position) != position) mark_moved();
}

void SceneObject::set_local_rotation(Quaternion rotation) {
    if (std::exchange(m_rotation, rotation) != rotation) mark_moved();
}

void SceneObject::set_local_scale(Vec3 scale) {
    if (std::exchange(m_scale, scale) != scale) mark_moved();
}

Quaternion SceneObject::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_rotation : m_rotation;
}

Vec3 SceneObject::WorldScale() const {
    return m_parent ? m_parent->WorldScale() * m_scale : m_scale;
}

void SceneObject::set_position(Vec3 position) {
    set_local_position(m_parent ? m_parent->inverse_transform_point(position) : position);
}

void SceneObject::set_rotation(Quaternion rotation) {
    // Solves parent * local = world for the local rotation, hence the inverse on the left.
    set_local_rotation(m_parent ? glm::inverse(m_parent->Rotation()) * rotation : rotation);
}

const Matrix& SceneObject::LocalToWorld() const {
    if (!m_has_moved) return m_local_to_world;

    Matrix local = glm::mat4_cast(m_rotation);
    // Scaling the columns of the rotation means that a point is scaled first and then turned.
    for (int axis = 0; axis < 3; ++axis) local[axis] *= m_scale[axis];
    local[3] = glm::vec4(m_position, 1);
    // The parent refreshes itself first if it has moved, so an object with a current matrix has
    // ancestors with current ones. mark_moved() relies on that when it stops early.
    m_local_to_world = m_parent ? m_parent->LocalToWorld() * local : local;
    m_has_moved = false;
    ++m_transform_version;
    return m_local_to_world;
}

Vec3 SceneObject::transform_point(Vec3 local) const {
    return Vec3(LocalToWorld() * glm::vec4(local, 1));
}

Vec3 SceneObject::inverse_transform_point(Vec3 world) const {
    // The ancestors are undone from the root down, then this object's own placement in reverse:
    // shift, turn, scale. Unturned at 10 with scale 2, a point at 14 gives (14 - 10) / 2 = 2.
    const Vec3 in_parent = m_parent ? m_parent->inverse_transform_point(world) : world;
    Vec3 local = glm::conjugate(m_rotation) * (in_parent - m_position);
    for (int axis = 0; axis < 3; ++axis) local[axis] = m_scale[axis] == 0 ? 0 : local[axis] / m_scale[axis];
    return local;
}

std::uint32_t SceneObject::TransformVersion() const {
    // Called for its effect: the version rises only when the matrix is worked out again, so two
    // moves between two reads raise it once.
    LocalToWorld();
    return m_transform_version;
}

void SceneObject::mark_moved() {
    // The descendants of a marked object are marked already.
    if (std::exchange(m_has_moved, true)) return;
    for (const auto& child : m_children) child->mark_moved();
}

}  // namespace Engine
