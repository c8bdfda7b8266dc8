/*
 * Loads manager assets by path or by variant, and logs each failure instead of throwing, so
 * callers have to check for null. The two variant overloads end in load_resource, where the type
 * of the asset is checked.
 */
#include "game/spine/managers/manager_scriptable.h"

#include "engine/assets/resources.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/spine/managers/data_import_manager.h"

namespace Trel {

using Ostrik::DebugManager;

ManagerLoader::Asset ManagerLoader::load_resource(Text resource_path) const {
    const auto asset = Engine::Resources::load<Engine::DataAsset>(resource_path);
    // An asset of another class at this path is refused like a missing one, so callers can cast
    // the result to the manager's type.
    if (asset && Engine::Instance::of(*asset).as(m_type)) return asset;
    DebugManager::log_error(
        fmt::format("ManagerScriptable: could not load [{}] asset at [{}]", m_type.FullName(), resource_path));
    return nullptr;
}

ManagerLoader::Asset ManagerLoader::load_variant(Text variant) const {
    return load_resource(DataImportManager::get_resource_path(m_type.FullName(), variant, m_directory));
}

ManagerLoader::Asset ManagerLoader::load_variant(Text variant, Text default_variant, Text log_system) const {
    if (const auto asset = load_variant(variant)) return asset;

    const auto fallback = load_variant(default_variant);
    // This is logged even when the default loads, since otherwise the game would quietly run on
    // other data than it asked for.
    DebugManager::log_error(log_system, fmt::format("Could not load variant {} for {}", variant, m_type.FullName()));
    if (!fallback)
        DebugManager::log_error(log_system, fmt::format("Could not load default variant for {}", m_type.FullName()));
    return fallback;
}

}  // namespace Trel
