/*
 * Brings the game from the created scene to the point where it can be played, and resets single
 * worlds on request. on_create pauses time, on_start counts the session, adds the listeners and
 * sets the managers up in one go, and finalize_start_coroutine then spreads the rest over many
 * frames: the UI, the first view, the listeners that save, the network plugins and the auto-save.
 * Only at its end is the game declared playable. The routines' slots are static and shared with
 * the loop, so is_active and on_stop_all_coroutines have to know each of them.
 */
#include "engine/core/reflection/type_info.h"
#include "engine/core/text/format.h"
#include "engine/device/device.h"
#include "engine/loop/application.h"
#include "engine/render/camera.h"
#include "framework/ads/ad_system.h"
#include "framework/analytics/apps_flyer.h"
#include "framework/config/remote_config_setup.h"
#include "framework/diagnostics/debug_menu/debug_menu_display.h"
#include "framework/diagnostics/errors/error_display.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/foundation/runtime/platforms.h"
#include "framework/services/app/app_info.h"
#include "framework/services/device/qv_device_permissions.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/network/network_time.h"
#include "framework/services/notifications/local_notifications_manager.h"
#include "framework/services/packets/user_packet_manager.h"
#include "framework/services/session/session_manager.h"
#include "game/analytics/metrics_manager_base.h"
#include "game/content/colors/trel_colors.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/businesses/business_global_definitions.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/crates/crate_visual_settings.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/festivals/festival_reward_table_manager.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/guidance/hints/hint_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/rankup/leaderboard_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_new_player.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "game/messaging/support/customer_support_manager.h"
#include "game/shop/offers/player_segment_manager.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/cloud/cloud_save_handler.h"
#include "game/spine/loading/loading_progress.h"
#include "game/spine/main/debug_key_bindings_trel.h"
#include "game/spine/main/game_managers.h"
#include "game/spine/main/main.h"
#include "game/spine/saving/save_snapshot_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/text/localization_manager.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/bidding/screen_bidding_game.h"
#include "ui/cloud/popup_save_damaged.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/sound/sound_helper_trel.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/views/activity_indicator.h"
#include "ui/festival/festival_popups.h"
#include "ui/festival/screen_festival.h"
#include "ui/hud/alerts/alert_manager.h"
#include "ui/hud/alerts/alert_manager_trel.h"
#include "ui/hud/effects/visual_effects_manager.h"
#include "ui/hud/video/video_controller.h"
#include "ui/map/city/crowd_manager.h"
#include "ui/map/investors/widget_lineage_vorsk.h"
#include "ui/settings/screen_avatar_selection.h"

namespace Trel {
namespace {

using Engine::Wait;
using Ostrik::CoroutineHelper;

/// A split test of the economy for every player who began with this version or a later one.
constexpr std::string_view SIMPLE_ECONOMY_TEST = "EconomySimplification";
constexpr std::string_view SIMPLE_ECONOMY_SEGMENT = "Simple";

// Names asked of TutorialManager. Whether each is complete picks the first view, and whether the
// first has started also holds back the later part of the start.
constexpr std::string_view TUTORIAL_NEW_PLAYER = "TutorialNewPlayer_00";
constexpr std::string_view TUTORIAL_MINI_GAME = "TutorialMiniGame_01";

/// A step that may throw goes to the error overlay, and the start goes on.
template <class Step>
bool run_guarded(Step&& step) {
    try {
        step();
        // The result is for callers whose next steps rest on this one:
        // setup_network_plugins_coroutine gives up on false, while setup_ad_system goes on to its
        // next step.
        return true;
    } catch (...) {
        Ostrik::ErrorDisplay::Instance().log_exception(std::current_exception());
        return false;
    }
}

/// A world whose asset failed to load has no such manager, which was logged then.
template <class... Managers>
void reset_each(WorldType world) {
    ((Managers::get_world_specific(world) ? Managers::get_world_specific(world)->reset_world() : void()), ...);
}

}  // namespace

// Main assigns none of these members in code; it only reads them. A new reference that the scene
// is to supply has to be registered here as well.
void Main::describe(Engine::TypeInfo<Main>& type) {
    type.base<Ostrik::ValidationBehavior>()
        .field("m_business_global_definitions", &Main::m_business_global_definitions)
        .field("m_currency_manager", &Main::m_currency_manager)
        .field("m_trel_colors", &Main::m_trel_colors)
        .field("m_trel_settings", &Main::m_trel_settings)
        .field("m_avatar_manager", &Main::m_avatar_manager)
        .field("m_recycling_bin", &Main::m_recycling_bin)
        .field("m_temp_obj_container", &Main::m_temp_obj_container)
        .field("m_video_controller", &Main::m_video_controller);
}

// Null while there is no Main, and also when its field is empty, so callers must check.
// VideoController below answers in the same way.
Engine::Ref<Engine::SceneObject> Main::TempObjContainer() {
    return Data() ? Data()->m_temp_obj_container : nullptr;
}

Engine::Ref<VideoController> Main::VideoController() {
    return Data() ? Data()->m_video_controller : nullptr;
}

bool Main::is_active(const Slot& routine) const {
    // An empty routine is ruled out first. It would equal any slot that has been cleared and be
    // reported as active.
    if (routine && (routine == s_coroutine_start || routine == s_coroutine_network_plugins ||
                    routine == s_coroutine_save || routine == s_wait_to_quit || routine == s_wait_to_collect_garbage))
        return true;
    return ManagerSingleton<Main>::is_active(routine);
}

void Main::on_stop_all_coroutines() {
    ManagerSingleton<Main>::on_stop_all_coroutines();
    // Cleared so that is_active does not go on reporting routines that the stop has ended. A new
    // static slot needs a line both here and in is_active.
    s_coroutine_start = {};
    s_coroutine_network_plugins = {};
    s_coroutine_save = {};
    s_wait_to_quit = {};
    s_wait_to_collect_garbage = {};
}

void Main::on_create() {
    ManagerSingleton<Main>::on_create();
    // Time stays paused until finalize_start_coroutine releases it. on_update may run before that,
    // and GameManagers::update then leaves the current world alone, whose managers may not be set
    // up yet.
    TimeManager::pause_game();
}

void Main::on_start() {
    ManagerSingleton<Main>::on_start();
    LoadingProgress::write("Spinning Up Main");
    ResourceManager::set_recycling_bin(m_recycling_bin);
    ActivityIndicator::start();
    // The engine draws at the display's rate and knows one touch; neither needs asking for here.
    set_session(Session() + 1);
    // Asked with this session already counted, so the raise above has to stay ahead of it.
    if (IsFirstSession()) set_save_system_data_app_first_run_version(Ostrik::AppInfo::VersionString());
    if (HasSimpleEconomy()) {
        Ostrik::RemoteConfigSetup::Instance().set_split_test(
            {{std::string(Ostrik::RemoteConfigSetup::PARAM_KEY_TEST_NAME), std::string(SIMPLE_ECONOMY_TEST)},
             {std::string(Ostrik::RemoteConfigSetup::PARAM_KEY_SEG_NAME), std::string(SIMPLE_ECONOMY_SEGMENT)}});
    }
    // Added before the managers are set up, so that errors logged and loads completed during the
    // set-up are already heard.
    add_core_listeners();
    setup_global_managers();
    AssetBundleManager::register_handler(LABEL_MAIN, this);
    // The rest needs frames to pass, for the UI to preload and for lessons to start, so it runs as
    // a routine and on_start returns.
    start_coroutine(finalize_start_coroutine(), s_coroutine_start);
}

void Main::on_update() {
    ManagerSingleton<Main>::on_update();
    GameManagers::update();
}

void Main::add_core_listeners() {
    CloudSaveHandler::on_load_complete_event.subscribe(&Main::on_cloud_load_listener);
    SaveSnapshotManager::on_snapshot_load_event.subscribe(&Main::on_snapshot_load_listener);
    PopupBase::on_popup_dismiss_event.subscribe(&Main::on_popup_dismiss_listener);
    ScreenBase::on_screen_show_event.subscribe(&Main::on_screen_show_listener);
    ScreenBase::on_screen_dismiss_event.subscribe(&Main::on_screen_dismiss_listener);
    // Subscribed well ahead of on_application_quit_save_listener, which finalize_start_coroutine
    // adds to the same event. The listeners that save are left out here because there is no
    // finished game to save yet.
    Ostrik::SessionManager::OnApplicationQuitEvent().subscribe(&Main::on_application_quit_listener);
    Ostrik::SessionManager::OnApplicationResumeEvent().subscribe(&Main::on_application_resume_listener);
    UIManager::on_localize_event.subscribe(&Main::on_localize_listener);
    Ostrik::DebugManager::OnLogEvent.subscribe(&Main::on_log_listener);
    // The function's static outlives this Main, so another Main in the same run does not add the
    // query a second time. The exchange gives false only at the first call.
    static bool s_is_quit_query_added = false;
    if (!std::exchange(s_is_quit_query_added, true)) Engine::Application::add_quit_query(&Main::may_quit_listener);
}

void Main::setup_global_managers() {
    s_camera = Engine::Camera::Main();
    // The enumerations' names and sorted members need no set-up here: `ENGINE_ENUM` makes each name table with its
    // type, and `EnumList` sorts an enumeration's members the first time they are asked for.
    LocalizationManager::load_manager();
    // The loads come before every set-up below, because GameManagers expects the managers that are
    // components to exist by the time its steps run.
    PlayerSegmentManager::load_manager();
    WorldManager::load_manager();
    LeaderboardManager::load_manager();
    CrowdManager::load_manager();
    FestivalRewardTableManager::load_manager();
    CrateVisualSettings::load();
    MetricsManagerBase::setup_listeners();

    const GameManagers::Assets assets{m_trel_settings, m_currency_manager, m_business_global_definitions};
    if (m_trel_colors) m_trel_colors->setup();
    // The steps are called one by one, and not through GameManagers::setup, to fit others in
    // between: localization comes after the settings but before the rules, and sounds and effects
    // come before the festival worlds.
    GameManagers::setup_settings(assets);
    LocalizationManager::load_manager()->setup();
    GameManagers::setup_rules(assets);
    SoundManager::setup();
    VisualEffectsManager::setup();
    GameManagers::setup_festival_worlds();
    // A manager whose load gave nothing is passed over, and the start goes on without it. The
    // crowd below is treated the same way.
    if (const auto leaderboard = LeaderboardManager::load_manager()) leaderboard->setup();
    if (m_avatar_manager) {
        m_avatar_manager->setup();
    } else {
        Ostrik::DebugManager::log_error("Main", "No AvatarManager: the player cannot choose an avatar");
    }
    if (const auto crowd = CrowdManager::load_manager()) crowd->setup();
    CloudSaveHandlerTrel::Instance().setup();
    SaveSnapshotManager::setup();
    // The first pass over the strings; later ones come through on_localize_event.
    localize_managers();
}

void Main::setup_world(WorldType world_type) {
    GameManagers::setup_world(world_type);
}

void Main::reset_world(WorldType world_type) {
    if (world_type == WorldType::Invalid) return;
    // A world that was not entered in this run may have no managers set up yet.
    // GameManagers::setup_world does its work once per world, so for one already set up this
    // changes nothing.
    setup_world(world_type);
    // The fold over the comma resets the managers from left to right, so the order of this list is
    // the order of the resets. A manager that the world lacks is skipped.
    reset_each<PlayerRankManager, AdvisorManager, BusinessManager, CrateManager, QuestManager, ProductManager,
               TradeManager>(world_type);
    LineageManager::reset_world(world_type);
    LuckyEventManager::reset_world(world_type);
    // A game played without its views has no tutorials to bring back.
    if (TutorialManager::Data()) TutorialManagerTrel::reset_world(world_type);
    WidgetLineageVorskIntroduction::reset_world(world_type);
    ScreenFestival::reset_world(world_type);
    // Takes no world, so a reset of any world reaches it, not only that of a festival.
    PopupFestivalPreview::reset_world();
    // The world's own advisor currency is not covered by the managers above and is reset by
    // itself, marked with the world reset as its source.
    CurrencyManager::reset(CurrencyType::get_currency_advisor_type(world_type), WorldManager::SOURCE_WORLD_RESET);
}

void Main::localize_managers() {
    CurrencyManager::localize_strings();
}

void Main::refresh_global_managers() {
    AlertManager::refresh();
    LuckyEventManager::refresh();
}

// The waits matter as much as the steps: on_start has to return before the UI is set up, and
// preloading needs frames to advance. What is placed after a wait can no longer count on running
// in the frame of the start.
Engine::Routine Main::finalize_start_coroutine() {
    co_await Wait::frame();
    UIManager::setup();
    // Stays up until disable_backdrop below, called for the same owner and type, so the first view
    // is built while the loading backdrop is on.
    UIManager::enable_backdrop<Main>(BackdropType::Loading, true);
    // The UI manager has set the alerts up; their game rules follow.
    AlertManagerTrel::setup();
    HintManager::setup();
    co_await Wait::frame();

    refresh_global_managers();
    Engine::Console::log("--- Game Initialized ---");
    LoadingProgress::write("Core Initialized");

    while (UIManager::IsPreloading()) co_await Wait::frame();
    LoadingProgress::write("UI Preloaded");
    show_ui();
    co_await Wait::seconds(0.1);

    MetricsManagerBase::setup();
    // Subscribed only after the first view is shown, so a pause or quit during loading does not
    // write a save of a half-started game.
    Ostrik::SessionManager::OnApplicationPauseEvent().subscribe(&Main::on_application_pause_listener);
    Ostrik::SessionManager::OnApplicationQuitEvent().subscribe(&Main::on_application_quit_save_listener);
    // Set before time is released, so the world's first tick already finds the game initialized.
    set_is_game_initialized(true);
    TimeManager::unpause_game(false);
    LoadingProgress::write("Game Is Initialized");
    PopupManager::queue_pending_popups(UISource::MainStart, 0.1f);
    co_await Wait::seconds(0.1);

    // Runs beside the start because it waits without limit for a connection. Awaited here, it
    // would keep a player who is offline from ever reaching the playable state.
    start_coroutine(setup_network_plugins_coroutine(), s_coroutine_network_plugins);
    UIManager::disable_backdrop<Main>(BackdropType::Loading);
    co_await Wait::seconds(0.1);

    // C++ allows no co_await inside a catch handler, so the failure is carried out in this flag
    // and the wait follows after the block.
    bool notifications_failed = false;
    try {
        Ostrik::LocalNotificationsSettings::set_notifications_enabled(MainState::NotificationsOn());
    } catch (...) {
        Ostrik::ErrorDisplay::Instance().log_exception(std::current_exception());
        notifications_failed = true;
    }
    if (notifications_failed) co_await Wait::seconds(1);
    // The first lesson waits while the word of a damaged save is up, and the start must not wait for it: the
    // popup's cloud offer needs the game to be playable.
    while (!TutorialManager::has_started(TUTORIAL_NEW_PLAYER) && !s_has_told_of_damaged_save) co_await Wait::frame();
    if (const auto notifications = Ostrik::LocalNotificationsManager::Instance()) notifications->initialize();
    co_await Wait::seconds(1);

    LoadingProgress::write("Notifications Processed");
    // The auto-save starts this late, so its countdown of 30 s does not run during loading. Before
    // this point a pause or a quit already saves.
    start_coroutine(save_coroutine(), s_coroutine_save);
    // Not the step of GameManagers with the same name, which ran in setup_global_managers.
    setup_settings();
    co_await Wait::seconds(0.1);

    ActivityIndicator::stop();
    Ostrik::DebugMenuFunction::set_default_auto_refresh_interval(1);
    Ostrik::DebugMenuDisplay::Instance().initialize();
    DebugKeyBindingsTrel::initialize();
    // Set before the event, so its listeners already see a playable game. From here on
    // may_quit_listener may also hold a quit back when the save fails.
    s_is_game_playable = true;
    LoadingProgress::write("Game Is Now Playable");
    on_game_playable_event.raise();
    // The routine empties its own slot as it ends, since is_active goes by the slots.
    s_coroutine_start = {};
}

void Main::show_ui() {
    setup_ad_system();
    SoundHelperTrel::play_music_main(true, 0, true);
    show_game_ui();
}

void Main::show_game_ui() {
    const auto businesses = BusinessManager::CurrentWorldSpecific();
    const BusinessSlot* slot = businesses ? businesses->get_lineage_unlock_slot(LineageType::Lineage00) : nullptr;
    // A player who cannot pay for the first lineage's slot is given its whole price, not just the
    // difference: with a cost of 10 and a balance of 4, the balance becomes 14. One who can pay
    // gets nothing, so starting again before buying does not add more.
    if (slot && slot->IsLocked() && !CurrencyManager::has_amount(slot->UnlockCost()))
        CurrencyManager::add_amount(slot->UnlockCost());

    UIManager::show({}, true);
    // The cases are asked in the order in which a new player meets them, and the first that
    // applies ends the method, so one view opens. Someone who finished the first lesson but left
    // before choosing an avatar comes back to that choice.
    if (!TutorialManager::is_complete(TUTORIAL_NEW_PLAYER)) {
        // The first lesson waits for the popup, through its heartbeat.
        if (tell_of_damaged_save()) return;
        return TutorialNewPlayer_00::unsubscribe_and_show();
    }
    if (!AvatarManager::IsAvatarSelected()) return ScreenManager::show<ScreenAvatarSelection>();
    if (!TutorialManager::is_complete(TUTORIAL_MINI_GAME)) return ScreenBiddingGame::show_current_pitch();
    const ScreenID map = ScreenID::from_name("ScreenMap");
    // Of the views opened here, only the map is made the home screen, and this is done before it
    // is shown.
    ScreenManager::set_home_screen_id(map);
    ScreenManager::show(map);
}

bool Main::tell_of_damaged_save() {
    // The order of the two tests matters. The exchange runs only if there is a damaged file, so
    // the flag stays false for everyone else. Were it set regardless, the wait for the first
    // lesson in finalize_start_coroutine would end at once for every new player.
    if (!SaveSystem::DamagedSaveFile() || std::exchange(s_has_told_of_damaged_save, true)) return false;
    PopupManager::show<PopupSaveDamaged>();
    return true;
}

void Main::setup_ad_system() {
    LoadingProgress::write("Initializing AdSystem");
    Ostrik::AppsFlyer::initialize(0);
    // Each step is guarded by itself, so one that throws is logged and the next is still tried.
    run_guarded([] { Ostrik::AdSystem::initialize(); });
    run_guarded([] { Ostrik::AdSystem::request_profile(std::string(AD_PROFILE)); });
    run_guarded([] { Ostrik::AdSystem::start_offerwall(); });
}

Engine::Routine Main::setup_network_plugins_coroutine() {
    co_await Wait::seconds(0.1);
    while (!Ostrik::NetworkStateManager::isConnected()) co_await Wait::seconds(1);

    const bool is_subscribed = run_guarded([] {
        // Removed before it is added, so that running this routine again does not leave the
        // listener subscribed twice.
        Ostrik::UserIDs::OnAdvertiserIDObtained().unsubscribe(&Main::on_advertiser_id_listener);
        Ostrik::UserIDs::OnAdvertiserIDObtained().subscribe(&Main::on_advertiser_id_listener);
    });
    // Without the subscription the routine ends here, and network time, user packets and customer
    // support are not set up by it.
    if (!is_subscribed) co_return;
    co_await Wait::seconds(0.1);

    Ostrik::NetworkTime::initialize();
    Ostrik::NetworkTime::update_network_date();
    co_await Wait::seconds(0.1);

    Ostrik::UserPacketManager::Instance().initialize();
    CustomerSupportManager::setup();
    co_await Wait::seconds(0.1);

    LoadingProgress::write("Network Plugins Ready");
    // The bridge to the platform has no debug logging of its own to switch off.
    s_coroutine_network_plugins = {};
}

void Main::request_permissions() {
    // Both conditions must hold for the request to be made: a debug build, on Google Play.
    // save_coroutine calls this once, before its loop.
    if (!Ostrik::Platforms::IsGooglePlay() || !Engine::Device::IsDebugBuild()) return;
    Ostrik::QVDevicePermissions::request_permission(Ostrik::DevicePermissions::WRITE_EXTERNAL_STORAGE);
}

}  // namespace Trel
