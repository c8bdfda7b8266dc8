/*
 * Starts downloads whenever more content may have become wanted, and names the one label that must
 * be on disk before play. setup() subscribes the local listeners before it starts the content
 * system. A catalogue update or a network change ends in download_dlc(), which chooses by whether
 * the game is initialised, while the progress listeners go straight to the handlers' choice. No
 * state is kept here: each answer is read afresh from the save, MainState or AssetBundleManager.
 */
#include "game/content/downloads/asset_bundle_manager_trel.h"

#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "framework/services/network/network_state_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/guidance/quests/quest.h"
#include "game/spine/main/main_state.h"
#include "game/spine/saving/save_system.h"
#include "ui/core/widgets/widget_progress_bar.h"

namespace Trel {
namespace {

using Ostrik::NetworkStateManager;

constexpr float REFRESH_SECONDS = 0.1f;

/// Earlier versions kept their downloads there. What cannot be deleted stays.
void clear_old_download_folder() {
    if (Engine::Device::IsEditor()) return;
    // A missing folder sets the error code and yields no entries, so there is simply nothing to
    // do.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Folders::Data() / "AssetBundles", ignored)) {
        // Subfolders stay, contents included, because the iterator does not descend into them.
        if (!entry.is_directory(ignored)) std::filesystem::remove(entry.path(), ignored);
    }
}

void on_catalogs_updated_listener(const std::exception_ptr& error) {
    if (!error) AssetBundleManagerTrel::download_dlc();
}

void on_network_type_changed_listener(Ostrik::NetworkType, Ostrik::NetworkType type) {
    if (type == Ostrik::NetworkType::Invalid || !AssetBundleManager::IsSystemReady()) return;
    if (AssetBundleManager::HasCatalogBeenUpdated()) {
        AssetBundleManagerTrel::download_dlc();
    } else {
        // No download starts on this path. on_catalogs_updated_listener() starts it once the
        // update is reported without an error.
        AssetBundleManager::update_catalogs();
    }
}

void on_progress_listener() {
    AssetBundleManager::auto_download_asset_bundles();
}

void on_player_rank_changed_listener(WorldType, int, int, const PlayerRankManager::Rewards&) {
    on_progress_listener();
}

void on_quest_claimed_listener(const std::shared_ptr<Quest>&) {
    on_progress_listener();
}

}  // namespace

AssetBundleManager::Handle AssetBundleManagerTrel::setup() {
    add_listeners();
    clear_old_download_folder();
    return AssetBundleManager::setup();
}

bool AssetBundleManagerTrel::IsNewPlayer() {
    // A save without a rank counts as rank 1, so it gives a new player; from rank 2 on the player
    // is an existing one.
    return SaveSystem::get_int(PlayerRankManager::SAVE_KEY_RANK, 1) < 2;
}

std::string AssetBundleManagerTrel::GameBlockingLabel() {
    return std::string(IsNewPlayer() ? LABEL_NEW_PLAYER : LABEL_EXISTING_PLAYER);
}

bool AssetBundleManagerTrel::is_dlc_blocked() {
    // The label depends on the rank, so the answer can change without any file changing: at rank 1
    // "rank1" must be on disk, at rank 2 "main".
    return !AssetBundleManager::is_available_on_disk(GameBlockingLabel());
}

void AssetBundleManagerTrel::download_dlc() {
    if (MainState::IsGameInitialized()) {
        AssetBundleManager::auto_download_asset_bundles();
    } else {
        AssetBundleManager::download_asset_bundles(GameBlockingLabel());
    }
}

Engine::Routine AssetBundleManagerTrel::asset_bundles_coroutine(
    Engine::Ref<WidgetProgressBar> progress_bar, std::shared_ptr<const AssetBundleManager::Labels> labels,
    Engine::Action<> on_finished) {
    // With no bar, or no labels at the start, the routine ends without calling on_finished.
    if (!progress_bar || !labels || labels->empty()) co_return;

    float progress = AssetBundleManager::get_download_progress(*labels);
    progress_bar->populate(progress, 1);
    // The list is shared with the caller and looked at again on each turn, so emptying it ends the
    // wait even below full progress.
    while (progress < 1 && !labels->empty()) {
        co_await Engine::Wait::seconds(REFRESH_SECONDS);
        progress = AssetBundleManager::get_download_progress(*labels);
        progress_bar->set_value(progress);
    }
    // One more interval leaves the last value on screen before the callback.
    co_await Engine::Wait::seconds(REFRESH_SECONDS);
    if (on_finished) on_finished();
}

void AssetBundleManagerTrel::add_listeners() {
    // Removing first keeps a repeated call from subscribing a listener twice.
    remove_listeners();
    AssetBundleManager::on_catalogs_updated_event.subscribe(&on_catalogs_updated_listener);
    FestivalManager::on_festival_schedule_changed_event.subscribe(&on_progress_listener);
    MainState::on_game_playable_event.subscribe(&on_progress_listener);
    NetworkStateManager::OnNetworkTypeChangedEvent().subscribe(&on_network_type_changed_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(&on_player_rank_changed_listener);
    Quest::on_quest_claimed_event.subscribe(&on_quest_claimed_listener);
}

void AssetBundleManagerTrel::remove_listeners() {
    // Must mirror add_listeners(). on_progress_listener() hangs on two events and has to be taken
    // off both.
    AssetBundleManager::on_catalogs_updated_event.unsubscribe(&on_catalogs_updated_listener);
    FestivalManager::on_festival_schedule_changed_event.unsubscribe(&on_progress_listener);
    MainState::on_game_playable_event.unsubscribe(&on_progress_listener);
    NetworkStateManager::OnNetworkTypeChangedEvent().unsubscribe(&on_network_type_changed_listener);
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(&on_player_rank_changed_listener);
    Quest::on_quest_claimed_event.unsubscribe(&on_quest_claimed_listener);
}

}  // namespace Trel
