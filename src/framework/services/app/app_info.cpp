/*
 * Describes the fields of two data assets to the reflection system and loads each asset by name.
 * The version asset is kept in a static reference once loaded, so the static getters of AppInfo
 * share one object, while the ids asset is asked of the resource loader on each call.
 */
#include "framework/services/app/app_info.h"

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

void AppInfo::describe(Engine::TypeInfo<AppInfo>& type) {
    type.base<DataAsset>()
        .field("m_version", &AppInfo::m_version)
        .field("m_version_string", &AppInfo::m_version_string)
        .field("m_release_number", &AppInfo::m_release_number)
        .field("m_editor_release_number", &AppInfo::m_editor_release_number)
        .field("m_revision_string", &AppInfo::m_revision_string)
        .field("m_build_suffix", &AppInfo::m_build_suffix)
        .field("m_product_name", &AppInfo::m_product_name)
        .field("m_product_flavor_name", &AppInfo::m_product_flavor_name)
        .field("m_data_sync_sku", &AppInfo::m_data_sync_sku);
}

Engine::Ref<AppInfo> AppInfo::Instance() {
    static Engine::Ref<AppInfo> s_instance;
    // A failed load leaves the reference empty, so the next call tries again instead of
    // remembering the failure.
    if (!s_instance) s_instance = Engine::Resources::load<AppInfo>("AppInfo");
    return s_instance;
}

void AppIDsSettings::describe(Engine::TypeInfo<AppIDsSettings>& type) {
    type.base<DataAsset>().field("m_spreadsheet_identifier", &AppIDsSettings::m_spreadsheet_identifier);
}

Engine::Ref<AppIDsSettings> AppIDsSettings::Instance() {
    const auto settings = Engine::Resources::load<AppIDsSettings>("AppIDsSettings");
    // A missing asset is only logged; the empty reference is still returned, so callers have to
    // test it.
    if (!settings) DebugManager::log_error("AppIDsSettings: Instance:get: instance resource could not be loaded!");
    return settings;
}

}  // namespace Ostrik
