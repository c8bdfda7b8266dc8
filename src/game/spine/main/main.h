#pragma once

#include <optional>
#include <string>
#include <system_error>

#include "engine/core/data/bytes.h"
#include "engine/device/device.h"
#include "framework/foundation/logging/log_level.h"
#include "game/content/downloads/asset_bundle_handler.h"
#include "game/spine/main/main_state.h"
#include "game/spine/managers/manager_singleton.h"
#include "game/spine/worlds/world_type.h"

namespace Engine {
class Camera;
}
namespace Ostrik {
class LogMessage;
}

namespace Trel {

class AvatarManager;
class BusinessGlobalDefinitions;
class CurrencyManager;
class PopupBase;
class ScreenBase;
class TrelColors;
class TrelSettings;
class VideoController;

/// The root of the main scene. It counts the session, sets every manager up in the order on which they rely, shows
/// the first screen, and then ticks the game, saves it every 30 s of play, on pause and on quit.
class Main : public ManagerSingleton<Main>, public MainState, public IAssetBundleHandler {
public:
    static constexpr float SAVE_INTERVAL = 30.0f;
    static constexpr std::string_view SAVE_FILE_NAME = "VorskZuvoSave";
    static constexpr std::string_view LABEL_MAIN = "main";
    static constexpr std::string_view AD_PROFILE = "AdProfile";
    /// A resume after more real seconds than this since the counter was written is a new session.
    static constexpr double NEW_SESSION_SECONDS = 1800;
    static constexpr int GARBAGE_COLLECTION_REQUESTS = 10;

    static void describe(Engine::TypeInfo<Main>& type);

    static const Engine::Ref<Engine::Camera>& Camera() { return s_camera; }
    static const std::string& AdvertiserID() { return s_advertiser_id; }
    static bool IsCustomerSupportTool() { return Engine::Device::IsSupportTool(); }
    static Engine::Ref<Engine::SceneObject> TempObjContainer();
    static Engine::Ref<Trel::VideoController> VideoController();
    /// The store page of the game on this platform.
    static std::string AppURL();

    static void setup_world(WorldType world_type);
    static void reset_world(WorldType world_type);
    static void localize_managers();
    static void refresh_global_managers();

    /// The saved bytes, or nothing when saving is not possible now or the store wrote nothing.
    static std::optional<Engine::Bytes> save(bool force_save);
    static bool is_saving_available();

    static void quit(Engine::Action<> on_quit_cancel);
    static void quit();
    static void on_quit_cancelled();
    /// A quit with a cancel was asked for and has neither happened nor been called off.
    static bool IsQuitPending() { return s_is_quit_pending; }

    /// The player's words for why the last save could not be written. The player is told once each time saving starts
    /// to fail, and the auto-save goes on trying.
    static std::string SaveFailureText();
    /// Saves what was played; false when it could not be written.
    static bool save_before_quitting();
    /// Quits, leaving unsaved what could not be written.
    static void quit_unsaved();

    static void queue_garbage_collection();

    bool is_ready_to_download(std::string_view label) override { return label == LABEL_MAIN; }
    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;
    void on_start() override;
    void on_update() override;

private:
    // The set-up
    void setup_global_managers();
    Engine::Routine finalize_start_coroutine();
    void show_ui();
    /// Opens the first view: a lesson, the choice of avatar, the first pitch or the map.
    void show_game_ui();
    /// Once in a run whose save could not be read and was set aside, which is always a new player's. Whether it did.
    static bool tell_of_damaged_save();
    static void setup_ad_system();
    static Engine::Routine setup_network_plugins_coroutine();
    static void request_permissions();
    void add_core_listeners();

    // The loop
    static Engine::Routine save_coroutine();
    static std::optional<Engine::Bytes> write_save(bool force_save);
    /// After a cloud or snapshot load, and while a save is being written.
    static bool is_saving_blocked();
    /// A pause or quit saves even while a lesson has just appeared, which only holds back the saves of play: what
    /// happened since the last auto-save would be lost.
    static void save_on_leaving();
    static void collect_garbage();
    static void on_application_pause_listener(bool should_start_new_session);
    static void on_application_quit_save_listener();
    static void on_application_quit_listener();
    static void on_application_resume_listener(bool is_new_session);
    static void on_cloud_load_listener();
    static void on_snapshot_load_listener();
    static void on_popup_dismiss_listener(const Engine::Ref<PopupBase>& popup);
    static void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
    static void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen);
    static void on_localize_listener() { localize_managers(); }
    static void on_log_listener(Ostrik::LogLevel level, const Ostrik::LogMessage& message);
    static void on_advertiser_id_listener(std::string advertiser_id) { s_advertiser_id = std::move(advertiser_id); }
    static void wait_to_quit();
    /// Keeps the game open, and asks the player, while what was played cannot be saved.
    static bool may_quit_listener();
    static bool has_unsaved_progress();
    static void note_save_result(bool is_written);

    static inline Engine::Ref<Engine::Camera> s_camera;
    static inline std::string s_advertiser_id;
    static inline Slot s_coroutine_start, s_coroutine_network_plugins, s_coroutine_save;
    static inline float s_save_delay_local = SAVE_INTERVAL;
    static inline bool s_is_saving_locally = false;
    static inline bool s_has_cloud_loaded = false;
    static inline bool s_has_snapshot_loaded = false;
    static inline bool s_has_told_of_damaged_save = false;
    static inline int s_collect_garbage_requests = 0;
    static inline Engine::Action<> s_on_quit_cancelled;
    static inline bool s_is_quit_pending = false;
    static inline bool s_may_quit_unsaved = false;
    static inline bool s_is_saving_to_quit = false;
    static inline bool s_has_told_of_failed_save = false;
    static inline std::optional<std::error_code> s_save_error;
    static inline Slot s_wait_to_quit, s_wait_to_collect_garbage;

    Engine::Ref<AvatarManager> m_avatar_manager;
    Engine::Ref<BusinessGlobalDefinitions> m_business_global_definitions;
    Engine::Ref<CurrencyManager> m_currency_manager;
    Engine::Ref<TrelColors> m_trel_colors;
    Engine::Ref<TrelSettings> m_trel_settings;
    Engine::Ref<Engine::SceneObject> m_recycling_bin;
    Engine::Ref<Engine::SceneObject> m_temp_obj_container;
    Engine::Ref<Trel::VideoController> m_video_controller;
};

}  // namespace Trel
