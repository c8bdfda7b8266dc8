/*
 * Builds the resource id of a popup from its name, so "PopupQuit" gives
 * `Assets/Prefabs/UI/Popups/PopupQuit` with `.prefab`.
 */
#pragma once

#include "engine/core/reflection/type.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/resources/resource_id.h"

namespace Trel {

class PopupBase;

/// Names the template of a popup.
class PopupID : public ResourceIDT<PopupBase> {
public:
    using ResourceIDT::ResourceIDT;

    static PopupID from_name(std::string_view name) {
        if (!name.empty()) return {std::string("Assets/Prefabs/UI/Popups/").append(name), ".prefab"};
        Ostrik::DebugManager::log_error("PopupID: popup_name is empty");
        return {};
    }

    template <class T>
    static PopupID from_class() {
        // The class name is the file name, so renaming the class changes which template is looked
        // for.
        return from_name(Engine::type_name<T>());
    }
};

}  // namespace Trel
