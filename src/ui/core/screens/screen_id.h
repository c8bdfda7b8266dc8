#pragma once

#include "engine/core/reflection/type.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/resources/resource_id.h"

namespace Trel {

class ScreenBase;

/// Names the template of a screen.
class ScreenID : public ResourceIDT<ScreenBase> {
public:
    using ResourceIDT::ResourceIDT;

    static ScreenID from_name(std::string_view name) {
        if (!name.empty()) return {std::string("Assets/Prefabs/UI/Screens/").append(name), ".prefab"};
        Ostrik::DebugManager::log_error("ScreenID: screen_name is empty");
        return {};
    }

    template <class T>
    static ScreenID from_class() {
        return from_name(Engine::type_name<T>());
    }
};

}  // namespace Trel
