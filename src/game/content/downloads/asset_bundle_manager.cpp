/*
 * Downloads content by label through the engine's catalogue and tracks which labels are pending
 * and which are on disk. The initialisation begun by `setup` must succeed first; until then
 * `download_asset_bundles` returns an empty handle. A download is filed under each of its labels,
 * and `on_download_complete` takes them out again, marks them finished on success and raises the
 * events. Apart from that, the web-request hook records bundles by id, which the failure reports
 * and the status report draw on.
 */
#include "game/content/downloads/asset_bundle_manager.h"

#include <set>

#include "engine/assets/catalogue/catalogue.h"
#include "engine/assets/catalogue/operation_error.h"
#include "engine/core/data/json.h"
#include "framework/analytics/metrics.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/services/network/network_state_manager.h"

namespace Trel {
namespace {

using Engine::Catalogue;
using Handle = AssetBundleManager::Handle;

// What a bundle's URL tells of it. A new request for the same id replaces the record and so clears
// its old failure.
struct BundleInfo {
    std::string ID;
    std::string Version;
    /// Of its last download.
    std::exception_ptr Exception;
};

// Labels requested together share one handle.
Engine::OrderedMap<std::string, Handle> s_pending_downloads;
// Labels known to be on disk, which spares asking the catalogue again. It has to be cleared
// whenever content is deleted.
std::set<std::string> s_finished_downloads;
AssetBundleManager::Handlers s_asset_bundle_handlers;
Engine::OrderedMap<std::string, BundleInfo> s_bundle_info;

/// ".../<id>_assets_all_<version>.bundle".
std::optional<BundleInfo> parse_bundle_url(std::string_view url) {
    // "files/heroes_assets_all_a1b2.bundle" gives the id "heroes" and the version "a1b2"; a name
    // without the middle part or the ending gives nothing.
    constexpr std::string_view MIDDLE = "_assets_all_", END = ".bundle";
    if (!url.ends_with(END)) return std::nullopt;
    url.remove_suffix(END.size());
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so nothing is cut off.
    url.remove_prefix(url.rfind('/') + 1);

    const auto middle = url.find(MIDDLE);
    if (middle == url.npos) return std::nullopt;
    return BundleInfo{std::string(url.substr(0, middle)), std::string(url.substr(middle + MIDDLE.size()))};
}

void track_error_metrics(std::string_view type, std::string_view error, const std::exception_ptr& exception) {
    const Engine::ValueMap details{{"error", std::string(error)},
                                   {"errorCode", std::to_string(Engine::OperationError::code_of(exception))},
                                   {"errorMessage", Engine::ErrorDetails::of(exception).message}};
    static const std::string tags[] = {"DLC"};
    Ostrik::MetricEventData event("externalClose",
                                  Engine::ValueMap{{"systemName", "DLC"},
                                                   {"systemStatus", "Failed"},
                                                   {"systemType", std::string(type)},
                                                   {"additionalData", Engine::Json::write(details)}},
                                  tags);
    Ostrik::Metrics::track_event(event, false, false);
}

/// Gives the error to pass on: the server's own, if there is one behind `failure`.
std::exception_ptr report_failure(const std::exception_ptr& failure) {
    const auto* remote = Engine::RemoteError::find_in(failure);
    const auto error = remote ? std::make_exception_ptr(*remote) : failure;
    // Only a remote error carries a URL; for any other failure the bundle is reported as
    // "Unknown".
    const auto bundle = remote ? parse_bundle_url(remote->Url()) : std::nullopt;
    const std::string id = bundle ? bundle->ID : "Unknown";

    // An id that no web request has recorded gets no entry here.
    if (BundleInfo* known = s_bundle_info.get(id)) known->Exception = error;
    track_error_metrics(id, "DownloadFailed", error);
    AssetBundleManager::on_bundle_download_complete_event.raise(id, error);
    return error;
}

void on_download_complete(const Handle& download) {
    // Finds the labels by handle. One that is filed under another download, or no longer filed, is
    // left out and gets no event from this one.
    auto labels = s_pending_downloads.keys();
    std::erase_if(labels, [&](const std::string& label) { return s_pending_downloads.at(label) != download; });

    // Before any listener runs, so that one that throws or retries cannot leave a label pending for ever.
    for (const auto& label : labels) {
        s_pending_downloads.erase(label);
        if (!download.Failure()) s_finished_downloads.insert(label);
    }
    // The bundle's event is raised in here, before those of the labels. The failure has to be read
    // before the handle is released.
    const auto error = download.Failure() ? report_failure(download.Failure()) : nullptr;
    download.release();
    for (const auto& label : labels) AssetBundleManager::on_label_download_complete_event.raise(label, error);
}

Ostrik::StatusAnswer on_request_status_listener() {
    std::string text = "\tDownloads:\n";
    for (const auto& [id, bundle] : s_bundle_info) {
        text +=
            "\t\t" + id + (bundle.Exception ? " - " + Engine::ErrorDetails::of(bundle.Exception).message : "") + "\n";
    }
    return {"GameData", "AssetBundleManager", text};
}

}  // namespace

Handle AssetBundleManager::setup() {
    Ostrik::StatusReport::subscribe(&on_request_status_listener);
    // Set before the initialisation starts, so that the hook also sees the requests made during
    // it.
    Catalogue::set_web_request_hook(&on_web_request);

    const Handle initialisation = Catalogue::initialise();
    initialisation.when_done(
        [](const Handle& done) { s_is_system_ready = done.Status() == Engine::OperationStatus::Succeeded; });
    return initialisation;
}

bool AssetBundleManager::IsBusy() {
    return !s_pending_downloads.empty();
}

const AssetBundleManager::Handlers& AssetBundleManager::AssetBundleHandlers() {
    return s_asset_bundle_handlers;
}

// A second handler for a label replaces the first; an empty label or a null handler is ignored.
void AssetBundleManager::register_handler(std::string_view label, Engine::Ref<IAssetBundleHandler> handler) {
    if (!label.empty() && handler) s_asset_bundle_handlers.insert_or_assign(label, std::move(handler));
}

bool AssetBundleManager::is_ready_for_download(const std::string& label) {
    const auto handler = s_asset_bundle_handlers.value_or(label);
    return handler && handler->is_ready_to_download(label);
}

void AssetBundleManager::auto_download_asset_bundles() {
    if (!Ostrik::NetworkStateManager::isConnected()) return;
    for (const auto& label : s_asset_bundle_handlers.keys()) {
        // The handler is asked first, so labels that are not ready cost no disk check.
        if (is_ready_for_download(label) && !is_available_on_disk(label)) download_asset_bundles(label);
    }
}

Handle AssetBundleManager::download_asset_bundles(const std::string& label, bool force) {
    if (label.empty()) return {};
    const Handle pending = s_pending_downloads.value_or(label);
    // A label already pending gives back its running download, and `force` then has no effect.
    return pending.IsValid() ? pending : download_asset_bundles(Labels{label}, force);
}

Handle AssetBundleManager::download_asset_bundles(const Labels& labels, bool force) {
    if (labels.empty() || !s_is_system_ready) return {};
    // Deleted before the download starts, since content still on disk would leave nothing to
    // fetch.
    if (force) std::ranges::for_each(labels, delete_asset_bundles);

    const Handle download = Catalogue::download(labels);
    // A label that is already pending keeps its earlier handle, and that download is the one that
    // reports it.
    for (const auto& label : labels) s_pending_downloads.try_emplace(label, download);
    // Hooked up after the labels are filed; a callback that ran sooner would find none of them.
    download.when_done(&on_download_complete);
    return download;
}

bool AssetBundleManager::is_available_on_disk(const std::string& label) {
    if (label.empty()) return false;
    if (s_finished_downloads.contains(label)) return true;

    const auto size = Catalogue::download_size(label);
    // A size of 0 means that nothing is left to fetch. Only this answer is remembered; a label
    // that still needs data is asked about each time.
    const bool is_available = size.Status() == Engine::OperationStatus::Succeeded && size.Result() == 0;
    size.release();
    if (is_available) s_finished_downloads.insert(label);
    return is_available;
}

bool AssetBundleManager::is_download_pending(const std::string& label) {
    return s_pending_downloads.contains(label);
}

bool AssetBundleManager::is_downloading(const std::string& label) {
    return !s_pending_downloads.value_or(label).IsDone();
}

bool AssetBundleManager::is_downloading(const Labels& labels) {
    return std::ranges::any_of(labels, [](const std::string& label) { return is_downloading(label); });
}

float AssetBundleManager::get_download_progress(const std::string& label) {
    if (is_available_on_disk(label)) return 1;
    const Handle pending = s_pending_downloads.value_or(label);
    // A pending download at 0 percent gives the smallest positive float, about 1.4e-45, so that
    // callers can tell it from 0, which means not started.
    return pending.IsValid() ? std::max(pending.DownloadStatus().Percent(), std::numeric_limits<float>::denorm_min())
                             : 0;
}

// A plain average in which each label weighs the same, whatever its size: 1 and 0.5 give 0.75. An
// empty list gives 0 instead of dividing by zero.
float AssetBundleManager::get_download_progress(const Labels& labels) {
    float sum = 0;
    for (const auto& label : labels) sum += get_download_progress(label);
    return labels.empty() ? 0 : sum / labels.size();
}

Handle AssetBundleManager::update_catalogs() {
    // The map is emptied before the labels are requested again, as `try_emplace` would otherwise
    // keep the old handles. The old downloads then find no labels of theirs when they end.
    const auto labels = std::exchange(s_pending_downloads, {}).keys();
    s_finished_downloads.clear();
    download_asset_bundles(labels);
    s_has_catalog_been_updated = true;
    on_catalogs_updated_event.raise(nullptr);
    return {};
}

void AssetBundleManager::delete_asset_bundles(const std::string& label) {
    if (label.empty()) return;
    // Clears every label, not just this one, because labels may share bundles; the others are
    // checked with the catalogue again when next asked about.
    s_finished_downloads.clear();
    Catalogue::clear_downloads(label);
}

void AssetBundleManager::delete_all_asset_bundles() {
    s_finished_downloads.clear();
    Catalogue::clear_all_downloads();
}

// Sorts each requested URL: a bundle's goes into the record, a catalogue hash file's yields the
// catalogue version, and others are ignored.
void AssetBundleManager::on_web_request(const std::string& url) {
    constexpr std::string_view CATALOG_PREFIX = "catalog_";
    if (auto bundle = parse_bundle_url(url)) {
        s_bundle_info[bundle->ID] = *bundle;
    } else if (const auto prefix = url.find(CATALOG_PREFIX); prefix != url.npos && url.ends_with(".hash")) {
        const auto start = prefix + CATALOG_PREFIX.size();
        // Cuts at the last dot, so dots within the version stay: "catalog_1.4.hash" gives "1.4".
        s_catalog_version = url.substr(start, url.rfind('.') - start);
        on_catalogs_version_available_event.raise();
    }
}

}  // namespace Trel
