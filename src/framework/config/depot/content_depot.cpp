/*
 * Keeps named assets with one URL per environment and hands each to `Callback` after the assets
 * that it depends on. `refresh` starts the dirty ones: a local URL completes on the spot, a remote
 * one begins with a request for its headers. A completed asset climbs to the dependant at the top
 * of its chain, and the chain is delivered from the bottom up once nothing below that top is still
 * dirty.
 */
#include "framework/config/depot/content_depot.h"

#include "engine/assets/resources.h"
#include "engine/core/text/strings.h"
#include "framework/config/layers/remote_config.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

void ContentDepot::init(std::shared_ptr<ValueRegistry> tag_registry, std::string_view environment) {
    m_tag_registry = std::move(tag_registry);
    Environment = environment;
}

bool ContentDepot::add_asset(std::string_view asset_name, std::string_view asset_type,
                             const std::map<std::string, std::string>& asset_environment_urls) {
    // Asked first, because the `[]` below would add an entry for a new name.
    if (m_assets.contains(asset_name)) return false;

    const auto item = m_assets[asset_name] = std::make_shared<ContentDepotItem>();
    item->Name = asset_name;
    item->Type = asset_type;
    for (const auto& [environment, url] : asset_environment_urls) item->EnvironmentUrls[environment].URL = url;
    return true;
}

ContentDepot::Item ContentDepot::find_asset(std::string_view asset_name) const {
    // An asset without a dependant has an empty `Dependant`, so this null is what ends the climb
    // in `get_root_dependant`.
    return asset_name.empty() ? nullptr : m_assets.value_or(asset_name);
}

void ContentDepot::add_dependencies(std::string_view asset_name, const std::vector<std::string>& dependencies) {
    if (const auto item = find_asset(asset_name)) {
        for (const auto& name : dependencies) {
            // Also true when both names are the same, so an asset cannot depend on itself. If B
            // already needs A, adding B to A is refused. The walks below keep no record of where
            // they have been, and a circle would never let them end.
            if (depends_on(name, asset_name)) {
                DebugManager::log_error(SYSTEM_LOG_ID, fmt::format("{} and {} depend on each other", asset_name, name));
            } else {
                item->Dependencies.push_back(name);
            }
        }
    }
    refresh_dependency_flags();
}

void ContentDepot::register_resource_directory(std::string_view rel_path, std::string_view type,
                                               std::string_view environment) {
    for (const auto& resource : Engine::Resources::load_all<Engine::TextAsset>(rel_path)) {
        // The result can be ignored: if the name is taken, the asset stays and merely gains or
        // replaces the entry for this environment.
        add_asset(resource->Name(), type);
        m_assets.at(resource->Name())->EnvironmentUrls[std::string(environment)] = {
            std::string(ContentDepotItem::SCHEME_MEMORY), Engine::to_bytes(resource->Text())};
        Engine::Resources::unload(Engine::TextAsset::KIND, std::string(resource->AssetPath()));
    }
}

void ContentDepot::register_directory(const Engine::Path& full_path, std::string_view file_spec) {
    const auto files = Engine::Files::list(full_path, file_spec);
    if (!check_file_status(files, SYSTEM_LOG_ID)) return;

    for (const auto& file : *files) {
        const std::string url = fmt::format("{}{}", ContentDepotItem::SCHEME_FILE, file.string());
        // "quests.json" becomes the asset "quests" of type "json". If the name is taken, the
        // earlier asset stays as it is.
        add_asset(file.stem().string(), Engine::trim(file.extension().string(), "."),
                  {{std::string(ContentDepotItem::DEFAULT_ENVIRONMENT), url}});
    }
}

void ContentDepot::refresh(bool force_refresh) {
    if (force_refresh) {
        for (const auto& [name, item] : m_assets) item->set_is_dirty(true);
    }
    // Set before any URL is worked out, since `Environment` is public and may have changed after
    // `init`.
    m_tag_registry->set_string("Env", Environment);
    // Local assets are delivered within this loop. Going by name, `start_async_load` looks each
    // one up afresh and skips those that are gone.
    for (const auto& name : m_assets.keys()) start_async_load(name);
}

bool ContentDepot::is_everything_returned() const {
    // True also when there are no assets.
    return std::ranges::all_of(m_assets, [](const auto& entry) { return entry.second->IsReturned; });
}

void ContentDepot::start_async_load(std::string_view asset_name) {
    const auto item = find_asset(asset_name);
    if (!item || !item->IsDirty()) return;

    const std::string url = url_of(*item);
    if (ContentDepotItem::is_local(url)) on_async_load_completed(item);
    if (ContentDepotItem::is_remote(url)) get_http_header(item);
}

void ContentDepot::on_async_load_completed(const Item& item) {
    // Comes before the check of the chain, which would otherwise find this asset still dirty and
    // hold the delivery back.
    item->set_is_dirty(false);
    if (!item->get_url_data(Environment)) return;

    const auto root = get_root_dependant(item);
    if (are_dependencies_loaded(*root)) run_callbacks(root);
}

void ContentDepot::run_callbacks(const Item& item) {
    // A copy, since a delivery may change the list.
    for (const auto& name : std::vector(item->Dependencies)) {
        if (const auto dependency = find_asset(name)) run_callbacks(dependency);
    }
    // Comes after the dependencies, so those still outstanding go out even if this asset already
    // has. It also keeps an asset that two others share to one delivery.
    if (item->IsReturned) return;

    item->retrieve_data(Callback, Environment, *m_tag_registry);
    if (is_everything_returned()) OnAllLoaded();
}

bool ContentDepot::depends_on(std::string_view asset_name, std::string_view other_name) const {
    if (asset_name == other_name) return true;
    const auto item = find_asset(asset_name);
    return item &&
           std::ranges::any_of(item->Dependencies, [&](const auto& name) { return depends_on(name, other_name); });
}

bool ContentDepot::are_dependencies_loaded(const ContentDepotItem& item) const {
    return std::ranges::all_of(item.Dependencies, [&](const std::string& name) {
        const auto dependency = find_asset(name);
        // A name without an asset holds nothing back.
        return !dependency || (!dependency->IsDirty() && are_dependencies_loaded(*dependency));
    });
}

ContentDepot::Item ContentDepot::get_root_dependant(Item item) const {
    while (const auto dependant = find_asset(item->Dependant)) item = dependant;
    return item;
}

void ContentDepot::refresh_dependency_flags() {
    // A pass of its own: clearing inside the next loop would wipe links that earlier assets had
    // just set.
    for (const auto& [name, item] : m_assets) item->Dependant.clear();
    for (const auto& [name, item] : m_assets) {
        for (const auto& dependency_name : item->Dependencies) {
            if (const auto dependency = find_asset(dependency_name)) dependency->Dependant = name;
        }
    }
}

}  // namespace Ostrik
