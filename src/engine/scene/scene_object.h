#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/geometry.h"
#include "engine/core/reflection/type.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {

using Quaternion = glm::quat;
using Matrix = glm::mat4;

/// Degrees about z, then x, then y.
Quaternion rotation_from_euler(Vec3 degrees);

/// Each angle from 0 up to 360.
Vec3 euler_from_rotation(Quaternion rotation);

/// A node of the scene: a name, a transform, ordered children and components. The scene owns it; hold a `Ref`.
class SceneObject final : public Object {
public:
    /// It takes its parent's layer.
    static Ref<SceneObject> create(std::string name, Ref<SceneObject> parent = nullptr, bool is_active = true);

    const std::string& Name() const override { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }

    /// The names from the root down, joined by '/'.
    std::string Path() const;

    int Layer() const { return m_layer; }
    void set_layer(int layer) {
        if (std::exchange(m_layer, layer) != layer) ++s_layer_changes;
    }
    void set_layer_recursively(int layer);
    /// Moves on whenever any object's layer changes.
    static std::uint64_t LayerChanges() { return s_layer_changes; }

    bool IsActiveSelf() const { return m_is_active_self; }
    bool IsActiveInHierarchy() const { return m_is_active_in_hierarchy; }

    /// Sets the flags of all descendants first, then runs their hooks, parents before children.
    void set_active(bool is_active);

    /// A deep copy with every described field; references inside the tree point into the copy.
    Ref<SceneObject> clone(Ref<SceneObject> parent = nullptr) const;

    /// At the end of the frame; until then the object is as usable as before.
    void destroy();
    void destroy_now();

    /// For a root object: it survives `Scene::unload`.
    void keep_across_scenes() { m_is_kept_across_scenes = true; }
    bool IsKeptAcrossScenes() const { return m_is_kept_across_scenes; }

    // Hierarchy

    Ref<SceneObject> Parent() const { return m_parent; }

    /// Becomes the last child. Null makes it a root.
    void set_parent(Ref<SceneObject> parent, bool keep_world_placement = true);

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Ref<SceneObject> child(int index) const { return m_children.at(index); }

    /// A copy, safe to walk while the hierarchy changes.
    std::vector<Ref<SceneObject>> Children() const { return {m_children.begin(), m_children.end()}; }

    /// Moves its active children under `parent`, each as its last child and at the same local placement: where both
    /// stand in one place, each child stays where it is seen.
    void move_active_children_to(const Ref<SceneObject>& parent);

    int SiblingIndex() const;

    /// Clamped to the first and the last place.
    void set_sibling_index(int index);

    /// By a path of names, active or not.
    Ref<SceneObject> find_child(std::string_view path) const;

    /// True for itself too.
    bool is_inside(const SceneObject& ancestor) const;

    /// Calls `visit(object)` for this object and those below it, parents first; it answers whether to go on into that
    /// object's children, and must not change the hierarchy.
    template <class Visit>
    void walk(const Visit& visit) {
        if (!visit(*this)) return;
        for (const auto& child : m_children) child->walk(visit);
    }

    // Components. `T` may be a base class or an interface.

    /// On an active object, the create and enable hooks run inside this call.
    template <class T>
    Ref<T> add_component() {
        return static_cast<T*>(add_component(Types::of<T>()).get());
    }
    Ref<Component> add_component(const Type& type);

    /// Not to be walked while components are added or destroyed.
    const std::vector<std::shared_ptr<Component>>& Components() const { return m_components; }

    template <class T>
    Ref<T> get_component() const {
        for (const auto& component : m_components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    Ref<T> get_or_add_component() {
        const auto component = get_component<T>();
        return component ? component : add_component<T>();
    }

    template <class T>
    std::vector<Ref<T>> get_components() const {
        std::vector<Ref<T>> found;
        append_components(found);
        return found;
    }

    /// On this object, whatever its state, and on its descendants, depth first.
    template <class T>
    std::vector<Ref<T>> get_components_in_children(bool include_inactive = false) {
        std::vector<Ref<T>> found;
        walk([&](const SceneObject& object) {
            const bool is_searched = include_inactive || &object == this || object.m_is_active_in_hierarchy;
            if (is_searched) object.append_components(found);
            return is_searched;
        });
        return found;
    }

    template <class T>
    Ref<T> get_component_in_children(bool include_inactive = false) {
        const auto found = get_components_in_children<T>(include_inactive);
        return found.empty() ? nullptr : found.front();
    }

    /// On this object or its nearest ancestor that has one, active or not.
    template <class T>
    Ref<T> get_component_in_parent() const {
        const auto component = get_component<T>();
        return component || !m_parent ? component : m_parent->get_component_in_parent<T>();
    }

    /// Calls the described method of that name on each component that has it; `argument` is read as a field's text.
    /// Inactive objects get no messages. True when there was a receiver.
    bool send_message(std::string_view method, std::string_view argument = {});
    void broadcast_message(std::string_view method, std::string_view argument = {});

    // Transform. y is up.

    Vec3 LocalPosition() const { return m_position; }
    Quaternion LocalRotation() const { return m_rotation; }
    Vec3 LocalEulerAngles() const { return euler_from_rotation(m_rotation); }
    Vec3 LocalScale() const { return m_scale; }
    void set_local_position(Vec3 position);
    void set_local_rotation(Quaternion rotation);
    void set_local_euler_angles(Vec3 degrees) { set_local_rotation(rotation_from_euler(degrees)); }
    void set_local_scale(Vec3 scale);

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quaternion Rotation() const;
    Vec3 EulerAngles() const { return euler_from_rotation(Rotation()); }
    /// Exact unless an ancestor is both turned and unevenly scaled.
    Vec3 WorldScale() const;
    void set_position(Vec3 position);
    void set_rotation(Quaternion rotation);
    void set_euler_angles(Vec3 degrees) { set_rotation(rotation_from_euler(degrees)); }

    const Matrix& LocalToWorld() const;

    /// From this object's space to the world's, and back. An axis scaled to nothing comes back as 0.
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;

    /// Changes whenever `LocalToWorld` may have.
    std::uint32_t TransformVersion() const;

private:
    friend class Component;
    friend class Scene;

    using List = std::vector<std::shared_ptr<SceneObject>>;

    template <class T>
    void append_components(std::vector<Ref<T>>& found) const {
        for (const auto& component : m_components) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.emplace_back(match);
        }
    }

    static List& roots();
    List& siblings() const { return m_parent ? m_parent->m_children : roots(); }
    std::shared_ptr<SceneObject> leave_siblings();
    std::vector<Component*> components_of_tree();
    void refresh_activity();
    void mark_activity(std::vector<Component*>& affected);
    void notify_hierarchy_changed();
    void mark_moved();
    void remove(Component& component);
    void bury();

    std::string m_name;
    SceneObject* m_parent = nullptr;
    List m_children;
    std::vector<std::shared_ptr<Component>> m_components;

    Vec3 m_position{0};
    Quaternion m_rotation{1, 0, 0, 0};
    Vec3 m_scale{1};
    mutable Matrix m_local_to_world{1};
    mutable std::uint32_t m_transform_version = 0;
    mutable bool m_has_moved = true;

    int m_layer = Layers::DEFAULT;
    static inline std::uint64_t s_layer_changes = 0;
    bool m_is_active_self = false;
    bool m_is_active_in_hierarchy = false;
    bool m_is_kept_across_scenes = false;
    bool m_is_dying = false;
};

}  // namespace Engine
