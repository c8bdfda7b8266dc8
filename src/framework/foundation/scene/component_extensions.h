#pragma once

#include <algorithm>
#include <vector>

#include "framework/foundation/scene/transform_extensions.h"

namespace Ostrik {

/// Finds, clones and switches components. Given null, each does nothing or finds nothing. A child counts as inactive
/// by its own flag, and "sorted" is by object name in the culture's order.
class ComponentExtensions {
public:
    template <class T>
    using List = std::vector<Engine::Ref<T>>;

    static std::string get_hierarchy(const ObjectRef& component, std::string_view root_name = {}) {
        return TransformExtensions::get_hierarchy(component, root_name);
    }

    /// Copies the component's whole object: beside it, or else as a root.
    template <class T>
    static Engine::Ref<T> clone(const Engine::Ref<T>& comp, bool in_place = true) {
        if (!comp) return nullptr;
        const Engine::SceneObject& source = comp->Owner();
        const auto copy = source.clone(in_place ? source.Parent() : nullptr);
        return copy ? copy->get_component<T>() : nullptr;
    }

    static void destroy_children(const ObjectRef& parent);

    template <class T>
    static void destroy_children_with_component(const ObjectRef& parent) {
        for (const auto& component : get_components_in_direct_children<T>(parent, true)) component->Owner().destroy();
    }

    template <class T>
    static Engine::Ref<T> get_component_in_direct_children(const ObjectRef& component, bool include_inactive = false) {
        const auto found = get_components_in_direct_children<T>(component, include_inactive);
        return found.empty() ? nullptr : found.front();
    }

    /// On the object itself or its nearest ancestor.
    template <class T>
    static Engine::Ref<T> get_component_in_parent(const ObjectRef& source, bool include_inactive = false) {
        Engine::Ref<Engine::SceneObject> start = source;
        while (start && !include_inactive && !start->IsActiveInHierarchy()) start = start->Parent();
        return start ? start->get_component_in_parent<T>() : nullptr;
    }

    template <class T>
    static List<T> get_components_in_direct_children(const ObjectRef& component, bool include_inactive = false) {
        return components_of<T>(descendants_at(component, 0, include_inactive));
    }

    /// On the object itself and on all below it.
    template <class T>
    static List<T> get_sorted_component_list(const ObjectRef& component, bool include_inactive = false) {
        return component ? sorted(component->get_components_in_children<T>(include_inactive)) : List<T>();
    }

    template <class T>
    static List<T> get_sorted_components_in_direct_children(const ObjectRef& component, bool include_inactive = false) {
        return get_sorted_components_in_children<T>(component, 0, include_inactive);
    }

    /// Only those exactly `depth` levels below the direct children.
    template <class T>
    static List<T> get_sorted_components_in_children(const ObjectRef& component, int depth,
                                                     bool include_inactive = false) {
        return sorted(components_of<T>(descendants_at(component, depth, include_inactive)));
    }

    static void set_enabled(const Engine::Ref<Engine::Component>& source, bool is_enabled);

    template <class T>
    static void set_enabled(const List<T>& list, bool is_enabled) {
        for (const auto& source : list) set_enabled(source, is_enabled);
    }

private:
    static List<Engine::SceneObject> descendants_at(const ObjectRef& object, int depth, bool include_inactive);
    static bool name_precedes(const std::string& first, const std::string& second);

    template <class T>
    static List<T> components_of(const List<Engine::SceneObject>& objects) {
        List<T> found;
        for (const auto& object : objects) {
            if (const auto component = object->get_component<T>()) found.push_back(component);
        }
        return found;
    }

    template <class T>
    static List<T> sorted(List<T> list) {
        std::stable_sort(list.begin(), list.end(), [](const auto& first, const auto& second) {
            return name_precedes(first->Name(), second->Name());
        });
        return list;
    }
};

/// Both sets of helpers under one name, for callers that hold a scene object.
class SceneObjectExtensions : public TransformExtensions, public ComponentExtensions {
public:
    using TransformExtensions::get_hierarchy;

    /// Beside the original, or else as a root.
    static Engine::Ref<Engine::SceneObject> clone(const ObjectRef& obj, bool in_place = true);
};

class BehaviourExtensions {
public:
    /// Enabled, on an object that is active in the hierarchy.
    static bool is_active(const Engine::Ref<Engine::Component>& behaviour);

    /// A new child with a `T` on it; for `SceneObject`, the bare child.
    template <class T = Engine::SceneObject>
    static Engine::Ref<T> add_child(const ObjectRef& parent, std::string child_name) {
        if (!parent) return nullptr;
        const auto child = Engine::SceneObject::create(std::move(child_name), parent);
        if constexpr (std::same_as<T, Engine::SceneObject>) {
            return child;
        } else {
            return child->add_component<T>();
        }
    }
};

}  // namespace Ostrik
