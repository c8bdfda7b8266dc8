#pragma once

#include <string>

#include "engine/assets/asset.h"

namespace Ostrik {

/// The version and the names of this build. The properties throw while the asset is missing.
class AppInfo : public Engine::DataAsset {
public:
    static void describe(Engine::TypeInfo<AppInfo>& type);

    static Engine::Ref<AppInfo> Instance();

    static float Version() { return Instance()->m_version; }
    static const std::string& VersionString() { return Instance()->m_version_string; }
    static int ReleaseNumber() { return Instance()->m_release_number; }
    static const std::string& RevisionString() { return Instance()->m_revision_string; }
    static const std::string& BuildSuffix() { return Instance()->m_build_suffix; }
    static const std::string& ProductName() { return Instance()->m_product_name; }
    static const std::string& ProductFlavorName() { return Instance()->m_product_flavor_name; }
    /// Names the ids file that `AppIDs` reads.
    static const std::string& DataSyncSKU() { return Instance()->m_data_sync_sku; }
    static bool UseCurrentConfigInEditor() { return false; }

private:
    float m_version = 0;
    std::string m_version_string;
    int m_release_number = 0;
    int m_editor_release_number = 0;
    std::string m_revision_string;
    std::string m_build_suffix;
    std::string m_product_name;
    std::string m_product_flavor_name;
    std::string m_data_sync_sku;
};

/// Tells authors where the ids files come from.
class AppIDsSettings : public Engine::DataAsset {
public:
    static void describe(Engine::TypeInfo<AppIDsSettings>& type);

    static Engine::Ref<AppIDsSettings> Instance();

    const std::string& SpreadsheetIdentifier() const { return m_spreadsheet_identifier; }

private:
    std::string m_spreadsheet_identifier = "Uninitialized";
};

}  // namespace Ostrik
