#include "framework/foundation/scene/component_extensions.h"

#include "engine/core/text/culture.h"

namespace Ostrik {

using Engine::Ref;
using Engine::SceneObject;

void ComponentExtensions::destroy_children(const ObjectRef& parent) {
    for (const auto& child : descendants_at(parent, 0, true)) child->destroy();
}

void ComponentExtensions::set_enabled(const Ref<Engine::Component>& source, bool is_enabled) {
    if (source) source->set_is_enabled(is_enabled);
}

std::vector<Ref<SceneObject>> ComponentExtensions::descendants_at(const ObjectRef& object, int depth,
                                                                  bool include_inactive) {
    if (!object) return {};
    auto children = object->Children();
    if (!include_inactive) std::erase_if(children, [](const auto& child) { return !child->IsActiveSelf(); });
    if (depth < 1) return children;

    List<SceneObject> found;
    for (const auto& child : children) {
        std::ranges::copy(descendants_at(child, depth - 1, include_inactive), std::back_inserter(found));
    }
    return found;
}

bool ComponentExtensions::name_precedes(const std::string& first, const std::string& second) {
    return Engine::Culture::Current().compare(first, second) < 0;
}

Ref<SceneObject> SceneObjectExtensions::clone(const ObjectRef& obj, bool in_place) {
    return obj ? obj->clone(in_place ? obj->Parent() : nullptr) : nullptr;
}

bool BehaviourExtensions::is_active(const Ref<Engine::Component>& behaviour) {
    return behaviour && behaviour->IsActiveAndEnabled();
}

}  // namespace Ostrik
