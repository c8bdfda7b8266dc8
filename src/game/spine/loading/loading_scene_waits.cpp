/*
 * Carries the game from the loading scene to the main scene: one long coroutine starts the
 * services in order and waits, frame by frame, on flags and coroutine handles that event listeners
 * and helper coroutines settle. The order matters: the advertiser id feeds the metrics, and the
 * remote configuration is awaited before the permission steps read a variable from it. Catalogue
 * updates with their retries, the connection popup and the consent screens run beside it. A
 * coroutine handle held in a member means work in progress, so each helper coroutine clears its
 * own when it ends.
 */
#include "engine/assets/catalogue/catalogue.h"
#include "engine/core/text/format.h"
#include "engine/device/device.h"
#include "engine/kit/localization.h"
#include "framework/analytics/app_health.h"
#include "framework/analytics/apps_flyer.h"
#include "framework/analytics/deltadna/deltadna_manager.h"
#include "framework/analytics/metrics.h"
#include "framework/analytics/qv_metrics_adapter.h"
#include "framework/config/ab/ab_test_manager.h"
#include "framework/config/ab/ab_test_status_report.h"
#include "framework/config/ab_variables.h"
#include "framework/config/layers/remote_config.h"
#include "framework/config/remote_config_setup.h"
#include "framework/diagnostics/debug_menu/debug_menu_display.h"
#include "framework/diagnostics/errors/error_display.h"
#include "framework/foundation/data/list_extensions.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/foundation/runtime/platforms.h"
#include "framework/services/accounts/accounts_manager.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/social/qv_game_center_manager.h"
#include "framework/services/social/social_adapter_base.h"
#include "framework/services/social/social_manager.h"
#include "game/analytics/qv_velmo.h"
#include "game/content/downloads/asset_bundle_manager_trel.h"
#include "game/content/resources/resource_manager.h"
#include "game/messaging/consent/ios_ad_tracking_manager.h"
#include "game/messaging/consent/terms_of_service_manager.h"
#include "game/spine/loading/loading_progress.h"
#include "game/spine/loading/loading_scene_logic.h"
#include "game/spine/main/main.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/popups/popup_generic_message.h"
#include "ui/core/views/activity_indicator.h"
#include "ui/loading/screen_loading_dlc.h"
#include "ui/messaging/screen_landing.h"

namespace Trel {
namespace {

using Engine::Wait;
using Ostrik::CoroutineHelper;
using Ostrik::DebugManager;
using Ostrik::NetworkStateManager;

// Both results are string literals, so the returned view stays valid for as long as a caller keeps
// it.
std::string_view boolean_text(bool value) {
    return value ? "True" : "False";
}

// Covers two ways of coming back empty-handed: a load that failed with an exception, and one that
// finished without a failure but has no result to show.
std::string failure_text(const Engine::AsyncHandle<>& handle) {
    return handle.Failure() ? Engine::ErrorDetails::of(handle.Failure()).message : std::string("it gave nothing");
}

// The retry count is the index into the delays, starting at 0 for the first failure. The
// catalogue, the landing screen and the blocking label download all share this table.
float retry_delay(int retry_count) {
    return Ostrik::ListExtensions::value_or_last(LoadingSceneLogic::MANIFEST_FAILURE_RETRY_DELAYS, retry_count);
}

}  // namespace

// Runs the waits strictly one after another. Most of them end through a member that a listener or
// a helper coroutine changes, so a new step needs something that is sure to settle its member, or
// a timeout.
Engine::Routine LoadingSceneLogic::loading_scene_coroutine() {
    Ostrik::AppHealth::Instance().start_action(std::string(LOADING_ROUTINE_ACTION));
    Ostrik::DebugMenuDisplay::Instance().initialize();
    const auto screen = ResourceManager::create_async<ScreenLoadingDLC>(m_resource_id_screen_loading_dlc, m_attach_ui);
    co_await screen;
    m_screen_loading = screen.Result();
    if (!m_screen_loading) {
        // A missing download screen does not stop the loading. The member stays empty, which is
        // why its uses elsewhere test it first, and why the catalogue listener has a second way of
        // fetching the content.
        DebugManager::log_error(SYSTEM_ID, fmt::format("Failed to load ScreenLoadingDLC!\n{}", failure_text(screen)));
    } else {
        show_download_screen();
    }

    // This wait has no timeout: nothing below it starts until the network manager has both started
    // and reported a connection.
    LoadingProgress::write("Waiting For Network Connection");
    set_debug_status("Waiting For Network Connection");
    while (!NetworkStateManager::HasStarted() || !NetworkStateManager::isConnected()) co_await Wait::frame();

    init_accounts_manager();
    // The timeout shrinks by the length of each frame, so at 0.02 seconds a frame one second of it
    // lasts about 50 frames. Running out is not an error; the loading goes on without the login
    // result.
    for (float timeout = ACCOUNTS_MANAGER_TIMEOUT; !m_is_account_login_complete && timeout > 0;
         timeout -= static_cast<float>(Engine::FrameTime::Delta()))
        co_await Wait::frame();
    // Looked at once, after the login wait, so the player is told of a timeout only when it was
    // recorded by then.
    if (m_game_center_timed_out) {
        using Engine::Localization;
        // The popup coroutine clears this handle on both of its ways out, shown or failed to load,
        // and that is what ends the wait below.
        CoroutineHelper::start_coroutine(
            this,
            show_message_popup_coroutine(Localization::Get("TITLE_ERROR"),
                                         Localization::Get("DESCRIPTION_GAME_CENTER_TIMEOUT_00"),
                                         Localization::Get("DESCRIPTION_GAME_CENTER_TIMEOUT_01")),
            m_coroutine_message_popup);
        while (m_coroutine_message_popup) co_await Wait::frame();
    }

    init_remote_config();
    // The handle of the timeout coroutine doubles as the waiting flag. It empties when the time
    // runs out or when the id arrives and its listener stops the coroutine.
    get_advertiser_id();
    LoadingProgress::write("Waiting For Advertiser ID");
    while (m_coroutine_advertiser_id_timeout) co_await Wait::frame();

    // Comes after the advertiser id wait because it hands m_advertiser_id to the metrics; after a
    // timeout it passes on whatever the member holds. The wait that follows ends on a failed
    // session configuration as well as on a good one.
    init_metrics();
    while (!m_is_ddna_config_loaded) co_await Wait::frame();

    // The listeners go on before the update starts, so that its result cannot come in unheard. The
    // update then runs alongside the waits for the configuration and for consent.
    add_listeners_dlc();
    m_catalog_update = AssetBundleManager::update_catalogs();
    set_debug_status("Waiting for Remote Config");
    while (!m_is_remote_config_loaded) co_await Wait::frame();

    // Subscribed before initialize, so an answer raised from inside that call is still received.
    QVVelmo::on_gdpr_req_determined_event.subscribe(this, &LoadingSceneLogic::on_gdpr_req_determined_listener);
    QVVelmo::initialize(5, Engine::Device::IsDebugBuild());
    // The wait below tests whether the optional holds an answer, not what the answer is: a false
    // stored in it ends the wait just as a true does.
    set_debug_status("Checking GDPR requirement");
    while (!m_is_gdpr_required) co_await Wait::frame();

    // Started without being awaited, so that the permission screens and the catalogue work
    // overlap. Its handle is checked in is_ready further down.
    CoroutineHelper::start_coroutine(this, permissions_coroutine(), m_coroutine_permissions);
    LoadingProgress::write("Waiting For DLC/Permissions");
    // The handle is read through the member in each frame, so when a retry puts a new update
    // there, the loop looks at the new one.
    set_debug_status("Waiting For DLC/Permissions");
    while (!m_catalog_update.IsDone()) co_await Wait::frame();

    // All four must hold in the same frame: the bundle manager is idle, the download screen is
    // absent or idle, the permissions coroutine has ended, and no blocking content is left to
    // fetch.
    const auto is_ready = [this] {
        return !AssetBundleManager::IsBusy() && (!m_screen_loading || !m_screen_loading->IsBusy()) &&
               !m_coroutine_permissions && !AssetBundleManagerTrel::is_dlc_blocked();
    };
    while (!is_ready()) co_await Wait::frame();
    ActivityIndicator::start();
    co_await Wait::seconds(0.1);

    finalize();
    m_coroutine_loading = {};
    Ostrik::AppHealth::Instance().end_action(std::string(LOADING_ROUTINE_ACTION));
}

// Does nothing without a screen, so callers need not check for one. It is used for the first
// showing and again after the landing screen has covered or failed to cover it.
void LoadingSceneLogic::show_download_screen() {
    if (m_screen_loading) m_screen_loading->show({AssetBundleManagerTrel::GameBlockingLabel()});
}

// Leaves a breadcrumb with the health tracker, so a stalled loading can be placed by the last step
// it reached.
void LoadingSceneLogic::set_debug_status(std::string_view status) {
    Ostrik::AppHealth::Instance().breadcrumb(std::string(status));
}

// The account

void LoadingSceneLogic::init_accounts_manager() {
    LoadingProgress::write("Initializing Accounts Manager");
    set_debug_status("Initializing AccountsManager");
    add_listeners_accounts();
    // The two steps have separate handlers, so an exception from the accounts manager is logged
    // and the social logins are still attempted.
    try {
        Ostrik::AccountsManager::Instance().initialize();
    } catch (...) {
        Ostrik::ErrorDisplay::Instance().log_exception(std::current_exception());
    }
    try {
        Ostrik::SocialManager::Instance().login_all();
    } catch (...) {
        Ostrik::ErrorDisplay::Instance().log_exception(std::current_exception());
        // When the logins cannot even be started, no listener may ever report, so the flag is set
        // here to spare the player the full login timeout.
        m_is_account_login_complete = true;
    }
}

void LoadingSceneLogic::add_listeners_accounts() {
    using Ostrik::AccountsManager;
    using Ostrik::QVGameCenterManager;
    // Removing first makes the method repeatable: a second call leaves one subscription for each
    // listener rather than two.
    remove_listeners_accounts();
    AccountsManager::on_login_complete_event.subscribe(this, &LoadingSceneLogic::on_login_complete_listener);
    AccountsManager::on_login_failed_event.subscribe(this, &LoadingSceneLogic::on_login_failed_listener);
    QVGameCenterManager::on_login_attempt_event.subscribe(this,
                                                          &LoadingSceneLogic::on_game_center_login_attempt_listener);
    QVGameCenterManager::on_login_authentication_complete_event.subscribe(
        this, &LoadingSceneLogic::on_game_center_authentication_complete_listener);
    QVGameCenterManager::on_login_authentication_timeout_event.subscribe(
        this, &LoadingSceneLogic::on_game_center_authentication_timeout_listener);
}

// Must mirror add_listeners_accounts entry for entry. Both login outcomes call it, so a Game
// Center timeout that is raised after either of them no longer sets m_game_center_timed_out.
void LoadingSceneLogic::remove_listeners_accounts() {
    using Ostrik::AccountsManager;
    using Ostrik::QVGameCenterManager;
    AccountsManager::on_login_complete_event.unsubscribe(this, &LoadingSceneLogic::on_login_complete_listener);
    AccountsManager::on_login_failed_event.unsubscribe(this, &LoadingSceneLogic::on_login_failed_listener);
    QVGameCenterManager::on_login_attempt_event.unsubscribe(this,
                                                            &LoadingSceneLogic::on_game_center_login_attempt_listener);
    QVGameCenterManager::on_login_authentication_complete_event.unsubscribe(
        this, &LoadingSceneLogic::on_game_center_authentication_complete_listener);
    QVGameCenterManager::on_login_authentication_timeout_event.unsubscribe(
        this, &LoadingSceneLogic::on_game_center_authentication_timeout_listener);
}

void LoadingSceneLogic::on_login_complete_listener(const std::shared_ptr<Ostrik::QVAccount>& /*account*/) {
    remove_listeners_accounts();
    // The flag means that the login attempt is over, not that it succeeded; a failed login sets it
    // in the same way.
    m_is_account_login_complete = true;
}

void LoadingSceneLogic::on_login_failed_listener(Ostrik::QVServerCall::ErrorCode /*code*/,
                                                 const std::string& /*message*/) {
    remove_listeners_accounts();
    m_is_account_login_complete = true;
}

void LoadingSceneLogic::on_game_center_login_attempt_listener() {
    set_debug_status("GameCenter Authenticating");
}

void LoadingSceneLogic::on_game_center_authentication_complete_listener() {
    set_debug_status("GameCenter Authenticated");
}

void LoadingSceneLogic::on_game_center_authentication_timeout_listener() {
    set_debug_status("GameCenter Timed Out");
    // Only recorded here. It does not end the login wait, which still needs a login result or its
    // own timeout; the popup follows after that.
    m_game_center_timed_out = true;
}

// Remote configuration

void LoadingSceneLogic::init_remote_config() {
    if (Ostrik::ABTestManager::Instance().IsInitialized()) return;
    LoadingProgress::write("Initializing Remote Config");
    set_debug_status("Initializing Remote Config");
    auto& setup = Ostrik::RemoteConfigSetup::Instance();
    // Dropped and added again so that one subscription remains, and placed ahead of init and
    // reload_assets so that a load they complete at once is still noticed.
    setup.OnConfigLoaded.unsubscribe(this, &LoadingSceneLogic::on_remote_config_loaded_listener);
    setup.OnConfigLoaded.subscribe(this, &LoadingSceneLogic::on_remote_config_loaded_listener);
    // Real seconds are taken before any of the configuration work begins, so a duration measured
    // from this value includes the setup itself.
    s_remote_config_time_start = static_cast<float>(Engine::Clock::RealSeconds());
    Ostrik::ABTestManager::Instance().initialize(Ostrik::RemoteConfig::Instance(),
                                                 Ostrik::UserIDs::get_user_id(Ostrik::UserIDType::PlayerID));
    Ostrik::ABTestStatusReport::initialize();
    setup.init();
    setup.reload_assets();
    Ostrik::ABVariables::initialize();
}

// Works once: it takes itself off the event, so later reloads of the configuration no longer reach
// it, while the static metrics listener stays on.
void LoadingSceneLogic::on_remote_config_loaded_listener() {
    Ostrik::RemoteConfigSetup::Instance().OnConfigLoaded.unsubscribe(
        this, &LoadingSceneLogic::on_remote_config_loaded_listener);
    LoadingProgress::write("Remote Config Download Complete");
    m_is_remote_config_loaded = true;
}

// The advertiser id

void LoadingSceneLogic::get_advertiser_id() {
    // The timer starts before the subscription. An id that arrives at once then finds a coroutine
    // to stop, and if subscribing throws, the timeout still releases the loading routine.
    CoroutineHelper::start_coroutine(this, advertiser_id_timeout_coroutine(), m_coroutine_advertiser_id_timeout);
    try {
        Ostrik::UserIDs::OnAdvertiserIDObtained().subscribe(
            {this, &LoadingSceneLogic::on_advertiser_id_obtained_listener});
    } catch (...) {
        Ostrik::ErrorDisplay::Instance().log_exception(std::current_exception());
    }
}

Engine::Routine LoadingSceneLogic::advertiser_id_timeout_coroutine() {
    LoadingProgress::write("Advertiser ID Timeout Coroutine");
    co_await Wait::seconds(m_advertiser_id_timeout);
    // Emptying the handle is the signal the loading routine polls for. The listener stays
    // subscribed, so an id that comes later is still stored.
    m_coroutine_advertiser_id_timeout = {};
}

void LoadingSceneLogic::on_advertiser_id_obtained_listener(std::string advertiser_id) {
    Ostrik::UserIDs::OnAdvertiserIDObtained().unsubscribe(
        {this, &LoadingSceneLogic::on_advertiser_id_obtained_listener});
    LoadingProgress::write("Advertiser ID Obtained");
    // Ends the wait early, with no need to sit out the rest of the timeout. The id is stored in
    // the same call, so the loading routine finds it in place when it next runs.
    stop_coroutine(m_coroutine_advertiser_id_timeout);
    m_advertiser_id = std::move(advertiser_id);
}

// Analytics

void LoadingSceneLogic::init_metrics() {
    LoadingProgress::write("Initializing Metrics");
    set_debug_status("Initializing Metrics");
    // Comes before DeltaDNA is initialized, since its session events are what set
    // m_is_ddna_config_loaded.
    add_listeners_metrics();
    try {
        Ostrik::DeltaDNAManager::Instance().initialize();
        // The comparison is true only while the session number is 0, which tells the metrics
        // whether this is the first session.
        Ostrik::Metrics::initialize(m_advertiser_id, Main::Session() == 0, Engine::Device::IsDebugBuild());
        Ostrik::AppsFlyer::set_user_id(Ostrik::UserIDs::get_user_id(Ostrik::UserIDType::PlayerID));
    } catch (...) {
        Ostrik::ErrorDisplay::Instance().log_exception(std::current_exception());
    }
}

void LoadingSceneLogic::add_listeners_metrics() {
    remove_listeners_metrics();
    Ostrik::DeltaDNAManager::OnSessionConfiguredEvent().subscribe(
        this, &LoadingSceneLogic::on_ddna_session_configured_listener);
    Ostrik::DeltaDNAManager::OnSessionConfigurationFailedEvent().subscribe(
        this, &LoadingSceneLogic::on_ddna_session_configuration_failed_listener);
    // For the life of the process: every load of the configuration retunes the studio's adapter.
    auto& loaded = Ostrik::RemoteConfigSetup::Instance().OnConfigLoaded;
    // This listener is static and subscribed without an object, so it does not depend on the
    // scene's component staying alive. Unsubscribing first keeps a single entry however often the
    // method runs.
    loaded.unsubscribe(&LoadingSceneLogic::on_metrics_config_loaded_listener);
    loaded.subscribe(&LoadingSceneLogic::on_metrics_config_loaded_listener);
}

// Takes off the two session listeners and deliberately nothing else: the configuration listener
// has to outlast this scene.
void LoadingSceneLogic::remove_listeners_metrics() {
    Ostrik::DeltaDNAManager::OnSessionConfiguredEvent().unsubscribe(
        this, &LoadingSceneLogic::on_ddna_session_configured_listener);
    Ostrik::DeltaDNAManager::OnSessionConfigurationFailedEvent().unsubscribe(
        this, &LoadingSceneLogic::on_ddna_session_configuration_failed_listener);
}

// Whether the configuration came from the cache makes no difference to the wait.
void LoadingSceneLogic::on_ddna_session_configured_listener(bool /*is_cached*/) {
    on_metrics_configuration_listener();
}

// A failed configuration releases the loading just as a good one does, so analytics trouble does
// not keep the player out.
void LoadingSceneLogic::on_ddna_session_configuration_failed_listener() {
    on_metrics_configuration_listener();
}

void LoadingSceneLogic::on_metrics_configuration_listener() {
    // Success and failure are both unsubscribed by whichever arrives first, so the session is
    // settled once.
    remove_listeners_metrics();
    m_is_ddna_config_loaded = true;
}

void LoadingSceneLogic::on_metrics_config_loaded_listener() {
    using Ostrik::ABVariables;
    // The values are read anew at every load of the configuration, so the adapter follows a reload
    // and does not keep the numbers of the first one.
    Ostrik::QVMetricsAdapter::set_configuration(
        ABVariables::QV_METRICS_SYSTEM_ACTIVE->Value(), ABVariables::QV_METRICS_MAX_FILE_SIZE_BYTES->Value(),
        ABVariables::QV_METRICS_MAX_FILE_COUNT->Value(), ABVariables::QV_METRICS_DATA_FLUSH_SECONDS->Value());
}

// Consent

void LoadingSceneLogic::on_gdpr_req_determined_listener(bool is_gdpr_required, std::string country_code) {
    QVVelmo::on_gdpr_req_determined_event.unsubscribe(this, &LoadingSceneLogic::on_gdpr_req_determined_listener);
    // Storing either value fills the optional and releases the loading routine.
    m_is_gdpr_required = is_gdpr_required;
    s_country_code = std::move(country_code);
    TermsOfServiceManager::initialize(true);
    // Where consent is not required, the answer on record is passed on straight away. Where it is
    // required, the permission comes from the landing screen's accept and decline listeners
    // instead.
    if (!is_gdpr_required) TermsOfServiceManager::on_local_gdpr_permission(QVVelmo::HasConsented());
}

// Accept and decline differ only in the value they pass. It goes both to the terms of service, for
// the game's own use, and to QVVelmo, which keeps the result.
void LoadingSceneLogic::on_gdpr_accept_listener() {
    m_is_landing_answered = true;
    TermsOfServiceManager::on_local_gdpr_permission(true);
    QVVelmo::track_consent_result(true);
}

void LoadingSceneLogic::on_gdpr_decline_listener() {
    m_is_landing_answered = true;
    TermsOfServiceManager::on_local_gdpr_permission(false);
    QVVelmo::track_consent_result(false);
}

// Shows the landing screen and then the iOS tracking request, one after the other so that they
// cannot overlap. Clearing its handle at the end is what lets the loading routine go on.
Engine::Routine LoadingSceneLogic::permissions_coroutine() {
    IOSAdTrackingManager::setup();
    // A player who has seen the screen before gets it again if consent is still needed: shown true
    // and needed true opens it, shown true and needed false skips it.
    if (!ScreenLanding::HasBeenShown() || QVVelmo::NeedsConsent()) {
        LoadingProgress::write("Showing ScreenLanding");
        if (m_screen_loading) m_screen_loading->dismiss(UISource::Invalid);
        // Subscribed before the screen exists, so a quick answer cannot slip past; both are taken
        // off again once the screen has closed.
        ScreenLanding::on_gdpr_accept_event.subscribe(this, &LoadingSceneLogic::on_gdpr_accept_listener);
        ScreenLanding::on_gdpr_decline_event.subscribe(this, &LoadingSceneLogic::on_gdpr_decline_listener);

        // A landing screen that cannot be made is tried again: the game may not go on without the notice.
        for (int attempt = 0; !m_screen_landing; ++attempt) {
            const auto landing =
                ResourceManager::create_async<ScreenLanding>(m_resource_id_screen_landing, m_attach_ui);
            co_await landing;
            m_screen_landing = landing.Result();
            if (m_screen_landing) break;
            DebugManager::log_error(SYSTEM_ID, "m_screen_landing is null!");
            if (m_screen_loading) {
                // The download screen was dismissed above, so it is given the error and shown
                // again to give the player something to look at during the delay.
                m_screen_loading->show_dlc_error(failure_text(landing));
                show_download_screen();
            }
            // The first failure waits for the entry at index 0, the second for index 1, and so on.
            co_await Wait::seconds(retry_delay(attempt));
        }
        m_screen_landing->show({s_country_code.value_or("")});
        // Gives the screen a frame to come up. If IsUp were still false at the first check, the
        // loop below would end before the player had answered.
        co_await Wait::frame();

        // HasBeenShown stays true once set, so it is this showing's close that ends the wait.
        while (m_screen_landing && m_screen_landing->IsUp()) co_await Wait::frame();
        ScreenLanding::on_gdpr_accept_event.unsubscribe(this, &LoadingSceneLogic::on_gdpr_accept_listener);
        ScreenLanding::on_gdpr_decline_event.unsubscribe(this, &LoadingSceneLogic::on_gdpr_decline_listener);
        show_download_screen();
    }

    // The checks run from left to right, so the configured value is read only on iOS and only
    // while the request has not been shown. The loading routine has awaited the remote
    // configuration before starting this coroutine.
    if (Ostrik::Platforms::IsiOS() && !IOSAdTrackingManager::HasRequestBeenShown() &&
        Ostrik::ABVariables::ATT_DIALOG_ENABLED->Value()) {
        LoadingProgress::write("Requesting iOS Ad Tracking Permissions");
        // Shared with the callback by pointer rather than by reference, so a late call still
        // writes to live memory if the coroutine has been stopped.
        auto is_finished = std::make_shared<bool>(false);
        // Kept in a variable because the same action is needed again to unsubscribe. Neither
        // argument is used: a refusal ends the wait as well as a grant.
        const Engine::Action<bool, std::string> on_finished = [is_finished](bool, const std::string&) {
            *is_finished = true;
        };
        IOSAdTrackingManager::on_show_finished_event.subscribe(on_finished);
        IOSAdTrackingManager::request_permission();
        while (!*is_finished) co_await Wait::frame();
        IOSAdTrackingManager::on_show_finished_event.unsubscribe(on_finished);
    }
    m_coroutine_permissions = {};
}

// Popups

Engine::Routine LoadingSceneLogic::show_message_popup_coroutine(std::string title, std::string message_00,
                                                                std::string message_01) {
    const auto handle =
        ResourceManager::create_async<PopupGenericMessage>(m_resource_id_popup_generic_message, m_attach_ui);
    co_await handle;
    const Engine::Ref<PopupGenericMessage> popup = handle.Result();
    if (!popup) {
        DebugManager::log_error(SYSTEM_ID,
                                fmt::format("Failed to load PopupGenericMessage!\n{}", failure_text(handle)));
        // The caller waits for this handle to empty, so leaving early without clearing it would
        // hold the loading for good.
        m_coroutine_message_popup = {};
        co_return;
    }
    popup->show({title, message_00, message_01});
    while (popup && popup->IsActiveAndEnabled()) co_await Wait::frame();
    // The popup may have been destroyed while it was up, hence the second check. The catalogue
    // gets the first chance to release the instance; if it reports that it did not, the object is
    // destroyed directly.
    if (popup && !Engine::Catalogue::release_instance(&popup->Owner())) popup->Owner().destroy();
    m_coroutine_message_popup = {};
}

void LoadingSceneLogic::on_connected_listener(bool is_connected) {
    is_connected ? dismiss_internet_required_popup() : show_internet_required_popup();
}

void LoadingSceneLogic::show_internet_required_popup() {
    // A popup that is already there is shown again instead of loading another.
    if (m_popup_internet_required) return m_popup_internet_required->show({});
    const auto popup = ResourceManager::create_async<PopupBase>(m_resource_id_popup_internet_required, m_attach_ui);
    // The load may outlast this component, so the callback holds a reference that it can test and
    // touches no member before it has.
    popup.when_done([this, self = Engine::Ref<LoadingSceneLogic>(this)](const Engine::LoadHandle<PopupBase>& done) {
        if (!self) return;
        if (!done.Result()) return DebugManager::log_error(SYSTEM_ID, "m_popup_internet_required is null!");
        // Two requests made before the first load finishes produce two popups. The first to arrive
        // is kept and the later one is destroyed.
        if (m_popup_internet_required) return done.Result()->Owner().destroy();
        m_popup_internet_required = done.Result();
        // The connection may have come back while it was being made.
        if (NetworkStateManager::isConnected() && !m_debug_force_error) return dismiss_internet_required_popup();
        m_popup_internet_required->show({});
    });
}

void LoadingSceneLogic::dismiss_internet_required_popup() {
    if (!m_popup_internet_required) return;
    // The member is emptied before the popup is dismissed. If the dismissal comes back through
    // on_popup_dismiss_listener, the popup no longer matches the member and is not destroyed
    // twice.
    const auto popup = std::exchange(m_popup_internet_required, nullptr);
    if (!popup->IsDismissInProgress()) popup->dismiss(UISource::Invalid);
    popup->Owner().destroy();
    // The rest runs after a forced error: it puts back the listeners that start_debug_error
    // removed and, if the catalogue is up to date, restarts the download.
    if (!m_debug_force_error) return;
    add_listeners_dlc();
    add_listeners_network();
    if (m_screen_loading) m_screen_loading->refresh_debug_buttons();
    if (AssetBundleManager::HasCatalogBeenUpdated() && m_screen_loading)
        m_screen_loading->start_dlc_coroutine(AssetBundleManagerTrel::GameBlockingLabel(), false, this);
}

void LoadingSceneLogic::on_popup_dismiss_listener(const Engine::Ref<PopupBase>& popup) {
    // Other popups raise this event too, so only the connection popup is acted on.
    if (popup && popup == m_popup_internet_required) dismiss_internet_required_popup();
}

void LoadingSceneLogic::on_download_progress_changed_listener() {
    // Progress shows that data is arriving, so the popup goes without waiting for the network
    // manager to report.
    dismiss_internet_required_popup();
}

// The catalogue

void LoadingSceneLogic::on_catalogs_updated_listener(const std::exception_ptr& error) {
    LoadingProgress::write(fmt::format("DLC Catalog Download Result: {}", boolean_text(!error)));
    if (!error) {
        // With no download screen to run the download, this component fetches the blocking label
        // itself.
        if (!m_screen_loading) {
            CoroutineHelper::start_coroutine(this, download_blocking_label_coroutine(), m_coroutine_download);
            return;
        }
        m_screen_loading->start_dlc_coroutine(AssetBundleManagerTrel::GameBlockingLabel(), false, this);
        m_screen_loading->dismiss_dlc_error();
        m_screen_loading->refresh_manifest_version();
        return;
    }
    // An inactive component schedules no further attempt.
    if (!IsActiveAndEnabled()) return;
    if (m_screen_loading) {
        m_screen_loading->show_dlc_error(Engine::Localization::Get("DESCRIPTION_DLC_MANIFEST_DOWNLOAD_ERROR"), error);
    }
    // The delay is chosen before the count goes up, so the first failure uses index 0 and the
    // second index 1.
    CoroutineHelper::wait_to_call(this, {this, &LoadingSceneLogic::retry_catalog_update}, m_wait_to_update_catalogs,
                                  retry_delay(m_manifest_failure_retry_count));
    ++m_manifest_failure_retry_count;
}

void LoadingSceneLogic::retry_catalog_update() {
    m_wait_to_update_catalogs = {};
    // Replaces the handle that the loading routine is polling. Another failure comes back through
    // on_catalogs_updated_listener with the raised count.
    m_catalog_update = AssetBundleManager::update_catalogs();
}

/// Without the download screen nobody else would fetch the blocking label.
Engine::Routine LoadingSceneLogic::download_blocking_label_coroutine() {
    // Success is judged by whether the label still blocks the game, not by the result of the
    // download, so a download that ends without clearing the block is tried again after its delay.
    for (int failures = 0; AssetBundleManagerTrel::is_dlc_blocked(); ++failures) {
        const auto download = AssetBundleManager::download_asset_bundles(AssetBundleManagerTrel::GameBlockingLabel());
        co_await download;
        if (!AssetBundleManagerTrel::is_dlc_blocked()) break;
        co_await Wait::seconds(retry_delay(failures));
    }
    m_coroutine_download = {};
}

// Debug errors

void LoadingSceneLogic::start_debug_error() {
    // The flag keeps finalize from leaving the scene and keeps the connection popup up although
    // the network is there. The listeners come off so that real events do not disturb the forced
    // error.
    m_debug_force_error = true;
    if (m_screen_loading) m_screen_loading->stop_dlc_coroutine();
    remove_listeners_dlc();
    remove_listeners_network();
}

void LoadingSceneLogic::on_debug_force_bundle_error_listener() {
    start_debug_error();
    if (m_screen_loading) m_screen_loading->show_dlc_error(m_bundle_ids, "DEBUG BUNDLE ERROR", "DEBUG ERROR MESSAGE");
}

void LoadingSceneLogic::on_debug_force_network_error_listener() {
    start_debug_error();
    show_internet_required_popup();
}

// The hand-over

void LoadingSceneLogic::finalize() {
    LoadingProgress::write("Finalizing");
    // The first call wins; a repeated one would otherwise stop the scene load that is already
    // running.
    if (m_is_finalizing || m_debug_force_error) return;
    m_is_finalizing = true;
    // Has to come before the next line, or it would stop the coroutine that loads the main scene.
    stop_all_coroutines();
    CoroutineHelper::start_coroutine(this, load_main_scene_coroutine(), m_coroutine_load_main_scene);
}

Engine::Routine LoadingSceneLogic::load_main_scene_coroutine() {
    LoadingProgress::write("Loading Main Scene");
    set_debug_status("Loading Main Scene");
    // Saved before the scene load begins, while this scene and its state are still in place.
    Main::save(false);
    const std::string address = fmt::format("{}{}{}", SCENE_FOLDER, MAIN_SCENE_NAME, SCENE_EXTENSION);
    const auto load = Engine::Catalogue::load_scene(address);
    co_await load;
    if (load.Failure()) {
        DebugManager::log_error(SYSTEM_ID, fmt::format("Failed to load the scene {}: {}", address, failure_text(load)));
    }
    m_coroutine_load_main_scene = {};
}

Ostrik::StatusAnswer LoadingSceneLogic::on_request_status_listener() {
    std::string text = "\tLoading Scene Status:\n";
    const auto line = [&text](std::string_view label, std::string_view value) {
        text += fmt::format("\t\t{}: {}\n", label, value);
    };
    line("Account Login Complete", boolean_text(m_is_account_login_complete));
    // The state of each social adapter is added only while the login is pending, when it helps to
    // show which one is holding things up.
    if (!m_is_account_login_complete) {
        for (const auto& adapter : Ostrik::SocialAdapterConfig::Adapters()) {
            if (!adapter) continue;
            const std::string id = adapter->AdapterID();
            text += fmt::format("\t\t\t{} Is Logged In: {}\n", id, boolean_text(adapter->IsLoggedIn()));
            text += fmt::format("\t\t\t{} Is Logging In: {}\n", id, boolean_text(adapter->IsAttemptingLogin()));
            text += fmt::format("\t\t\t{} Is Renewing Session: {}\n", id, boolean_text(adapter->IsRenewingSession()));
        }
    }
    line("AssetBundleManager Busy", boolean_text(AssetBundleManager::IsBusy()));
    line("DDNA Config Loaded", boolean_text(m_is_ddna_config_loaded));
    line("Debug Force Error", boolean_text(m_debug_force_error));
    line("Finalizing", boolean_text(m_is_finalizing));
    // A dash stands for no answer yet, which is different from an answer of False.
    line("GDPR Required", m_is_gdpr_required ? boolean_text(*m_is_gdpr_required) : "-");
    line("Manifest Failure Retry Count", std::to_string(m_manifest_failure_retry_count));
    line("NetworkdStateManager Started", boolean_text(NetworkStateManager::HasStarted()));
    line("NetworkdStateManager Connected", boolean_text(NetworkStateManager::isConnected()));
    line("Remote Config Loaded", boolean_text(m_is_remote_config_loaded));
    line("ScreenLoadingDLC Busy", boolean_text(m_screen_loading && m_screen_loading->IsBusy()));
    // Derived from the coroutine handles, here and for the permissions, so the report shows the
    // same state the loading routine waits on.
    line("Waiting For Advertiser ID", boolean_text(static_cast<bool>(m_coroutine_advertiser_id_timeout)));
    line("Waiting For DLC", boolean_text(AssetBundleManagerTrel::is_dlc_blocked()));
    line("Waiting For Permissions", boolean_text(static_cast<bool>(m_coroutine_permissions)));
    return {"GameData", "LoadingScene", text, {}};
}

}  // namespace Trel
