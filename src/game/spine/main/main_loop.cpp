/*
 * Keeps the player's progress on disk while the game runs and settles how it pauses, resumes and
 * quits. The auto-save and outside callers go through save, which a lesson that has just appeared
 * can refuse, while leaving goes through save_on_leaving, which ignores lessons. Both end in
 * write_save, whose outcome note_save_result turns into a stored error and a modified mark on the
 * store. may_quit_listener later reads that mark, through has_unsaved_progress, to decide whether
 * a quit may go on.
 */
#include "engine/core/console.h"
#include "engine/core/time/clock.h"
#include "engine/device/settings.h"
#include "engine/kit/localization.h"
#include "engine/loop/application.h"
#include "framework/analytics/app_health.h"
#include "framework/foundation/logging/log_message.h"
#include "framework/foundation/runtime/platforms.h"
#include "framework/services/accounts/accounts_manager.h"
#include "framework/services/app/app_info.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/session/session_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/cloud/cloud_save_handler.h"
#include "game/spine/main/game_managers.h"
#include "game/spine/main/main.h"
#include "game/spine/saving/save_state_exporter.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_base.h"
#include "ui/messaging/popup_quit_unsaved.h"

namespace Trel {

using Engine::Wait;

std::optional<Engine::Bytes> Main::save(bool force_save) {
    if (!is_saving_available()) return std::nullopt;
    return write_save(force_save);
}

std::optional<Engine::Bytes> Main::write_save(bool force_save) {
    // Raised before the event below, so that a listener that asks for a save is refused by
    // is_saving_blocked instead of starting a second write inside this one.
    s_is_saving_locally = true;
    // A listener or a step that throws must not leave every later save of the run refused.
    struct SavingFlag {
        ~SavingFlag() { s_is_saving_locally = false; }
    } const saving_flag;

    // The event, the version stamps and the time all come before save_game_state, so that what
    // they put into the store goes out with this save and not the next.
    on_before_save_event.raise();
    set_save_system_data_app_version(Ostrik::AppInfo::Version());
    set_save_system_data_app_revision(Ostrik::AppInfo::ReleaseNumber());
    TimeManager::save();
    // An empty result counts as a failure only if something was due: an unforced save of an
    // unchanged store rightly gives no bytes. The mark is read after the listeners, which may have
    // changed data.
    const bool is_due = force_save || SaveSystem::IsDataModified();
    auto bytes = SaveSystem::save_game_state(SAVE_FILE_NAME, force_save);
    // After a load that failed nothing is written, on purpose; the player has been told of that.
    if (is_due && SaveSystem::IsLoadSuccessful()) note_save_result(bytes.has_value());
    if (bytes && Ostrik::AccountsManager::Instance().IsLoggedIn() && Ostrik::NetworkStateManager::isConnected())
        CloudSaveHandlerTrel::Instance().post(bytes, false);
    // Also restarted after a failed write, so a full disk is tried again after another 30 s of
    // play and not on every frame.
    s_save_delay_local = SAVE_INTERVAL;
    return bytes;
}

void Main::note_save_result(bool is_written) {
    if (is_written) {
        // The optional itself marks the failure, even if the code inside it is zero. The exchange
        // clears it, so the recovery is logged once and not at every good save.
        if (std::exchange(s_save_error, std::nullopt)) Engine::Console::log("Main: the game is saved again");
        s_has_told_of_failed_save = false;
        return;
    }
    // What the file lacks is still to be saved, also after a forced save of an unchanged store.
    SaveSystem::set_is_data_modified(true);
    // Kept before the return below, because SaveFailureText needs the reason even when no popup is
    // shown here.
    s_save_error = SaveStateExporter::LastWriteError();
    // Returning while popups are unavailable leaves s_has_told_of_failed_save false, so the next
    // failed save tries again to tell the player. During a save for quitting, PopupQuitUnsaved
    // does the telling.
    if (s_has_told_of_failed_save || s_is_saving_to_quit || !PopupManager::Data() ||
        !PopupManager::IsPopupGenericAvailable())
        return;
    s_has_told_of_failed_save = true;
    PopupManager::show_generic_message_popup(Engine::Localization::Get("TITLE_POPUP_SAVE_FAILED"), SaveFailureText(),
                                             Engine::Localization::Get("DESCRIPTION_POPUP_SAVE_FAILED_RETRY"));
}

std::string Main::SaveFailureText() {
    const std::error_code error = s_save_error.value_or(std::error_code());
    // std::errc has no name for an exceeded disk quota, so EDQUOT is compared by its number.
    if (error == std::errc::no_space_on_device || error.value() == EDQUOT)
        return Engine::Localization::Get("DESCRIPTION_POPUP_SAVE_FAILED_SPACE");
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
        error == std::errc::read_only_file_system)
        return Engine::Localization::Get("DESCRIPTION_POPUP_SAVE_FAILED_ACCESS");
    return Engine::Localization::Get("DESCRIPTION_POPUP_SAVE_FAILED_OTHER");
}

bool Main::has_unsaved_progress() {
    // While saving is blocked nothing counts as unsaved, so a quit after a cloud or snapshot load
    // is not held up.
    return !is_saving_blocked() && SaveSystem::IsLoadSuccessful() && SaveSystem::IsDataModified();
}

// The answer comes from the modified mark, since the missing bytes of write_save could also mean
// that nothing had changed.
bool Main::save_before_quitting() {
    s_is_saving_to_quit = true;
    save_on_leaving();
    s_is_saving_to_quit = false;
    return !has_unsaved_progress();
}

bool Main::is_saving_available() {
    // Both must hold to refuse: a lesson that has been up for a while no longer stops the
    // auto-save.
    return !is_saving_blocked() && !(TutorialManager::is_any_active() && TutorialManager::is_any_recent());
}

bool Main::is_saving_blocked() {
    return s_has_cloud_loaded || s_has_snapshot_loaded || s_is_saving_locally;
}

void Main::save_on_leaving() {
    if (is_saving_blocked()) return;
    // A guided step that is fading out is done: its completion belongs in the save, as what ended it does.
    TutorialManager::finish_dismissal();
    // Not forced, so leaving with an unchanged store writes nothing.
    write_save(false);
}

Engine::Routine Main::save_coroutine() {
    request_permissions();
    while (true) {
        co_await Wait::end_of_frame();
        if (!TimeManager::IsPaused()) s_save_delay_local -= Engine::FrameTime::Delta();
        // A refused save does not restart the countdown. It stays at or below zero, and the save
        // is tried at each frame's end until the lesson lets it through. The same holds while
        // nothing has changed: the first change after that is saved at once.
        if (s_save_delay_local <= 0 && SaveSystem::IsDataModified()) save(false);
    }
}

void Main::on_application_pause_listener(bool /*should_start_new_session*/) {
    save_on_leaving();
}

void Main::on_application_quit_save_listener() {
    save_on_leaving();
}

void Main::on_application_quit_listener() {
    // As on leaving, but before the views go, and with them the step: the save on quitting comes after.
    TutorialManager::finish_dismissal();
    TimeManager::pause_game();
    stop_all_manager_coroutines();
    Ostrik::NetworkStateManager::stop();
    if (UIManager::Data()) UIManager::shut_down();
    VIPManager::shutdown();
}

void Main::on_application_resume_listener(bool /*is_new_session*/) {
    // Counted from the last write of the counter, not from the pause: after 1860 s of play, a
    // pause of one second still begins a new session, while exactly 1800 s does not.
    if (Engine::Clock::RealSeconds() - s_time_session_set <= NEW_SESSION_SECONDS) return;
    set_session(Session() + 1);
    TimeManager::reset_session_time();
}

void Main::on_cloud_load_listener() {
    s_has_cloud_loaded = true;
}

void Main::on_snapshot_load_listener() {
    s_has_snapshot_loaded = true;
}

// Quitting

void Main::quit(Engine::Action<> on_quit_cancel) {
    TimeManager::pause_game();
    // A second request replaces the callback of the first, which is then not called.
    s_on_quit_cancelled = std::move(on_quit_cancel);
    s_is_quit_pending = true;
    wait_to_call(&Main::wait_to_quit, s_wait_to_quit);
}

// Asked by the application before it quits; false keeps the game open. The popup's way out is
// quit_unsaved, whose flag makes the next question pass without another save.
bool Main::may_quit_listener() {
    // A signal is not asked, and before the main scene this save does not run.
    if (Engine::Application::IsQuitForced() || s_may_quit_unsaved || !IsGamePlayable() || !PopupManager::Data())
        return true;
    if (save_before_quitting()) return true;
    PopupManager::show<PopupQuitUnsaved>();
    return false;
}

void Main::quit_unsaved() {
    s_may_quit_unsaved = true;
    Engine::Application::quit();
}

void Main::wait_to_quit() {
    s_wait_to_quit = {};
    Engine::Application::quit();
}

void Main::quit() {
    Engine::Application::quit();
}

void Main::on_quit_cancelled() {
    s_is_quit_pending = false;
    TimeManager::unpause_game(false);
    // The callback is taken out before it runs, so it may itself call quit with a new one, and a
    // second cancel finds nothing to call.
    if (const auto callback = std::exchange(s_on_quit_cancelled, nullptr)) callback();
}

std::string Main::AppURL() {
    return Engine::Settings::get(Ostrik::Platforms::IsiOS() ? "store.url_ios" : "store.url_android");
}

// Memory and screens

void Main::queue_garbage_collection() {
    // Requests 1 to 9 only count. The tenth schedules collect_garbage, as does each later one
    // until that call sets the count back to 0.
    if (++s_collect_garbage_requests < GARBAGE_COLLECTION_REQUESTS) return;
    wait_to_call(&Main::collect_garbage, s_wait_to_collect_garbage, 1.0, true);
}

void Main::collect_garbage() {
    // Memory is freed as objects go; what is left is to start counting again.
    s_wait_to_collect_garbage = {};
    s_collect_garbage_requests = 0;
}

void Main::on_popup_dismiss_listener(const Engine::Ref<PopupBase>& /*popup*/) {
    queue_garbage_collection();
}

void Main::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    queue_garbage_collection();
    if (screen) Ostrik::AppHealth::Instance().enter_screen(screen->Owner().Name());
}

void Main::on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen) {
    if (screen) Ostrik::AppHealth::Instance().exit_screen(screen->Owner().Name());
}

void Main::on_log_listener(Ostrik::LogLevel level, const Ostrik::LogMessage& message) {
    if (level != Ostrik::LogLevel::LogError) return;
    Ostrik::AppHealth::Instance().breadcrumb("Error: " + std::string(message.Body()));
}

}  // namespace Trel
