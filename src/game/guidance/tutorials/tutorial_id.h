/*
 * Turns a tutorial's name or class into the id of its prefab, building the path on first use and
 * handing out copies of the kept id afterwards.
 */
#pragma once

#include <map>
#include <string>

#include "engine/core/reflection/type.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/resources/resource_id.h"

namespace Trel {

class TutorialBase;

/// Names the template of a tutorial, which has its class's name.
class TutorialID : public ResourceIDT<TutorialBase> {
public:
    using ResourceIDT::ResourceIDT;

    /// Built once for each name and kept.
    static TutorialID from_name(std::string_view name) {
        // An empty name is logged and gives a default id, which is not kept.
        if (name.empty()) {
            Ostrik::DebugManager::log_error("TutorialID: tutorial_name is empty");
            return {};
        }
        // The transparent std::less<> lets find take the string_view without making a string.
        static std::map<std::string, TutorialID, std::less<>> s_ids;
        auto found = s_ids.find(name);
        if (found == s_ids.end()) {
            TutorialID id{std::string(FOLDER).append(name), ".prefab"};
            found = s_ids.emplace(std::string(name), std::move(id)).first;
        }
        return found->second;
    }

    template <class T>
    static TutorialID from_class() {
        return from_name(Engine::type_name<T>());
    }

private:
    static constexpr std::string_view FOLDER = "Assets/Prefabs/UI/Tutorials/";
};

}  // namespace Trel
