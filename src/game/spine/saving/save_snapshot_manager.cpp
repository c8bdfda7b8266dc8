/*
 * Lists the snapshot files found in the catalogue under one label, grouped by name, and can put
 * one of them in place of the current save. The list is built at setup and again after each
 * successful download of that label. Loading runs from the catalogue's bytes through
 * SaveStateExporter into SaveSystem, then raises an event and quits. The availability flag, set
 * only by the catalogue lookup, gates loading.
 */
#include "game/spine/saving/save_snapshot_manager.h"

#include "engine/device/device.h"
#include "engine/loop/application.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/spine/saving/save_state_exporter.h"
#include "game/spine/saving/save_system.h"

namespace Trel {
namespace {

void log_error(std::string_view message) {
    Ostrik::DebugManager::log_error("SaveSnapshotManager", message);
}

/// The header is skipped unread: snapshots are always enciphered.
bool restore(Engine::Bytes file) {
    constexpr auto HEADER_SIZE = SaveStateExporter::FILE_HEADER_SIZE;
    if (file.size() < HEADER_SIZE) log_error("load: exception converting data: the file is shorter than its header");
    if (file.size() <= HEADER_SIZE) return false;

    const auto data = SaveStateExporter::load_from_data(std::span(file).subspan(HEADER_SIZE));
    if (!data) log_error("load: Loading from buffer failed.");
    // SaveSystem is touched only once the whole file has been decoded, so a bad snapshot does not
    // replace the current save.
    return data && SaveSystem::restore(*data);
}

}  // namespace

SaveSnapshotData::SaveSnapshotData(Engine::AssetLocation location) : Location(std::move(location)) {
    // The stem "Late_Big_Shop" gives the group "Late" and the name "Big_Shop", as only the first
    // underscore divides. Without an underscore both are the whole stem, because npos + 1 wraps to
    // 0.
    const std::string name = Engine::Path(Location.primary_key).stem();
    GroupName = name.substr(0, name.find('_'));
    DisplayName = name.substr(name.find('_') + 1);
}

void SaveSnapshotManager::setup() {
    // The handler is registered in every build and needs the instance to exist already. Outside
    // debug builds is_ready_to_download answers false, and the flag cleared below keeps load from
    // doing anything.
    AssetBundleManager::register_handler(LABEL_SAVE_SNAPSHOT, Data());
    s_is_available = false;
    if (!Engine::Device::IsDebugBuild()) return;
    setup_files();
    add_listeners();
}

// The location is taken by value because the coroutine can outlive the caller's argument while it
// waits.
Engine::Task<> SaveSnapshotManager::load(Engine::AssetLocation location) {
    if (!s_is_available) co_return;

    const auto loading = Engine::Catalogue::load_bytes(location.primary_key);
    auto file = co_await loading;
    loading.release();
    if (loading.Failure() || !restore(std::move(file))) co_return;

    // Listeners run before the program is asked to quit. A failed load or restore reaches neither
    // step.
    on_snapshot_load_event.raise();
    Engine::Application::quit();
}

bool SaveSnapshotManager::is_ready_to_download(std::string_view label) {
    return Engine::Device::IsDebugBuild() && label == LABEL_SAVE_SNAPSHOT;
}

void SaveSnapshotManager::setup_files() {
    const auto lookup = Engine::Catalogue::locations(std::string(LABEL_SAVE_SNAPSHOT));
    s_is_available = lookup.Status() == Engine::OperationStatus::Succeeded;
    build_file_names(lookup.Result());
    // Each snapshot holds its own copy of its location, so the list stays valid after the lookup
    // is released.
    lookup.release();
}

void SaveSnapshotManager::build_file_names(const std::vector<Engine::AssetLocation>& locations) {
    // This runs again after a download; without the clear, each snapshot would be listed twice.
    s_snapshots.clear();
    for (const auto& location : locations) {
        const Trel::SaveSnapshotData snapshot(location);
        s_snapshots[snapshot.GroupName].push_back(snapshot);
    }
}

void SaveSnapshotManager::add_listeners() {
    // Unsubscribing first keeps a repeated setup from leaving two subscriptions.
    remove_listeners();
    AssetBundleManager::on_label_download_complete_event.subscribe(&on_label_download_complete_listener);
}

void SaveSnapshotManager::remove_listeners() {
    AssetBundleManager::on_label_download_complete_event.unsubscribe(&on_label_download_complete_listener);
}

void SaveSnapshotManager::on_label_download_complete_listener(const std::string& label,
                                                              const std::exception_ptr& error) {
    // Other labels and failed downloads leave the present list as it is.
    if (label == LABEL_SAVE_SNAPSHOT && !error) setup_files();
}

}  // namespace Trel
