/*
 * Downloads the content of one label and reports on it until it is on disk. `show` stores the
 * arguments, and `on_show_start` requests the download and starts `dlc_coroutine`, which polls the
 * progress and can dismiss the screen at the end. Failures come in separately through the bundle
 * listener, which puts up the error and schedules a catalogue update. The two meet in
 * `m_is_displaying_error`: the listener's side sets it, and the coroutine clears it once the
 * progress moves.
 */
#include "ui/loading/screen_loading_dlc.h"

#include "engine/assets/catalogue/operation_error.h"
#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "engine/core/text/strings.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_panel.h"
#include "engine/loop/application.h"
#include "framework/services/network/network_state_manager.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/content/resources/resource_manager.h"
#include "game/spine/main/main_state.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/hud/bars/hud.h"

namespace Trel {
namespace {

using Engine::Localization;
using Ostrik::CoroutineHelper;

void set_active(const std::vector<UIBase::Node>& objects, bool is_active) {
    for (const auto& object : objects) {
        if (object) object->set_active(is_active);
    }
}

// "forest-north_rank1" becomes "FOREST_NORTH". Upper case has to come first, since "_RANK1" is
// matched in capitals. If no translation exists for the key, this cleaned name is shown itself.
std::string bundle_display_name(std::string_view bundle_id) {
    const auto name =
        Engine::replace_all(Engine::replace_all(Engine::to_upper_ascii(bundle_id), "_RANK1", ""), "-", "_");
    const auto key = Engine::format(AssetBundleManager::DISPLAY_NAME_BUNDLE_FORMAT, name);
    return Localization::Has(key) ? Localization::Get(key) : name;
}

// For a remote error the text holds the response code, the error and the file: "bundles/city.bin"
// is cut to "city.bin". An address ending in a slash is kept whole, as nothing would be left of
// it. One without any slash also stays whole, because `npos + 1` wraps to 0. Other errors give
// just their message.
std::string error_text(const std::exception_ptr& error) {
    const auto* remote = Engine::RemoteError::find_in(error);
    if (!remote) return Engine::ErrorDetails::of(error).message;
    const std::string& url = remote->Url();
    const std::string file = url.ends_with('/') ? url : url.substr(url.rfind('/') + 1);
    return Localization::Format("LABEL_ERROR_CODE_COLON",
                                fmt::format("{}\n{}\n{}", remote->ResponseCode(), remote->ErrorText(), file));
}

void log_stage(std::string_view stage) {
    Engine::Console::log(fmt::format("Content download {} at {:.4f} s", stage, Engine::Clock::RealSeconds()));
}

}  // namespace

void ScreenLoadingDLC::describe(Engine::TypeInfo<ScreenLoadingDLC>& type) {
    type.base<ScreenLoading>()
        .field("m_dlc_complete_dismiss_delay", &ScreenLoadingDLC::m_dlc_complete_dismiss_delay)
        .field("m_display_error", &ScreenLoadingDLC::m_display_error)
        .field("m_label_error_code", &ScreenLoadingDLC::m_label_error_code)
        .field("m_progress_bar", &ScreenLoadingDLC::m_progress_bar)
        .field("m_resource_id_screen_user_feedback", &ScreenLoadingDLC::m_resource_id_screen_user_feedback)
        .field("m_display_debug", &ScreenLoadingDLC::m_display_debug)
        .field("m_display_downloading", &ScreenLoadingDLC::m_display_downloading)
        .field("m_display_loading", &ScreenLoadingDLC::m_display_loading)
        .field("m_display_quit_game", &ScreenLoadingDLC::m_display_quit_game)
        .field("m_labels_dlc_status", &ScreenLoadingDLC::m_labels_dlc_status)
        .field("m_labels_debug_status", &ScreenLoadingDLC::m_labels_debug_status)
        .method("on_feedback_click", &ScreenLoadingDLC::on_feedback_click)
        .method("on_quit_game_click", &ScreenLoadingDLC::on_quit_game_click)
        .method("on_debug_force_bundle_error_click", &ScreenLoadingDLC::on_debug_force_bundle_error_click)
        .method("on_debug_force_network_error_click", &ScreenLoadingDLC::on_debug_force_network_error_click);
}

// Sets the state before any download: the loading display is on, and the error and the offer to
// quit are hidden.
void ScreenLoadingDLC::on_create() {
    ScreenLoading::on_create();
    refresh_manifest_version();
    refresh_version();
    set_display_downloading(false);
    refresh_debug_buttons();
    dismiss_dlc_error();
    set_active(m_display_quit_game, false);
    add_listeners();
}

void ScreenLoadingDLC::add_listeners() {
    // Both `on_create` and `on_show_start` come through here. Without the removal a listener could
    // be subscribed twice, and one failure would then count as two and schedule two retries.
    remove_listeners();
    ScreenLoading::add_listeners();
    AssetBundleManager::on_bundle_download_complete_event.subscribe(
        this, &ScreenLoadingDLC::on_bundle_download_complete_listener);
    Ostrik::NetworkStateManager::OnConnectedEvent().subscribe(this, &ScreenLoadingDLC::on_connected_listener);
    ScreenBase::on_screen_dismiss_event.subscribe(this, &ScreenLoadingDLC::on_screen_dismiss_listener);
}

void ScreenLoadingDLC::remove_listeners() {
    ScreenLoading::remove_listeners();
    AssetBundleManager::on_bundle_download_complete_event.unsubscribe(
        this, &ScreenLoadingDLC::on_bundle_download_complete_listener);
    Ostrik::NetworkStateManager::OnConnectedEvent().unsubscribe(this, &ScreenLoadingDLC::on_connected_listener);
    ScreenBase::on_screen_dismiss_event.unsubscribe(this, &ScreenLoadingDLC::on_screen_dismiss_listener);
}

// An empty label is logged and nothing is shown. The arguments are used up here, so the base class
// gets an empty set.
void ScreenLoadingDLC::show(const Args& args) {
    m_dlc_label = args.get<std::string>();
    if (m_dlc_label.empty())
        return Ostrik::DebugManager::log_error("ScreenLoadingDLC", "Requires DLC label param in order to be shown.");
    m_auto_dismiss = args.get<bool>();
    m_on_complete_callback = args.get<Engine::Action<>>();
    ScreenLoading::show({});
}

void ScreenLoadingDLC::on_show_start() {
    ScreenLoading::on_show_start();
    // With nothing to fetch it leaves before the HUD is dismissed or the coroutine starts.
    if (m_auto_dismiss && AssetBundleManager::is_available_on_disk(m_dlc_label)) return dismiss(Source::Invalid);

    // Each show begins again with the shortest delay.
    m_download_failure_retry_count = 0;
    // A download can fail before the show is complete, and would then never be retried.
    add_listeners();
    start_download();
    HUD::dismiss(UISource::UIManagerLoadingShow);
    start_dlc_coroutine(m_dlc_label, m_auto_dismiss);
}

void ScreenLoadingDLC::on_dismiss_start() {
    ScreenLoading::on_dismiss_start();
    HUD::show(UISource::UIManagerLoadingDismiss);
    // The callback means that the content is there: a screen dismissed before the label is on disk
    // does not call it.
    if (m_on_complete_callback && AssetBundleManager::is_available_on_disk(m_dlc_label)) m_on_complete_callback();
}

// The download

void ScreenLoadingDLC::start_download() {
    // May be called repeatedly, as on each reconnection: a label that is on disk requests nothing.
    if (!AssetBundleManager::is_available_on_disk(m_dlc_label)) AssetBundleManager::download_asset_bundles(m_dlc_label);
}

// Can also be used without `show`. The routine reads the label and the dismiss choice from the
// members, so both are replaced before it starts. The handle stays with this screen even when
// another component runs the routine, so `IsBusy` and `stop_dlc_coroutine` still apply.
UIBase::Slot ScreenLoadingDLC::start_dlc_coroutine(std::string label, bool auto_dismiss,
                                                   Engine::Ref<Engine::Component> behaviour) {
    m_dlc_label = std::move(label);
    m_auto_dismiss = auto_dismiss;
    if (!behaviour) behaviour = this;
    return CoroutineHelper::start_coroutine(behaviour, dlc_coroutine(), m_coroutine_dlc);
}

Engine::Routine ScreenLoadingDLC::dlc_coroutine() {
    log_stage("started");
    if (AssetBundleManager::is_download_pending(m_dlc_label)) {
        set_display_downloading(true);
        // Progress starts at 0 or above, so the first pass counts as a change and raises the
        // event.
        float previous = -1;
        // A displayed error keeps the loop going even when the label is on disk; it has to be
        // dismissed as well before the routine moves on.
        while (m_is_displaying_error || !AssetBundleManager::is_available_on_disk(m_dlc_label)) {
            const float progress = AssetBundleManager::get_download_progress(m_dlc_label);
            set_download_progress(progress, 1, "{0}");
            if (progress != previous) {
                // A retry that has only begun leaves the error up.
                if (std::abs(progress - previous) > std::numeric_limits<float>::denorm_min()) dismiss_dlc_error();
                previous = progress;
                on_download_progress_changed_event.raise();
            }
            co_await Engine::Wait::seconds(UIManager::UI_REFRESH_RATE);
        }
        // The label can reach the disk between two polls, with the bar last drawn at, say, 0.9.
        // This fills it before the delay.
        set_download_progress(1, 1);
        co_await CoroutineHelper::get_yield(m_dlc_complete_dismiss_delay);
    } else {
        // Shown again once the label is on disk, the screen shows that the game loads, not the card of a download
        // that has finished.
        set_display_downloading(false);
    }
    log_stage("finished");
    dismiss_dlc_error();
    // Cleared before the dismissal, so that code run by it finds `IsBusy()` false.
    m_coroutine_dlc = {};
    if (m_auto_dismiss) dismiss(Source::Invalid);
}

void ScreenLoadingDLC::set_download_progress(double value, double max, std::string format) {
    m_progress_bar->populate(value, max, std::move(format));
}

// The two groups are opposites, so exactly one of them is switched on.
void ScreenLoadingDLC::set_display_downloading(bool is_enabled) {
    set_active(m_display_downloading, is_enabled);
    set_active(m_display_loading, !is_enabled);
}

// Success needs nothing here, since the coroutine finds the label on disk by itself. A failure
// while an error is already up leaves the display alone but still schedules a retry.
void ScreenLoadingDLC::on_bundle_download_complete_listener(const std::string& bundle_id,
                                                            const std::exception_ptr& error) {
    if (!error) return;
    show_dlc_error(bundle_display_name(bundle_id), error);
    // The first six failures take indices 0 to 5 and wait 1, 1, 1, 3, 5 and 10 s. From the seventh
    // on, the minimum holds the index at 5, so the delay stays at 10 s and the array is not
    // overrun.
    const auto step = std::min(m_download_failure_retry_count++, DOWNLOAD_FAILURE_RETRY_DELAYS.size() - 1);
    Ostrik::SceneBehaviourExtensions::wait_to_call(
        this, [] { AssetBundleManager::update_catalogs(); }, DOWNLOAD_FAILURE_RETRY_DELAYS[step]);
}

// Until the game is initialized, both losing and regaining the connection are ignored here. After
// that a loss opens the popup, and a return closes it and requests the download again if the label
// is still missing.
void ScreenLoadingDLC::on_connected_listener(bool is_connected) {
    if (!MainState::IsGameInitialized()) return;
    if (!is_connected) return UIManager::show_no_internet_popup();
    UIManager::dismiss_no_internet_popup();
    start_download();
}

// Errors

void ScreenLoadingDLC::show_dlc_error(Text error) {
    // Tests and sets the flag in one step, so a second error returns before it can overwrite the
    // first one's text.
    if (std::exchange(m_is_displaying_error, true)) return;
    m_display_error->set_active(true);
    UIHelper::set_value(m_label_error_code, error);
    UIHelper::set_value(m_labels_dlc_status, Text());
}

void ScreenLoadingDLC::show_dlc_error(const Bundles& bundle_ids, Text bundle, const std::exception_ptr& error) {
    show_dlc_error(bundle_ids, bundle, error_text(error));
}

void ScreenLoadingDLC::show_dlc_error(const Bundles& bundle_ids, Text bundle, Text error) {
    // Has to be checked here too: the call below returns nothing to say that it refused, and the
    // status lines would then be overwritten.
    if (m_is_displaying_error) return;
    // This blanks the status labels, so it must run before they are filled below.
    show_dlc_error(error);

    std::vector lines{Localization::Format("LABEL_COLON_FAILED", bundle)};
    for (const std::string& id : bundle_ids) {
        if (!AssetBundleManager::is_available_on_disk(id)) continue;
        const auto key = Engine::format(AssetBundleManager::DISPLAY_NAME_BUNDLE_FORMAT, Engine::to_upper_ascii(id));
        lines.push_back(Localization::Format("LABEL_COLON_SUCCESS", Localization::Get(key)));
    }
    // Gives one text per label: with three labels, a single line gains two empty ones, and five
    // lines lose the last two.
    lines.resize(m_labels_dlc_status.size());
    UIHelper::set_value(m_labels_dlc_status, lines);
}

void ScreenLoadingDLC::dismiss_dlc_error() {
    m_display_error->set_active(false);
    m_is_displaying_error = false;
}

// Feedback and debugging

Engine::Task<> ScreenLoadingDLC::show_feedback_async() {
    // Taken before the wait, so that a cancellation during it can be noticed afterwards.
    const auto token = CancellationSourceDisable().token();
    const Node self = &Owner();
    disable_input(self);
    // A feedback screen that is still held is used again instead of creating a second one.
    if (!m_screen_user_feedback)
        m_screen_user_feedback =
            co_await ResourceManager::create_async<ScreenBase>(m_resource_id_screen_user_feedback, self->Parent());
    if (!self) co_return;
    // Comes before the cancellation check, so that a cancelled request does not leave the input
    // off.
    enable_input(self);
    if (token.is_cancelled()) co_return;

    if (!m_screen_user_feedback)
        co_return Ostrik::DebugManager::log_error("ScreenLoadingDLC", "m_screen_user_feedback is null!");
    // Made beside this screen, it would be drawn under it.
    if (const auto panel = m_screen_user_feedback->get_front_panel()) panel->set_depth(DepthPanelFore() + 1);
    // Hidden while the feedback is open; `on_screen_dismiss_listener` offers it once the feedback
    // is closed.
    set_active(m_display_quit_game, false);
    m_screen_user_feedback->show({});
}

// The event is shared by all screens, so those other than our feedback screen are passed over.
void ScreenLoadingDLC::on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen) {
    if (!screen || screen != m_screen_user_feedback) return;
    // The member is emptied before the object is destroyed, so the next click creates a fresh
    // screen and does not find the old one.
    std::exchange(m_screen_user_feedback, nullptr)->Owner().destroy();
    set_active(m_display_quit_game, true);
}

void ScreenLoadingDLC::on_quit_game_click() {
    Engine::Application::quit();
}

void ScreenLoadingDLC::refresh_debug_buttons() {
    set_active(m_display_debug, Engine::Device::IsDebugBuild());
}

// The buttons are hidden before the event goes out and stay so until `refresh_debug_buttons` is
// called. In a build that is not for debugging nothing is raised.
void ScreenLoadingDLC::raise_debug_event(Engine::Event<>& event) {
    if (!Engine::Device::IsDebugBuild()) return;
    set_active(m_display_debug, false);
    event.raise();
}

}  // namespace Trel
