/*
 * Boots the game from the loading scene. on_create starts health reporting and forwards logged
 * errors to it, then on_start runs start_scene_coroutine. That routine sets up the framework,
 * saves, time, content, worlds, themes and texts in order, and hands over to
 * loading_scene_coroutine in the slot m_coroutine_loading. Listeners are attached in groups along
 * the way, and remove_listeners detaches them when the object is disabled or destroyed. A static
 * flag lets the part after the framework setup run once per process.
 */
#include "game/spine/loading/loading_scene_logic.h"

#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "engine/core/text/format.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "framework/analytics/app_health.h"
#include "framework/config/remote_config_setup.h"
#include "framework/diagnostics/alerts/text_alert_display.h"
#include "framework/diagnostics/errors/error_display.h"
#include "framework/diagnostics/errors/exception_whitelist.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/foundation/diagnostics/crash_detection_manager.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/logging/file_logger.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/app/app_info.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/session/session_manager.h"
#include "game/content/downloads/asset_bundle_manager_trel.h"
#include "game/content/themes/theme_manager.h"
#include "game/spine/loading/loading_progress.h"
#include "game/spine/main/main_state.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/localization_manager.h"
#include "game/spine/text/string_settings.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_base.h"
#include "ui/loading/screen_loading_dlc.h"

namespace Trel {

// Registers the configurable fields only. Routine slots, flags and other run-time state are left
// out.
void LoadingSceneLogic::describe(Engine::TypeInfo<LoadingSceneLogic>& type) {
    type.base<Ostrik::AsyncBehaviour>()
        .field("m_advertiser_id_timeout", &LoadingSceneLogic::m_advertiser_id_timeout)
        .field("m_attach_ui", &LoadingSceneLogic::m_attach_ui)
        .field("m_string_settings", &LoadingSceneLogic::m_string_settings)
        .field("m_resource_id_popup_generic_message", &LoadingSceneLogic::m_resource_id_popup_generic_message)
        .field("m_resource_id_popup_internet_required", &LoadingSceneLogic::m_resource_id_popup_internet_required)
        .field("m_resource_id_screen_landing", &LoadingSceneLogic::m_resource_id_screen_landing)
        .field("m_resource_id_screen_loading_dlc", &LoadingSceneLogic::m_resource_id_screen_loading_dlc)
        .field("m_bundle_ids", &LoadingSceneLogic::m_bundle_ids);
}

bool LoadingSceneLogic::validate_save() {
    // The bound is inclusive: revision 97483 passes and 97482 fails. SaveSystem receives this
    // function in start_scene_coroutine.
    return Engine::Device::IsEditor() || MainState::SaveSystemDataAppRevision() > MIN_SUPPORTED_REVISION - 1;
}

bool LoadingSceneLogic::is_active(const Slot& routine) const {
    // The test for an empty handle comes first because cleared slots are empty too, and an empty
    // query would otherwise match them. A match alone counts as active, so a slot that still holds
    // an ended routine's handle reports it as active. Other handles are left to the base class.
    if (routine &&
        (routine == m_coroutine_advertiser_id_timeout || routine == m_coroutine_load_main_scene ||
         routine == m_coroutine_loading || routine == m_coroutine_message_popup || routine == m_coroutine_permissions))
        return true;
    return Ostrik::AsyncBehaviour::is_active(routine);
}

// The slots are emptied after the base has done its part, so that is_active no longer matches
// handles of stopped routines.
void LoadingSceneLogic::on_stop_all_coroutines() {
    Ostrik::AsyncBehaviour::on_stop_all_coroutines();
    m_coroutine_advertiser_id_timeout = {};
    m_coroutine_load_main_scene = {};
    m_coroutine_loading = {};
    m_coroutine_message_popup = {};
    m_coroutine_permissions = {};
    m_coroutine_download = {};
}

void LoadingSceneLogic::on_create() {
    Ostrik::AsyncBehaviour::on_create();
    // The identifiers must be ready before get_user_id is called below, and the adapter is added
    // before init so that it is in place when reporting starts.
    Ostrik::UserIDs::initialize();
    Ostrik::AppHealth::Instance().add_adapter(std::make_shared<Ostrik::EmbraceAdapter>());
    Ostrik::AppHealth::Instance().init(Ostrik::UserIDs::get_user_id(Ostrik::UserIDType::PlayerID));
    // Unsubscribing first keeps a reload of the scene from registering the same function twice,
    // which would report each error twice. Both log listeners are static and remove_listeners
    // leaves them alone, so error reporting goes on after this object is gone.
    Ostrik::DebugManager::OnLogEvent.unsubscribe(&on_debug_log_listener);
    Ostrik::DebugManager::OnLogEvent.subscribe(&on_debug_log_listener);
    Engine::Console::on_entry_event.unsubscribe(&on_console_entry_listener);
    Engine::Console::on_entry_event.subscribe(&on_console_entry_listener);
}

void LoadingSceneLogic::on_start() {
    Ostrik::AsyncBehaviour::on_start();
    start_routine(start_scene_coroutine());
}

void LoadingSceneLogic::on_disable() {
    Ostrik::AsyncBehaviour::on_disable();
    remove_listeners();
}

void LoadingSceneLogic::on_destroy() {
    // on_disable has normally detached the listeners already. The second pass catches any that
    // were attached after it, which would otherwise keep a pointer to a destroyed object.
    Ostrik::AsyncBehaviour::on_destroy();
    remove_listeners();
}

void LoadingSceneLogic::on_debug_log_listener(Ostrik::LogLevel level, const Ostrik::LogMessage& message) {
    // Only this exact level is forwarded; all other messages stay out of the health report.
    if (level != Ostrik::LogLevel::LogError) return;
    Ostrik::AppHealth::Instance().log_error(std::string(message.Body()));
}

void LoadingSceneLogic::on_console_entry_listener(const Engine::LogEntry& entry) {
    if (entry.kind != Engine::LogKind::Error) return;
    Ostrik::AppHealth::Instance().log_error(entry.message);
}

// Each await gives control back to the engine for a frame, so other code runs between the steps.
// The order matters: a later step may rely on what the earlier ones have set up.
Engine::Routine LoadingSceneLogic::start_scene_coroutine() {
    LoadingProgress::write("Starting Loading Scene Logic");
    Ostrik::StatusReport::unsubscribe({this, &LoadingSceneLogic::on_request_status_listener});
    Ostrik::StatusReport::subscribe({this, &LoadingSceneLogic::on_request_status_listener});
    init_ostrik();
    // exchange sets the flag and returns its old value. The first run reads false and goes on; a
    // later run in the same process reads true and stops here, with only the framework setup
    // repeated. LoadingSceneShown therefore turns true at this point, before the waits below have
    // ended.
    if (std::exchange(s_loading_scene_shown, true)) co_return;

    // The engine steps no physics of its own here.
    Ostrik::TextAlertDisplay::Instance().initialize();
    // The validator is handed over with the setup, so the revision check is known to the save
    // system from the start.
    SaveSystem::setup(&LoadingSceneLogic::validate_save);
    TimeManager::setup();
    const auto content_system = AssetBundleManagerTrel::setup();
    while (!content_system.IsDone()) co_await Engine::Wait::frame();
    // Completion of the handle does not imply success, so readiness is asked separately. On
    // failure the boot ends here: no world, theme or text setup follows, and the loading routine
    // never starts.
    if (!AssetBundleManager::IsSystemReady()) {
        Engine::Console::error("LoadingSceneLogic: the loading scene failed to initialize the asset system");
        co_return;
    }
    LoadingProgress::write("AssetBundleManager Initialized");

    WorldManager::load_manager()->setup();
    const auto theme_manager = ThemeManager::load_manager();
    // A missing theme manager only skips this step; the progress line below is written either way.
    if (theme_manager) {
        const auto themes = theme_manager->setup_async(CancellationSourceDestroy().token());
        while (!themes.IsDone()) co_await Engine::Wait::frame();
    }
    LoadingProgress::write("ThemeManager Initialized");

    LocalizationManager::load_manager()->setup();
    if (m_string_settings) m_string_settings->setup();
    try {
        Ostrik::CrashDetectionManager::initialize();
    } catch (...) {
        // A failure in crash detection is logged and swallowed, so it cannot stop the boot.
        Ostrik::ErrorDisplay::Instance().log_exception(std::current_exception());
    }
    // Attached only now, once the asset system has reported ready, whereas the network and popup
    // listeners are attached in init_ostrik.
    add_listeners_dlc();
    if (Engine::Device::IsEditor() && !Ostrik::AppInfo::UseCurrentConfigInEditor())
        Ostrik::TextAlertDisplay::Instance().display_debug_alert("App Version Override!");
    // The slot is passed along so that is_active can recognise the loading routine by its handle.
    Ostrik::CoroutineHelper::start_coroutine(this, loading_scene_coroutine(), m_coroutine_loading);
}

// Runs at each start of the scene, before the once-per-process check. The log levels are set
// first, so that the initializers below already log under them.
void LoadingSceneLogic::init_ostrik() {
    using Ostrik::DebugManager;
    DebugManager::set_detailed_stack_traces_enabled(true);
    DebugManager::set_log_level(Ostrik::LogLevel::LogVerbose);
    DebugManager::set_stack_trace_min_log_level(Ostrik::LogLevel::LogVerbose);
    // Attached before NetworkStateManager is initialized below, so that a connection event raised
    // during its start is not missed.
    add_listeners_network();
    add_listeners_popups();
    Ostrik::MainThreadDispatcher::initialize();
    Ostrik::QAToolkit::Instance().initialize(Ostrik::AppIDs::InternalGameID().value_or(""));
    Ostrik::FileLogger::rotate_logs({});
    Ostrik::ErrorDisplay::Instance().initialize(&Ostrik::ExceptionWhitelist::is_whitelisted);
    Ostrik::NetworkStateManager::Instance().initialize();
    Ostrik::SessionManager::initialize();
}

void LoadingSceneLogic::add_listeners_dlc() {
    // Removing first makes the call repeatable: however often it runs, each listener is held once.
    // The network and popup groups follow the same pattern.
    remove_listeners_dlc();
    AssetBundleManager::on_catalogs_updated_event.subscribe(this, &LoadingSceneLogic::on_catalogs_updated_listener);
    ScreenLoadingDLC::on_debug_force_bundle_error_event.subscribe(
        this, &LoadingSceneLogic::on_debug_force_bundle_error_listener);
    ScreenLoadingDLC::on_download_progress_changed_event.subscribe(
        this, &LoadingSceneLogic::on_download_progress_changed_listener);
}

// Must mirror add_listeners_dlc. An event added there but forgotten here would go on calling this
// object after its destruction.
void LoadingSceneLogic::remove_listeners_dlc() {
    AssetBundleManager::on_catalogs_updated_event.unsubscribe(this, &LoadingSceneLogic::on_catalogs_updated_listener);
    ScreenLoadingDLC::on_debug_force_bundle_error_event.unsubscribe(
        this, &LoadingSceneLogic::on_debug_force_bundle_error_listener);
    ScreenLoadingDLC::on_download_progress_changed_event.unsubscribe(
        this, &LoadingSceneLogic::on_download_progress_changed_listener);
}

void LoadingSceneLogic::add_listeners_network() {
    remove_listeners_network();
    Ostrik::NetworkStateManager::OnConnectedEvent().subscribe(this, &LoadingSceneLogic::on_connected_listener);
    ScreenLoadingDLC::on_debug_force_network_error_event.subscribe(
        this, &LoadingSceneLogic::on_debug_force_network_error_listener);
}

void LoadingSceneLogic::remove_listeners_network() {
    Ostrik::NetworkStateManager::OnConnectedEvent().unsubscribe(this, &LoadingSceneLogic::on_connected_listener);
    ScreenLoadingDLC::on_debug_force_network_error_event.unsubscribe(
        this, &LoadingSceneLogic::on_debug_force_network_error_listener);
}

void LoadingSceneLogic::add_listeners_popups() {
    remove_listeners_popups();
    PopupBase::on_popup_dismiss_event.subscribe(this, &LoadingSceneLogic::on_popup_dismiss_listener);
}

void LoadingSceneLogic::remove_listeners_popups() {
    PopupBase::on_popup_dismiss_event.unsubscribe(this, &LoadingSceneLogic::on_popup_dismiss_listener);
}

// Covers the boot and the later waits alike, whichever stage was reached. It can run before some
// groups were attached and runs again on destruction, so it relies on unsubscribing an absent
// listener having no effect.
void LoadingSceneLogic::remove_listeners() {
    Ostrik::StatusReport::unsubscribe({this, &LoadingSceneLogic::on_request_status_listener});
    remove_listeners_accounts();
    Ostrik::UserIDs::OnAdvertiserIDObtained().unsubscribe(
        {this, &LoadingSceneLogic::on_advertiser_id_obtained_listener});
    remove_listeners_dlc();
    Ostrik::RemoteConfigSetup::Instance().OnConfigLoaded.unsubscribe(
        this, &LoadingSceneLogic::on_remote_config_loaded_listener);
    remove_listeners_network();
    remove_listeners_popups();
}

}  // namespace Trel
