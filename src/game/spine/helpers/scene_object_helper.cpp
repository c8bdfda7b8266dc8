/*
 * Walks the scene tree to count an object's active direct children and to measure how deep a node
 * lies. Both give 0 for a null object.
 */
#include "game/spine/helpers/scene_object_helper.h"

namespace Trel {

int SceneObjectHelper::get_num_children_active(const ObjectRef& object, bool is_active_in_hierarchy) {
    if (!object) return 0;
    const auto is_counted = [&](const ObjectRef& child) { return is_active(child, is_active_in_hierarchy); };
    return static_cast<int>(std::ranges::count_if(object->Children(), is_counted));
}

int SceneObjectHelper::get_depth(const ObjectRef& node, std::string_view root_name) {
    const auto parent = node ? node->Parent() : nullptr;
    // Recurses upwards until the parent is missing or bears root_name, and neither of those is
    // counted. For Root > A > B, B has depth 1 and A has depth 0. If no ancestor matches, the
    // count runs to the top of the tree.
    return parent && parent->Name() != root_name ? 1 + get_depth(parent, root_name) : 0;
}

}  // namespace Trel
