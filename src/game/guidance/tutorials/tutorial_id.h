#pragma once

#include "engine/core/reflection/type.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/resources/resource_id.h"

namespace Trel {

class TutorialBase;

/// Names the template of a tutorial, which has its class's name.
class TutorialID : public ResourceIDT<TutorialBase> {
public:
    using ResourceIDT::ResourceIDT;

    static TutorialID from_name(std::string_view name) {
        if (!name.empty()) return {std::string("Assets/Prefabs/UI/Tutorials/").append(name), ".prefab"};
        Ostrik::DebugManager::log_error("TutorialID: tutorial_name is empty");
        return {};
    }

    template <class T>
    static TutorialID from_class() {
        return from_name(Engine::type_name<T>());
    }
};

}  // namespace Trel
