/*
 * Turns game events into screens, popups and HUD changes, and picks which loading screen covers a
 * wait. `add_listeners` and `remove_listeners` mirror each other, so a listener put in one belongs
 * in the other too. The festival loading screen is created in the background and kept in a static
 * handle; until that has a result, the loading overrides fall back to `UIManager`. The rate prompt
 * is spread over three places: a rewards screen stores a source, the heartbeat tries to show the
 * prompt, and a pause resets the source.
 */
#include "ui/core/manager/ui_manager_trel.h"

#include "engine/animation/video_player.h"
#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "framework/services/session/session_manager.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/content/resources/async_operation_helper.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/offline/time_warp.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/events/festivals/festival_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/incentives/popup_consolation_prize.h"
#include "ui/map/screen/screen_map.h"
#include "ui/messaging/popup_rate_us.h"
#include "ui/rewards/screen_rewards.h"

namespace Trel {

void UIManagerTrel::describe(Engine::TypeInfo<UIManagerTrel>& type) {
    type.base<UIManager>()
        .field("m_parent_loading", &UIManagerTrel::m_parent_loading)
        .field("m_screen_loading_festival_id", &UIManagerTrel::m_screen_loading_festival_id)
        .field("m_hud_bottom_id", &UIManagerTrel::m_hud_bottom_id)
        .field("m_hud_bottom_id_rank_1", &UIManagerTrel::m_hud_bottom_id_rank_1)
        .field("m_hud_top_id", &UIManagerTrel::m_hud_top_id)
        .field("m_vorsk_zuvo_video_id", &UIManagerTrel::m_vorsk_zuvo_video_id);
}

UIManagerTrel* UIManagerTrel::DataTrel() {
    // Only a successful cast is kept. While the result is null each call looks again, so asking
    // before the manager exists does not spoil later calls.
    if (!s_data_trel) s_data_trel = dynamic_cast<UIManagerTrel*>(Data().get());
    return s_data_trel;
}

Engine::Ref<Engine::VideoClip> UIManagerTrel::VorskZuvoVideo() {
    // The clip's id is a field of the manager, so without one this returns null and the next call
    // tries again.
    if (!s_choose_business_video && DataTrel())
        s_choose_business_video =
            Engine::Resources::load<Engine::VideoClip>(DataTrel()->m_vorsk_zuvo_video_id.FilePath());
    return s_choose_business_video;
}

void UIManagerTrel::try_show_popup_rate_us() {
    // Tried on each heartbeat, so this check comes before the preload; otherwise the popup would
    // be created long before it could be shown.
    if (!PopupRateUs::can_show()) return;
    // The prompt takes a moment to make. It comes up only if the player is still idle by then and nothing else has
    // come up or been asked for meanwhile, so that a tap meant for the map or another popup never lands on it.
    AsyncOperationHelper::then(PopupManager::preload(PopupID::from_class<PopupRateUs>()), [] {
        // The source is read now and not captured earlier, because a pause during the preload sets
        // it to `Invalid`.
        if (PopupRateUs::can_show()) PopupManager::show<PopupRateUs>({PopupRateUs::RewardSource()});
    });
}

ResourceID UIManagerTrel::get_hud_bottom_id() const {
    // The rank is that of the main world, even while a festival is being played.
    return PlayerRankManager::get_rank(WorldType::Main) == 1 ? m_hud_bottom_id_rank_1 : m_hud_bottom_id;
}

bool UIManagerTrel::show_incentivized_consolation_prize(IncentType incent_type) {
    if (!PopupConsolationPrize::CanShow()) return false;
    PopupManager::show<PopupConsolationPrize>({Engine::Action<IncentType>(&create_video_reward), incent_type});
    return true;
}

void UIManagerTrel::show_incentivized_display_failed_ux(IncentType incent_type) {
    if (IncentivizeEnums::is_video(incent_type) && FlyoffManager::Data()) FlyoffManager::show_flyoff_video_not_ready();
}

void UIManagerTrel::add_listeners() {
    UIManager::add_listeners();
    AssetBundleManager::on_label_download_complete_event.subscribe(this,
                                                                   &UIManagerTrel::on_label_download_complete_listener);
    FestivalManager::on_festival_schedule_changed_event.subscribe(
        this, &UIManagerTrel::on_festival_schedule_changed_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(this, &UIManagerTrel::on_player_rank_changed_listener);
    // A hook is set, not subscribed, so `remove_listeners` clears it with null. The lambda
    // captures nothing and does not depend on this object's lifetime.
    ProfitBoostManager::set_is_map_active_hook([] { return ScreenManager::is_active<ScreenMap>(); });
    ScreenBase::on_screen_show_event.subscribe(this, &UIManagerTrel::on_screen_show_listener);
    ScreenManager::on_screen_request_event.subscribe(this, &UIManagerTrel::on_screen_request_listener);
    Ostrik::SessionManager::OnApplicationPauseEvent().subscribe(this, &UIManagerTrel::on_application_pause_listener);
    TimeWarp::on_time_warp_event.subscribe(this, &UIManagerTrel::on_time_warp_listener);
    WorldManager::on_world_changed_event.subscribe(this, &UIManagerTrel::on_world_changed_listener);
    WorldManager::on_world_change_start_event.subscribe(this, &UIManagerTrel::on_world_change_start_listener);
}

void UIManagerTrel::remove_listeners() {
    UIManager::remove_listeners();
    AssetBundleManager::on_label_download_complete_event.unsubscribe(
        this, &UIManagerTrel::on_label_download_complete_listener);
    FestivalManager::on_festival_schedule_changed_event.unsubscribe(
        this, &UIManagerTrel::on_festival_schedule_changed_listener);
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(this, &UIManagerTrel::on_player_rank_changed_listener);
    ProfitBoostManager::set_is_map_active_hook(nullptr);
    ScreenBase::on_screen_show_event.unsubscribe(this, &UIManagerTrel::on_screen_show_listener);
    ScreenManager::on_screen_request_event.unsubscribe(this, &UIManagerTrel::on_screen_request_listener);
    Ostrik::SessionManager::OnApplicationPauseEvent().unsubscribe(this, &UIManagerTrel::on_application_pause_listener);
    TimeWarp::on_time_warp_event.unsubscribe(this, &UIManagerTrel::on_time_warp_listener);
    WorldManager::on_world_changed_event.unsubscribe(this, &UIManagerTrel::on_world_changed_listener);
    WorldManager::on_world_change_start_event.unsubscribe(this, &UIManagerTrel::on_world_change_start_listener);
}

void UIManagerTrel::on_festival_schedule_changed_listener() {
    // What is left after this check is one case: no festival is active, yet the player still
    // stands in a festival world, so the festival has ended around them.
    if (FestivalManager::IsActive() || WorldManager::IsCurrentWorldMain()) return;
    PopupManager::show(PopupID::from_name("PopupFestivalComplete"), {UISource::Festival});
}

void UIManagerTrel::on_player_rank_changed_listener(WorldType world, int rank_previous, int /*rank_new*/,
                                                    const PlayerRankManager::Rewards& /*rewards*/) {
    // Leaving rank 1 changes the answer of `get_hud_bottom_id`. Going from 1 to 2 swaps the bar,
    // while 2 to 3 would pick the same one again.
    if (world == WorldType::Main && rank_previous == 1) refresh_hud_bottom();
}

void UIManagerTrel::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (screen.as<ScreenMap>()) ProfitBoostManager::on_map_shown();
    if (!screen || screen->ResourceID() != ScreenID::from_name("ScreenRewards")) return;
    // This only sets a source. A later rewards screen with an irrelevant source, or one in a
    // festival, leaves the stored one in place.
    if (WorldManager::IsCurrentWorldMain() && PopupRateUs::is_relevent_reward_source(screen->ShowSource()))
        PopupRateUs::set_reward_source(screen->ShowSource());
}

// The reveal's first show of a session loads its screen first; the counters are held from the moment it is asked for.
void UIManagerTrel::on_screen_request_listener(const ScreenID& screen_id, const Engine::Args& args) {
    if (screen_id == ScreenID::from_name("ScreenRewards")) ScreenRewards::hold_hud_counters(args);
}

void UIManagerTrel::on_application_pause_listener(bool /*should_start_new_session*/) {
    PopupRateUs::set_reward_source(UISource::Invalid);
}

void UIManagerTrel::on_time_warp_listener(double /*seconds*/, const std::shared_ptr<RewardProgressContainer>& rewards) {
    if (!rewards) return;
    // One crate among the rewards is enough to choose the popup: cash and a crate go to
    // `PopupAutoclaimCrates`, cash alone to `ScreenRewards`. Both get the same container.
    const bool has_crate = std::ranges::any_of(
        rewards->SubRewards(), [](const auto& reward) { return !!std::dynamic_pointer_cast<RewardCrate>(reward); });
    const Engine::Args args{rewards};
    if (has_crate) return PopupManager::show(PopupID::from_name("PopupAutoclaimCrates"), args);
    ScreenManager::show(ScreenID::from_name("ScreenRewards"), args);
}

void UIManagerTrel::on_world_changed_listener(WorldType /*world*/) {
    ScreenManager::show(ScreenID::from_name("ScreenMap"), {UISource::WorldChange});
}

void UIManagerTrel::preload_assets(Handles& handles) {
    UIManager::preload_assets(handles);
    if (FlyoffManager::Data()) FlyoffManager::preload_flyoffs_trel(handles);
    // The first screen does not wait for this one.
    create_festival_loading_screen();
}

void UIManagerTrel::create_festival_loading_screen() {
    const ResourceID& id = m_screen_loading_festival_id;
    // With a null id, or an asset not yet on disk, the handle stays as it was. The listener for
    // the "main" download then gives a second chance.
    if (!id.IsNull() && ResourceManager::is_available_on_disk(id))
        s_screen_loading_festival = ResourceManager::create_async<UIBase>(id, m_parent_loading);
}

void UIManagerTrel::on_label_download_complete_listener(const std::string& label, const std::exception_ptr& error) {
    if (!error && label == "main") create_festival_loading_screen();
}

bool UIManagerTrel::IsFestivalLoadingActive() {
    // There is no result until the creation has finished, and a screen that exists but is switched
    // off counts as inactive.
    const auto screen = s_screen_loading_festival.Result();
    return screen && screen->IsActiveAndEnabled();
}

bool UIManagerTrel::is_screen_loading_active_internal() const {
    return IsFestivalLoadingActive() || UIManager::is_screen_loading_active_internal();
}

void UIManagerTrel::show_loading_screen_internal() {
    const auto screen = s_screen_loading_festival.Result();
    // Needs both the finished screen and a festival as the current world; a move back to the main
    // world is covered by the base class.
    if (screen && WorldManager::IsCurrentWorldFestival()) return screen->show({});
    UIManager::show_loading_screen_internal();
}

void UIManagerTrel::dismiss_loading_screen_internal() {
    // Goes by the screen that is up, not by the current world, which may have changed since the
    // show. A screen shown in a festival is thus still taken down after the main world has become
    // current.
    if (IsFestivalLoadingActive()) return s_screen_loading_festival.Result()->dismiss(UISource::Invalid);
    UIManager::dismiss_loading_screen_internal();
}

void UIManagerTrel::show_no_internet_ux() {
    if (!FlyoffManager::Data()) return UIManager::show_no_internet_ux();
    FlyoffManager::show_flyoff_no_internet();
}

}  // namespace Trel
