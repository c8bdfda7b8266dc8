/*
 * Declares the component that drives the loading scene, with its boot steps, waiting routines and
 * listeners. Control enters through the lifecycle overrides: on_start begins
 * start_scene_coroutine, which ends by starting loading_scene_coroutine. Running routines are
 * remembered in slots that is_active compares and on_stop_all_coroutines empties. Static members
 * belong to the process and outlive the object, which lets LoadingSceneRedirect ask about an
 * earlier boot. Most listeners are bound to this object, so they have to be detached before it
 * goes.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/catalogue/async_handle.h"
#include "framework/foundation/logging/log_level.h"
#include "framework/foundation/runtime/async_behaviour.h"
#include "framework/services/server/qv_server_call.h"
#include "game/content/resources/resource_id.h"

namespace Engine {
struct LogEntry;
}
namespace Ostrik {
class LogMessage;
class QVAccount;
// An incomplete type is enough to declare a function that returns it; the full definition is
// needed where on_request_status_listener is defined or called.
struct StatusAnswer;
}  // namespace Ostrik

namespace Trel {

class PopupBase;
class ScreenBase;
class ScreenLanding;
class ScreenLoadingDLC;
class StringSettings;
class UIBase;

/// The root of the loading scene. It brings the framework and the game's stores up in a fixed order, waits for the
/// network, the account, the configuration, consent and the blocking content, and then loads the main scene.
class LoadingSceneLogic : public Ostrik::AsyncBehaviour {
public:
    using Slot = Engine::RoutineHandle;
    using Node = Engine::Ref<Engine::SceneObject>;

    // LoadingSceneRedirect builds the scene's path from folder, name and extension, in that order.
    static constexpr std::string_view LOADING_SCENE_NAME = "Loading";
    static constexpr std::string_view MAIN_SCENE_NAME = "Main";
    /// Scenes lie at the root of the views.
    static constexpr std::string_view SCENE_FOLDER = "";
    // The dot belongs here because the parts are joined without a separator.
    static constexpr std::string_view SCENE_EXTENSION = ".prefab";
    static constexpr float ACCOUNTS_MANAGER_TIMEOUT = 15.0f;
    // The lowest save revision that validate_save accepts outside the editor. Raising it turns
    // away saves that were valid before.
    static constexpr int MIN_SUPPORTED_REVISION = 97483;
    // Six delays that add up to 21. An index into them has to stay below 6.
    static constexpr std::array MANIFEST_FAILURE_RETRY_DELAYS{1.0f, 1.0f, 1.0f, 3.0f, 5.0f, 10.0f};
    static constexpr std::string_view SYSTEM_ID = "LoadingSceneLogic";
    /// The app-health action that spans the loading routine.
    static constexpr std::string_view LOADING_ROUTINE_ACTION = "loading_scene_coroutine";

    static void describe(Engine::TypeInfo<LoadingSceneLogic>& type);

    /// The boot has run in this process.
    static bool LoadingSceneShown() { return s_loading_scene_shown; }
    /// As the consent check reported it.
    static const std::optional<std::string>& CountryCode() { return s_country_code; }
    static float RemoteConfigTimeStart() { return s_remote_config_time_start; }

    /// Accepts a save written by a supported release, and any in the development editor.
    static bool validate_save();

    // Answers for the routines kept in this class's own slots before it asks the base.
    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;
    void on_start() override;
    void on_disable() override;
    void on_destroy() override;

private:
    // The boot
    Engine::Routine start_scene_coroutine();
    // Sets up logging, diagnostics, network state and the session, and attaches the network and
    // popup listeners.
    void init_ostrik();
    void add_listeners_dlc();
    void remove_listeners_dlc();
    void add_listeners_network();
    void remove_listeners_network();
    void add_listeners_popups();
    void remove_listeners_popups();
    void remove_listeners();
    // Static, so the subscription holds no pointer to this object and can outlive it.
    static void on_debug_log_listener(Ostrik::LogLevel level, const Ostrik::LogMessage& message);
    static void on_console_entry_listener(const Engine::LogEntry& entry);

    // The waits
    Engine::Routine loading_scene_coroutine();
    Engine::Routine permissions_coroutine();
    // The texts are taken by value because a coroutine copies its parameters into its frame.
    // References could dangle once it has been suspended and the caller's strings are gone.
    Engine::Routine show_message_popup_coroutine(std::string title, std::string message_00, std::string message_01);
    Engine::Routine advertiser_id_timeout_coroutine();
    Engine::Routine load_main_scene_coroutine();
    Engine::Routine download_blocking_label_coroutine();
    void init_accounts_manager();
    void add_listeners_accounts();
    void remove_listeners_accounts();
    void add_listeners_metrics();
    void remove_listeners_metrics();
    void init_remote_config();
    void get_advertiser_id();
    void init_metrics();
    void finalize();
    void set_debug_status(std::string_view status);
    void show_download_screen();

    // Listeners
    void on_advertiser_id_obtained_listener(std::string advertiser_id);
    void on_remote_config_loaded_listener();
    void on_metrics_configuration_listener();
    void on_ddna_session_configured_listener(bool is_cached);
    void on_ddna_session_configuration_failed_listener();
    static void on_metrics_config_loaded_listener();
    void on_login_complete_listener(const std::shared_ptr<Ostrik::QVAccount>& account);
    void on_login_failed_listener(Ostrik::QVServerCall::ErrorCode code, const std::string& message);
    void on_game_center_login_attempt_listener();
    void on_game_center_authentication_complete_listener();
    void on_game_center_authentication_timeout_listener();
    void on_gdpr_req_determined_listener(bool is_gdpr_required, std::string country_code);
    void on_gdpr_accept_listener();
    void on_gdpr_decline_listener();
    // An exception_ptr may be null, which means that it carries no exception.
    void on_catalogs_updated_listener(const std::exception_ptr& error);
    void on_connected_listener(bool is_connected);
    void on_popup_dismiss_listener(const Engine::Ref<PopupBase>& popup);
    void on_download_progress_changed_listener();
    void on_debug_force_bundle_error_listener();
    void on_debug_force_network_error_listener();
    void start_debug_error();
    void retry_catalog_update();
    // Registered with StatusReport as a pair of object and method; the same pair is needed to
    // unsubscribe it.
    Ostrik::StatusAnswer on_request_status_listener();

    void show_internet_required_popup();
    void dismiss_internet_required_popup();

    // Set by start_scene_coroutine. Being static, it keeps its value when the scene is loaded
    // again, which is what limits the boot to one run.
    static inline bool s_loading_scene_shown = false;
    // Empty until a country is known, so callers have to test it before reading.
    static inline std::optional<std::string> s_country_code;
    static inline float s_remote_config_time_start = 0;

    // The fields from here to m_bundle_ids are registered by name in describe, so renaming one
    // means changing its entry there as well. Those after them are run-time state.
    int m_advertiser_id_timeout = 2;
    Node m_attach_ui;
    Engine::Ref<StringSettings> m_string_settings;
    ResourceID m_resource_id_popup_generic_message;
    ResourceID m_resource_id_popup_internet_required;
    ResourceID m_resource_id_screen_landing;
    ResourceID m_resource_id_screen_loading_dlc;
    std::vector<std::string> m_bundle_ids;

    std::string m_advertiser_id;
    // A default handle is empty and marks an unused slot. A new slot that is_active should
    // recognise has to be added there and cleared in on_stop_all_coroutines.
    Slot m_coroutine_advertiser_id_timeout, m_coroutine_load_main_scene, m_coroutine_loading, m_coroutine_message_popup,
        m_coroutine_permissions, m_coroutine_download, m_wait_to_update_catalogs;
    bool m_debug_force_error = false;
    bool m_game_center_timed_out = false;
    bool m_is_ddna_config_loaded = false;
    bool m_is_account_login_complete = false;
    bool m_is_finalizing = false;
    bool m_is_remote_config_loaded = false;
    // Has three states: not yet determined, not required and required. Testing the optional itself
    // only tells whether an answer exists; the answer must be read from its value.
    std::optional<bool> m_is_gdpr_required;
    int m_manifest_failure_retry_count = 0;
    Engine::AsyncHandle<> m_catalog_update;
    Engine::Ref<PopupBase> m_popup_internet_required;
    Engine::Ref<ScreenLanding> m_screen_landing;
    Engine::Ref<ScreenLoadingDLC> m_screen_loading;
    /// Whether the player has answered at this showing of the landing screen.
    bool m_is_landing_answered = false;
};

}  // namespace Trel
