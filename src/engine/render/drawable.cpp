/*
 * Answers questions of depth by walking up the hierarchy, and tells the shared draw order when
 * something it depends on has changed. A changed depth or a destroyed drawable makes the whole
 * order stale, while enabling, disabling or moving marks only the owner's tree. `RenderQueue`
 * brings the order up to date before it reads the place stored here.
 */
#include "engine/render/drawable.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/reflection/type_info.h"
#include "engine/render/draw_order.h"

namespace Engine {

Placement placement_within(const SceneObject& object, const SceneObject* stage) {
    if (&object == stage) return {};
    const glm::mat3 axes = glm::mat3_cast(object.LocalRotation());
    const Vec3 scale = object.LocalScale();
    const Placement local{Vec2(axes[0]) * scale.x, Vec2(axes[1]) * scale.y, Vec2(object.LocalPosition())};
    return object.Parent() ? placement_within(*object.Parent(), stage) * local : local;
}

void Drawable::describe(TypeInfo<Drawable>& type) {
    type.base<Component>().property("depth", &Drawable::OwnDepth, &Drawable::set_own_depth);
}

int Drawable::Depth() const {
    if (m_depth) return *m_depth;
    for (auto object = Owner().Parent(); object; object = object->Parent()) {
        for (const auto& above : object->get_components<Drawable>()) {
            if (!above->m_depth) continue;
            // The nearest depth of the same kind wins. A plain drawable that meets a group first
            // gets 0, as depths count afresh inside a group.
            if (above->IsGroup() == IsGroup()) return *above->m_depth;
            if (above->IsGroup()) return 0;
        }
    }
    return 0;
}

void Drawable::set_own_depth(std::optional<int> depth) {
    if (std::exchange(m_depth, depth) != depth) DrawOrder::invalidate();
}

int Drawable::RenderQueue() const {
    if (!IsActiveAndEnabled()) return -1;
    DrawOrder::refresh();
    return m_render_queue;
}

Drawable::~Drawable() {
    // The order may still hold it, and whatever changed with it would be looked at once it is gone.
    DrawOrder::invalidate();
}

void Drawable::on_enable() {
    DrawOrder::invalidate(Owner());
}

void Drawable::on_disable() {
    DrawOrder::invalidate(Owner());
}

void Drawable::on_hierarchy_changed() {
    if (IsActiveAndEnabled()) DrawOrder::invalidate(Owner());
}

}  // namespace Engine
