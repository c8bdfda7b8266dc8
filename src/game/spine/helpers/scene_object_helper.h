#pragma once

#include <vector>

#include "framework/foundation/scene/component_extensions.h"
#include "game/spine/helpers/object_helper.h"

namespace Trel {

/// Activity of scene objects. Each takes an object or a component; a missing one is not active. With
/// `is_active_in_hierarchy` false, only the object's own flag is asked.
class SceneObjectHelper {
public:
    using ObjectRef = Ostrik::ObjectRef;

    static bool is_active(const ObjectRef& object, bool is_active_in_hierarchy = true) {
        return object && (is_active_in_hierarchy ? object->IsActiveInHierarchy() : object->IsActiveSelf());
    }

    template <class T>
    static bool is_any_active(const std::vector<Engine::Ref<T>>& list, bool is_active_in_hierarchy = true) {
        return static_cast<bool>(get_active_transform(list, is_active_in_hierarchy));
    }

    static bool is_any_child_active(const ObjectRef& object, bool is_active_in_hierarchy = true) {
        return get_num_children_active(object, is_active_in_hierarchy) > 0;
    }

    static int get_num_children_active(const ObjectRef& object, bool is_active_in_hierarchy = true);

    /// The object of the first active entry.
    template <class T>
    static Engine::Ref<Engine::SceneObject> get_active_transform(const std::vector<Engine::Ref<T>>& list,
                                                                 bool is_active_in_hierarchy = true) {
        for (const ObjectRef entry : list) {
            if (is_active(entry, is_active_in_hierarchy)) return entry;
        }
        return nullptr;
    }

    static int get_layer(const ObjectRef& object) { return object ? object->Layer() : -1; }

    /// How many ancestors lie below the first one named `root_name`.
    static int get_depth(const ObjectRef& node, std::string_view root_name = {});

    /// Of the first that is exactly a `T`, or else of the first related to it; -1 for none.
    template <class T, class Entry>
    static int get_index(const std::vector<Engine::Ref<Entry>>& components) {
        auto found =
            std::ranges::find_if(components, [](const auto& entry) { return ObjectHelper::is_type<T>(entry); });
        if (found == components.end()) {
            found = std::ranges::find_if(components,
                                         [](const auto& entry) { return ObjectHelper::is_assignable<T>(entry); });
        }
        return found == components.end() ? -1 : static_cast<int>(found - components.begin());
    }

    template <class T>
    static std::vector<Engine::Ref<T>> get_sorted_components_in_direct_children(const ObjectRef& object,
                                                                                bool include_inactive = false) {
        return Ostrik::ComponentExtensions::get_sorted_components_in_direct_children<T>(object, include_inactive);
    }

    /// Switches every `T` on and below `source`. A button is restyled, through its own `set_is_enabled`.
    template <class T>
    static void set_enabled(const ObjectRef& source, bool is_enabled, bool include_inactive = false) {
        if (!source) return;
        for (const auto& component : source->get_components_in_children<T>(include_inactive)) {
            if (component) component->set_is_enabled(is_enabled);
        }
    }
};

}  // namespace Trel
