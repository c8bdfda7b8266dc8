#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/reflection/type.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/resources/resource_id.h"

namespace Trel {

class ScreenBase;

/// Names the template of a screen.
class ScreenID : public ResourceIDT<ScreenBase> {
public:
    using ResourceIDT::ResourceIDT;

    /// The id of the screen of that name, made once and kept for the next ask.
    static ScreenID from_name(std::string_view name) {
        if (name.empty()) {
            Ostrik::DebugManager::log_error("ScreenID: screen_name is empty");
            return {};
        }
        static std::map<std::string, ScreenID, std::less<>> s_screen_id_cache;
        if (const auto found = s_screen_id_cache.find(name); found != s_screen_id_cache.end()) return found->second;
        ScreenID id{std::string("Assets/Prefabs/UI/Screens/").append(name), ".prefab"};
        return s_screen_id_cache.emplace(std::string(name), std::move(id)).first->second;
    }

    template <class T>
    static ScreenID from_class() {
        return from_name(Engine::type_name<T>());
    }
};

}  // namespace Trel
