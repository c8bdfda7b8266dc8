#pragma once

#include "engine/core/files.h"
#include "framework/config/depot/content_depot_item.h"
#include "framework/config/values/value_registry.h"

namespace Ostrik {

class GeneralRelay;

/// Fetches named assets from wherever the environment says that they live, and delivers each once. A download is
/// cached with the storage's version id, so an unchanged one costs only a HEAD request. Main thread only.
class ContentDepot : public Engine::Tracked {
public:
    using Item = std::shared_ptr<ContentDepotItem>;

    static constexpr std::string_view SYSTEM_LOG_ID = ContentDepotItem::SYSTEM_LOG_ID;
    static constexpr std::string_view VERSION_HEADER = "x-amz-version-id";

    std::string Environment;
    Engine::Path CacheDirectory;
    ContentDepotItem::Delivery Callback;
    /// After each delivery that leaves no asset outstanding.
    Engine::Action<> OnAllLoaded;

    /// The registry's texts fill the tags in URLs; "${Env}" is the environment.
    void init(std::shared_ptr<ValueRegistry> tag_registry, std::string_view environment);

    /// False, with nothing changed, when the name is taken.
    bool add_asset(std::string_view asset_name, std::string_view asset_type,
                   const std::map<std::string, std::string>& asset_environment_urls = {});
    Item find_asset(std::string_view asset_name) const;
    void remove_asset(std::string_view asset_name) { m_assets.erase(asset_name); }
    /// They are delivered before the asset. One that would close a circle is logged and left out.
    void add_dependencies(std::string_view asset_name, const std::vector<std::string>& dependencies);

    void register_resource_directory(std::string_view rel_path, std::string_view type, std::string_view environment);
    void register_directory(const Engine::Path& full_path, std::string_view file_spec);

    /// Loads what is dirty; with `force_refresh`, everything.
    void refresh(bool force_refresh);
    /// Serves what is still being downloaded from the cache, or else its fallback. A late answer only fills the cache.
    void cancel_outstanding_downloads();
    bool is_everything_returned() const;

private:
    std::string url_of(ContentDepotItem& item) const { return item.get_url(Environment, *m_tag_registry); }

    void start_async_load(std::string_view asset_name);
    void on_async_load_completed(const Item& item);
    void run_callbacks(const Item& item);

    bool depends_on(std::string_view asset_name, std::string_view other_name) const;
    bool are_dependencies_loaded(const ContentDepotItem& item) const;
    Item get_root_dependant(Item item) const;
    void refresh_dependency_flags();

    using Handler = void (ContentDepot::*)(std::shared_ptr<GeneralRelay>);
    void send(std::string_view method, const Item& item, Handler handler);
    /// The asset that the relay was sent for, unless it failed; a failed download is served without it.
    Item asset_of(const std::shared_ptr<GeneralRelay>& relay, std::string_view missing_text,
                  std::string_view error_text);
    void get_http_header(const Item& item);
    void on_http_header_received(std::shared_ptr<GeneralRelay> relay);
    void get_http_file(const Item& item);
    void on_http_file_received(std::shared_ptr<GeneralRelay> relay);
    static std::optional<std::string> header_of(const GeneralRelay& relay, std::string_view name);
    void serve_without_download(const Item& item);
    void complete_with(const Item& item, std::optional<Engine::Bytes> bytes);

    Engine::Path cache_file(const ContentDepotItem& item) const;
    Engine::Path metadata_file(const ContentDepotItem& item) const { return cache_file(item) += ".meta"; }
    bool load_cached_file(const Item& item);
    void write_cache(const ContentDepotItem& item, const Engine::Bytes& bytes,
                     const std::optional<std::string>& version) const;
    static Engine::ValueMap read_json_dict(const Engine::Path& file);
    static bool write_json_dict(const Engine::Path& file, const Engine::ValueMap& dict);

    std::shared_ptr<ValueRegistry> m_tag_registry = std::make_shared<ValueRegistry>();
    Engine::OrderedMap<std::string, Item> m_assets;
};

}  // namespace Ostrik
