/*
 * Chooses the game's language, and keeps the saved id, the number format and the text tables in
 * step with it. setup() loads the built-in table, then filters the asset's languages into
 * s_valid_languages, then picks one of them, and each stage needs the one before. Further tables,
 * downloaded or override, are merged into the loaded texts later. The state is static and has no
 * lock.
 */
#include "game/spine/text/localization_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/content/resources/resource_manager.h"
#include "game/spine/collections/collection_helper.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/string_cache.h"

namespace Trel {
namespace {

using Engine::Localization;
using Engine::TextAsset;

constexpr std::string_view PRIMARY_ASSET_NAME = "Localization";
constexpr std::string_view OVERRIDE_ASSET_NAME_BASE = "LocalizationOverride";
constexpr std::string_view DLC_PATH = "Assets/DLC/Localization/";
constexpr std::string_view EXTENSION_CSV = ".csv";

void log_error(std::string_view message) {
    Ostrik::DebugManager::log_error("LocalizationManager", message);
}

// Knowledge comes from the loaded table, so before Localization::reload() has run this cannot
// vouch for a language.
bool is_known(const std::string& language_id) {
    return CollectionHelper::contains(Localization::KnownLanguages(), language_id);
}

bool merge(const Engine::Ref<TextAsset>& table) {
    return Localization::merge(table->Text(), table->AssetPath());
}

}  // namespace

void LocalizationManager::describe(Engine::TypeInfo<LocalizationManager>& type) {
    // Each field is named twice, as a string and as a member. Renaming the member does not rename
    // the string.
    type.base<Engine::DataAsset>()
        .field("m_languages", &LocalizationManager::m_languages)
        .field("m_dlc_localization_id", &LocalizationManager::m_dlc_localization_id);
}

void LocalizationManager::setup() {
    ManagerScriptable::setup();
    // The base setup runs on every call, the rest only once. The flag is raised before the work
    // because refresh_languages() returns at once while it is down.
    if (std::exchange(s_is_setup, true)) return;

    AssetBundleManager::on_label_download_complete_event.subscribe(&on_label_download_complete_listener);
    // The loader must be in place before the reload, and the reload must come before the languages
    // are filtered, since is_known() asks the table.
    Localization::set_load_function(&load_primary_asset);
    Localization::reload();
    // Read before refresh_languages(), which uses it to choose between variants of one language.
    s_country_code = Engine::Device::CountryCode();
    refresh_languages(true);
}

std::string LocalizationManager::Language() {
    return SaveSystem::get_string(SAVE_KEY_LANGUAGE);
}

void LocalizationManager::set_language(const std::string& language_id) {
    if (!is_known(language_id)) return;
    // Saved first, because refresh_culture_info() reads the id back through Language().
    SaveSystem::set_string(SAVE_KEY_LANGUAGE, language_id);
    // Before the views are told, so that they write their numbers in the new way too.
    refresh_culture_info();
    Localization::set_language(language_id);
}

void LocalizationManager::refresh_languages(bool force_reload) {
    if (!s_is_setup) return;
    s_valid_languages.clear();
    // By reference, because the list keeps the address of each definition. The pointers hold only
    // while m_languages stays put; after changing it, call this again.
    for (const auto& definition : Data()->m_languages) {
        if (is_valid_language(definition)) s_valid_languages.push_back(&definition);
    }
    // Without force_reload, a saved language that is still valid is left alone and nothing is
    // loaded.
    if (force_reload || !find_language(Language())) load_language();
}

Engine::SystemLanguage LocalizationManager::get_system_language(std::string_view language_id) {
    const auto* definition = find_language(language_id);
    return definition ? definition->SystemLanguage() : Engine::SystemLanguage::Unknown;
}

std::string LocalizationManager::get_display_name(std::string_view language_id) {
    const auto* definition = find_language(language_id);
    return definition ? definition->DisplayName() : "";
}

void LocalizationManager::preload_assets(std::vector<Engine::AsyncHandle<>>& handles) {
    // With an id set but the table not on the device, the handle added is an invalid one.
    if (!Data()->m_dlc_localization_id.IsNull()) handles.push_back(load_dlc_assset());
}

Engine::LoadHandle<TextAsset> LocalizationManager::load_dlc_assset() {
    const ResourceID& id = Data()->m_dlc_localization_id;
    if (!ResourceManager::is_available_on_disk(id)) return {};
    // The merge runs when the load finishes, so the new texts are not there yet when this returns.
    return AsyncOperationHelper::then(ResourceManager::load_async<TextAsset>(id), &merge);
}

bool LocalizationManager::load_override_asset(std::string_view override_asset_name) {
    if (override_asset_name.empty()) return false;
    // For the name "Fair" this gives Assets/DLC/Localization/LocalizationOverrideFair. The
    // extension is added only in the error message.
    const auto path = fmt::format("{}{}{}", DLC_PATH, OVERRIDE_ASSET_NAME_BASE, override_asset_name);
    const auto table = Engine::Resources::load<TextAsset>(path);
    if (!table) log_error(fmt::format("Could not load override asset from path {}{}", path, EXTENSION_CSV));
    // merge() dereferences the table, so the null test has to come first. False means either a
    // missing table or a failed merge.
    return table && merge(table);
}

std::optional<std::string> LocalizationManager::load_primary_asset(const std::string&) {
    auto table = Localization::built_in_table();
    if (!table) log_error(fmt::format("Could not load primary asset from path {}", PRIMARY_ASSET_NAME));
    return table;
}

bool LocalizationManager::is_valid_language(const LanguageDefinition& definition) {
    if (definition.IsEditorOnly() && !Engine::Device::IsEditor()) return false;
    // With no validator set, the brand's test passes everything; an empty delegate is never
    // called.
    return (!s_language_validator || s_language_validator(definition)) && is_known(definition.UniqueID());
}

const LanguageDefinition* LocalizationManager::find_language(std::string_view language_id) {
    // Searches the valid languages only, so an id that the table knows but the filter refused
    // gives null.
    return CollectionHelper::find(s_valid_languages,
                                  [&](const auto* language) { return language->UniqueID() == language_id; });
}

const LanguageDefinition* LocalizationManager::get_default_language(Engine::SystemLanguage system_language,
                                                                    std::string_view country_code) {
    // With two English entries, one relevant to GB, a device in English and GB gets that one. In a
    // country that neither covers, it gets whichever comes first in the asset.
    const auto spoken = CollectionHelper::find_all(
        s_valid_languages, [&](const auto* language) { return language->SystemLanguage() == system_language; });
    const auto* local = CollectionHelper::find(
        spoken, [&](const auto* language) { return language->is_relevant_country(country_code); });
    // Null when nobody speaks the device's language; the empty test also guards front().
    return local || spoken.empty() ? local : spoken.front();
}

void LocalizationManager::load_language() {
    // The order of preference is the saved language, the device's, then the first valid one.
    const auto* chosen = find_language(Language());
    if (!chosen) chosen = get_default_language(Engine::Device::SystemLanguage(), s_country_code);
    if (!chosen && !s_valid_languages.empty()) chosen = s_valid_languages.front();

    if (chosen) {
        set_language(chosen->UniqueID());
    } else {
        log_error("No language is valid; taking the first that the table knows");
        // This id has no valid definition, so the number format stays as it was.
        if (!Localization::KnownLanguages().empty()) set_language(Localization::KnownLanguages().front());
    }
    // Last, because the tips are read in the language just chosen.
    StringCache::setup();
}

void LocalizationManager::refresh_culture_info() {
    if (const auto* language = find_language(Language()))
        s_format_provider = &Engine::Culture::get(language->CultureName());
}

void LocalizationManager::on_label_download_complete_listener(const std::string& label,
                                                              const std::exception_ptr& error) {
    // The handle is dropped on purpose of nothing more to do: the merge is already chained to the
    // load.
    if (label == "main" && !error) load_dlc_assset();
}

}  // namespace Trel
