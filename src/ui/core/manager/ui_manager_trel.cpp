#include "ui/core/manager/ui_manager_trel.h"

#include "engine/core/reflection/type_info.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {

void UIManagerTrel::describe(Engine::TypeInfo<UIManagerTrel>& type) {
    type.base<UIManager>()
        .field("m_parent_loading", &UIManagerTrel::m_parent_loading)
        .field("m_screen_loading_festival_id", &UIManagerTrel::m_screen_loading_festival_id)
        .field("m_hud_bottom_id", &UIManagerTrel::m_hud_bottom_id)
        .field("m_hud_bottom_id_rank_1", &UIManagerTrel::m_hud_bottom_id_rank_1)
        .field("m_hud_top_id", &UIManagerTrel::m_hud_top_id);
}

void UIManagerTrel::add_listeners() {
    UIManager::add_listeners();
    AssetBundleManager::on_label_download_complete_event.subscribe(this,
                                                                   &UIManagerTrel::on_label_download_complete_listener);
    WorldManager::on_world_change_start_event.subscribe(this, &UIManagerTrel::on_world_change_start_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(this, &UIManagerTrel::on_player_rank_changed_listener);
    // TODO(map): show ScreenMap with WorldChange when the world has changed
}

void UIManagerTrel::remove_listeners() {
    UIManager::remove_listeners();
    AssetBundleManager::on_label_download_complete_event.unsubscribe(
        this, &UIManagerTrel::on_label_download_complete_listener);
    WorldManager::on_world_change_start_event.unsubscribe(this, &UIManagerTrel::on_world_change_start_listener);
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(this, &UIManagerTrel::on_player_rank_changed_listener);
}

ResourceID UIManagerTrel::get_hud_bottom_id() const {
    return PlayerRankManager::get_rank(WorldType::Main) == 1 ? m_hud_bottom_id_rank_1 : m_hud_bottom_id;
}

void UIManagerTrel::on_player_rank_changed_listener(WorldType world, int, int, const PlayerRankManager::Rewards&) {
    if (world == WorldType::Main) refresh_hud_bottom();
}

void UIManagerTrel::preload_assets(Handles& handles) {
    UIManager::preload_assets(handles);
    if (FlyoffManager::Data()) FlyoffManager::preload_flyoffs_trel(handles);
    // The first screen does not wait for this one.
    create_festival_loading_screen();
}

void UIManagerTrel::create_festival_loading_screen() {
    const ResourceID& id = m_screen_loading_festival_id;
    if (!id.IsNull() && ResourceManager::is_available_on_disk(id))
        s_screen_loading_festival = ResourceManager::create_async<UIBase>(id, m_parent_loading);
}

void UIManagerTrel::on_label_download_complete_listener(const std::string& label, const std::exception_ptr& error) {
    if (!error && label == "main") create_festival_loading_screen();
}

bool UIManagerTrel::IsFestivalLoadingActive() {
    const auto screen = s_screen_loading_festival.Result();
    return screen && screen->IsActiveAndEnabled();
}

bool UIManagerTrel::is_screen_loading_active_internal() const {
    return IsFestivalLoadingActive() || UIManager::is_screen_loading_active_internal();
}

void UIManagerTrel::show_loading_screen_internal() {
    const auto screen = s_screen_loading_festival.Result();
    if (screen && WorldManager::IsCurrentWorldFestival()) return screen->show({});
    UIManager::show_loading_screen_internal();
}

void UIManagerTrel::dismiss_loading_screen_internal() {
    if (IsFestivalLoadingActive()) return s_screen_loading_festival.Result()->dismiss(UISource::Invalid);
    UIManager::dismiss_loading_screen_internal();
}

void UIManagerTrel::show_no_internet_ux() {
    if (!FlyoffManager::Data()) return UIManager::show_no_internet_ux();
    FlyoffManager::show_flyoff_no_internet();
}

}  // namespace Trel
