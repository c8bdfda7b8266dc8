#pragma once

#include <string>
#include <vector>

#include "engine/assets/catalogue/async_handle.h"
#include "engine/core/data/ordered_map.h"
#include "engine/core/event.h"
#include "game/content/downloads/asset_bundle_handler.h"

namespace Trel {

/// Downloads content by label and remembers what is on disk. When to download is the handlers' business.
class AssetBundleManager {
public:
    using Handle = Engine::AsyncHandle<>;
    using Labels = std::vector<std::string>;
    using Handlers = Engine::OrderedMap<std::string, Engine::Ref<IAssetBundleHandler>>;

    static constexpr std::string_view DISPLAY_NAME_BUNDLE_FORMAT = "DISPLAY_NAME_BUNDLE_{0}";
    static constexpr std::string_view TAG_SYSTEM_NAME = "DLC";

    /// Only for a failure; the bundle is "Unknown" when the error does not tell.
    static inline Engine::Event<std::string, std::exception_ptr> on_bundle_download_complete_event;
    /// In these two the error is null for a success.
    static inline Engine::Event<std::string, std::exception_ptr> on_label_download_complete_event;
    static inline Engine::Event<std::exception_ptr> on_catalogs_updated_event;
    static inline Engine::Event<> on_catalogs_version_available_event;

    /// Nothing is downloaded before the handle has succeeded.
    static Handle setup();

    static bool IsSystemReady() { return s_is_system_ready; }
    static bool HasCatalogBeenUpdated() { return s_has_catalog_been_updated; }
    static const std::string& CatalogVersion() { return s_catalog_version; }

    /// A download is pending.
    static bool IsBusy();

    static const Handlers& AssetBundleHandlers();
    static void register_handler(std::string_view label, Engine::Ref<IAssetBundleHandler> handler);
    static bool is_ready_for_download(const std::string& label);

    /// Every registered label that is wanted and missing, if the device is connected.
    static void auto_download_asset_bundles();

    /// Joins a download of the label that is running. `force` deletes what is on disk first.
    static Handle download_asset_bundles(const std::string& label, bool force = false);
    static Handle download_asset_bundles(const Labels& labels, bool force = false);

    static bool is_available_on_disk(const std::string& label);
    static bool is_download_pending(const std::string& label);
    static bool is_downloading(const std::string& label);
    static bool is_downloading(const Labels& labels);

    /// From 0 to 1; above 0 as soon as the download has begun.
    static float get_download_progress(const std::string& label);
    static float get_download_progress(const Labels& labels);

    /// Asks no server: it forgets what is on disk, renews the pending downloads and reports success at once.
    static Handle update_catalogs();

    static void delete_asset_bundles(const std::string& label);
    static void delete_all_asset_bundles();

private:
    static void on_web_request(const std::string& url);

    static inline std::string s_catalog_version;
    static inline bool s_has_catalog_been_updated = false;
    static inline bool s_is_system_ready = false;
};

}  // namespace Trel
