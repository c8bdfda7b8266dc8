#pragma once

#include <string>
#include <vector>

#include "engine/assets/catalogue/catalogue.h"
#include "engine/async/task.h"
#include "engine/core/data/ordered_map.h"
#include "game/content/downloads/asset_bundle_handler.h"
#include "game/spine/managers/manager_singleton.h"

namespace Trel {

/// A ready-made save file, named "<Group>_<Name>".
struct SaveSnapshotData {
    explicit SaveSnapshotData(Engine::AssetLocation location);

    Engine::AssetLocation Location;
    std::string GroupName;
    std::string DisplayName;
};

/// In debug builds, lists the saves that come with the content, and replaces the player's with one of them.
class SaveSnapshotManager : public ManagerSingleton<SaveSnapshotManager>, public IAssetBundleHandler {
public:
    using Groups = Engine::OrderedMap<std::string, std::vector<Trel::SaveSnapshotData>>;

    static constexpr std::string_view LABEL_SAVE_SNAPSHOT = "save_snapshot";

    /// A snapshot has become the save, and the program is about to quit.
    static inline Engine::Event<> on_snapshot_load_event;

    static void setup();
    static bool IsAvailable() { return s_is_available; }
    static const Groups& SaveSnapshotData() { return s_snapshots; }

    /// Quits once the snapshot is written. A failure is logged and leaves the save as it is.
    static Engine::Task<> load(Engine::AssetLocation location);

    bool is_ready_to_download(std::string_view label) override;

private:
    static void setup_files();
    static void build_file_names(const std::vector<Engine::AssetLocation>& locations);
    static void add_listeners();
    static void remove_listeners();
    static void on_label_download_complete_listener(const std::string& label, const std::exception_ptr& error);

    static inline Groups s_snapshots;
    static inline bool s_is_available = false;
};

}  // namespace Trel
