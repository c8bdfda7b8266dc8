/*
 * Takes the player from a festival whose asset bundles are missing to the festival screen. show()
 * fixes the world, on_show_start() collects its bundle labels, and refresh() strikes off those
 * already on disk and picks one outcome: the connection panel, the progress panel, the failed or
 * required panel, or, with no labels left, ScreenFestival. The download click, download events and
 * connection events change the state and come back to refresh(). The label list is shared with the
 * progress routine, so it is edited in place and not replaced.
 */
#include "ui/festival/screen_dlc.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/services/network/network_state_manager.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/content/downloads/asset_bundle_manager_trel.h"
#include "game/events/festivals/festival_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/festival/screen_festival.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {
namespace {

bool is_festival(Trel::WorldType world) {
    return world != Trel::WorldType::Invalid && world != Trel::WorldType::Main;
}

}  // namespace

void ScreenDLC::describe(Engine::TypeInfo<ScreenDLC>& type) {
    type.base<ScreenBase>()
        .field("m_display_connection_required", &ScreenDLC::m_display_connection_required)
        .field("m_display_download_in_progress", &ScreenDLC::m_display_download_in_progress)
        .field("m_display_download_failed", &ScreenDLC::m_display_download_failed)
        .field("m_display_download_required", &ScreenDLC::m_display_download_required)
        .field("m_labels_button_no_internet", &ScreenDLC::m_labels_button_no_internet)
        .field("m_labels_download_required", &ScreenDLC::m_labels_download_required)
        .field("m_progress_bar_download", &ScreenDLC::m_progress_bar_download)
        .method("on_download_click", &ScreenDLC::on_download_click)
        .method("on_download_no_internet_click", &ScreenDLC::on_download_no_internet_click);
}

void ScreenDLC::show(const Args& args) {
    const auto world = args.find<Trel::WorldType>().value_or(FestivalManager::CurrentFestival());
    if (!is_festival(world)) {
        Ostrik::DebugManager::log_error("ScreenDLC", fmt::format("Can't show ScreenDLC for {}", world));
        return;
    }
    // Set before the base class starts to show, because on_show_start() and refresh() read it; a
    // rejected world returns above and leaves the earlier value alone.
    m_world_type = world;
    ScreenBase::show(args);
}

void ScreenDLC::on_show_start() {
    ScreenBase::on_show_start();
    *m_asset_bundle_ids = FestivalManager::get_asset_bundle_labels(m_world_type);
    m_download_failed = false;
    refresh();
}

void ScreenDLC::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    // Stopped before the list is cleared, since the routine reads that same list and would
    // otherwise find it empty, as if everything had arrived.
    stop_coroutine(m_coroutine_asset_bundles);
    m_asset_bundle_ids->clear();
    m_world_type = Trel::WorldType::Invalid;
}

void ScreenDLC::add_listeners() {
    // Unsubscribing first leaves one subscription per event however often this is called.
    remove_listeners();
    ScreenBase::add_listeners();
    AssetBundleManager::on_label_download_complete_event.subscribe(this,
                                                                   &ScreenDLC::on_label_download_complete_listener);
    Ostrik::NetworkStateManager::OnConnectedEvent().subscribe(this, &ScreenDLC::on_connected_listener);
}

void ScreenDLC::remove_listeners() {
    ScreenBase::remove_listeners();
    AssetBundleManager::on_label_download_complete_event.unsubscribe(this,
                                                                     &ScreenDLC::on_label_download_complete_listener);
    Ostrik::NetworkStateManager::OnConnectedEvent().unsubscribe(this, &ScreenDLC::on_connected_listener);
}

void ScreenDLC::show_only(const Node& display) {
    for (const Node& each : {m_display_connection_required, m_display_download_in_progress, m_display_download_failed,
                             m_display_download_required}) {
        if (each) each->set_active(each == display);
    }
}

// The order of the checks is the precedence: offline beats a running download, which beats missing
// labels, and only an online screen with an empty list moves on.
void ScreenDLC::refresh() {
    ScreenBase::refresh();
    stop_coroutine(m_coroutine_asset_bundles);
    // on_dismiss_start() leaves Invalid behind, so a late event or callback ends here instead of
    // switching panels.
    if (m_world_type == Trel::WorldType::Invalid) return;
    auto& labels = *m_asset_bundle_ids;
    // What arrived while the screen was away is not waited for.
    std::erase_if(labels, [](const std::string& label) { return AssetBundleManager::is_available_on_disk(label); });

    if (!Ostrik::NetworkStateManager::isConnected()) {
        show_only(m_display_connection_required);
        const bool is_current = m_world_type == FestivalManager::CurrentFestival();
        // With two labels still missing the button reads LABEL_DOWNLOAD; with none missing it
        // reads LABEL_LAUNCH_EVENT for the current festival and LABEL_COMING_SOON for another.
        UIHelper::set_value(m_labels_button_no_internet, Engine::Localization::Get(!labels.empty() ? "LABEL_DOWNLOAD"
                                                                                   : is_current ? "LABEL_LAUNCH_EVENT"
                                                                                                : "LABEL_COMING_SOON"));
        return;
    }
    if (!labels.empty() && AssetBundleManager::is_downloading(labels)) {
        show_only(m_display_download_in_progress);
        Ostrik::CoroutineHelper::start_coroutine(
            this,
            AssetBundleManagerTrel::asset_bundles_coroutine(m_progress_bar_download, m_asset_bundle_ids,
                                                            {this, &ScreenDLC::refresh}),
            m_coroutine_asset_bundles);
        return;
    }
    if (!labels.empty()) {
        UIHelper::set_value(m_labels_download_required,
                            Engine::Localization::Format("DESCRIPTION_DOWNLOAD_REQUIRED_EVENT",
                                                         FestivalManager::get_display_name(m_world_type)));
        // Reached only when is_downloading() was false, so the failure of one label stays hidden
        // while the progress panel is up.
        show_only(m_download_failed ? m_display_download_failed : m_display_download_required);
        return;
    }
    // Copied because on_dismiss_start() resets m_world_type to Invalid, which ScreenFestival could
    // then be handed.
    const Trel::WorldType world = m_world_type;
    dismiss(Source::Invalid);
    ScreenManager::show<ScreenFestival>({world});
}

void ScreenDLC::on_download_click() {
    m_download_failed = false;
    if (!m_asset_bundle_ids->empty()) AssetBundleManager::download_asset_bundles(*m_asset_bundle_ids);
    refresh();
}

void ScreenDLC::on_download_no_internet_click() {
    FlyoffManager::show_flyoff_no_internet();
}

void ScreenDLC::on_label_download_complete_listener(const std::string& label, const std::exception_ptr& error) {
    auto& labels = *m_asset_bundle_ids;
    const bool is_ours = std::ranges::find(labels, label) != labels.end();
    if (!error) {
        // The running progress routine sees the shorter list, and ends in a refresh.
        std::erase(labels, label);
        if (!m_coroutine_asset_bundles) refresh();
        return;
    }
    // A failed label stays in the list, so the next download click asks for it again; failures of
    // labels outside the list do not raise the flag.
    if (is_ours) m_download_failed = true;
    refresh();
}

void ScreenDLC::on_connected_listener(bool) {
    // The event's value is ignored because refresh() asks isConnected() itself.
    refresh();
}

}  // namespace Trel
