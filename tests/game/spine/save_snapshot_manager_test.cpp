/*
 * Puts one whole and one garbled snapshot into a content folder and checks that both are listed
 * but just the whole one is restored. The whole one is a real save made moments earlier, copied
 * under a snapshot name. The rank tells the states apart: 30 in the snapshot, 2 in the running
 * store.
 */
#include "game/spine/saving/save_snapshot_manager.h"

#include <gtest/gtest.h>

#include "engine/assets/content_files.h"
#include "engine/device/device.h"
#include "game/spine/saving/save_state_exporter.h"
#include "game/spine/saving/save_system.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace Trel {
namespace {

TEST(SaveSnapshotManager, ListsSnapshotsByGroupAndRestoresOnlyAWholeOne) {
    const Testing::Sandbox sandbox;
    Engine::Device::set_profile({.is_debug_build = true});
    SaveSystem::setup();
    SaveSystem::set_int("Rank", 30);
    SaveSystem::save_game_state("Snapshot");
    SaveSystem::set_int("Rank", 2);

    const auto folder = sandbox.Path() / "data/SaveSnapshots";
    // The part of the name before the underscore becomes the group, "Late", and the rest the
    // display name, "Whole".
    Engine::Files::copy(SaveStateExporter::get_save_file_path("Snapshot"), folder / "Late_Whole.bytes").or_throw();
    Engine::Files::write(folder / "Late_Garbled.bytes", std::string(40, 'x')).or_throw();
    Engine::ContentFiles::add_root(sandbox.Path());
    int loads = 0;
    SaveSnapshotManager::on_snapshot_load_event.subscribe([&] { ++loads; });

    SaveSnapshotManager::setup();
    const auto& snapshots = SaveSnapshotManager::SaveSnapshotData().at("Late");
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0].DisplayName, "Garbled");

    SaveSnapshotManager::load(snapshots[0].Location);
    // Gives a load time to take effect, so the unchanged rank means that it was refused and not
    // merely late.
    Testing::run_frames(3);
    EXPECT_EQ(SaveSystem::get_int("Rank"), 2);

    SaveSnapshotManager::load(snapshots[1].Location);
    Testing::run_frames(3);
    EXPECT_EQ(SaveStateExporter::load_from_file(SaveSystem::SAVE_FILE_NAME_DEFAULT)->int_map.at("Rank"), 30);
    // Both snapshots were asked for, but the garbled one raised no event.
    EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace Trel
