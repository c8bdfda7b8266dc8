#include "framework/config/depot/content_depot_item.h"

#include "engine/assets/resources.h"
#include "framework/config/layers/remote_config.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

using Engine::Bytes;

namespace {

std::optional<Bytes> get_buffer_from_file(std::string_view url) {
    const auto bytes = Engine::Files::read_bytes(url.substr(ContentDepotItem::SCHEME_FILE.size()));
    return check_file_status(bytes, ContentDepotItem::SYSTEM_LOG_ID) ? std::optional(*bytes) : std::nullopt;
}

}  // namespace

bool ContentDepotItem::is_local(std::string_view url) {
    return url.starts_with(SCHEME_RESOURCE) || url.starts_with(SCHEME_FILE) || url.starts_with(SCHEME_MEMORY);
}

bool ContentDepotItem::is_remote(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

void ContentDepotItem::set_is_dirty(bool is_dirty) {
    m_is_dirty = is_dirty;
    if (is_dirty) IsReturned = false;
}

UrlDataPair* ContentDepotItem::get_url_data(std::string_view environment) {
    auto found = EnvironmentUrls.find(environment);
    if (found == EnvironmentUrls.end()) found = EnvironmentUrls.find(DEFAULT_ENVIRONMENT);
    return found == EnvironmentUrls.end() ? nullptr : &found->second;
}

std::string ContentDepotItem::get_url(std::string_view environment, const ValueRegistry& tag_registry) {
    const auto* location = get_url_data(environment);
    return location ? tag_registry.expand_tags(location->URL) : "";
}

void ContentDepotItem::retrieve_data(const Delivery& callback, std::string_view environment,
                                     const ValueRegistry& tag_registry) {
    const std::string url = get_url(environment, tag_registry);
    if (m_is_dirty || url.empty()) return;

    auto bytes = get_url_data(environment)->Data;
    if (url.starts_with(SCHEME_RESOURCE)) bytes = get_buffer_from_resource(url);
    if (url.starts_with(SCHEME_FILE)) bytes = get_buffer_from_file(url);

    IsReturned = true;
    if (!bytes) return;
    if (bytes->empty()) return DebugManager::log_error(SYSTEM_LOG_ID, fmt::format("The asset {} is empty", Name));
    callback(Name, Type, *bytes);
}

std::optional<Bytes> ContentDepotItem::get_buffer_from_resource(std::string_view uri) {
    if (uri.starts_with(SCHEME_RESOURCE)) uri.remove_prefix(SCHEME_RESOURCE.size());
    const std::string path = Engine::Path(uri).replace_extension().string();
    const auto resource = Engine::Resources::load<Engine::TextAsset>(path);
    if (!resource) {
        DebugManager::log_error(
            SYSTEM_LOG_ID,
            fmt::format("Returned text file for resource {} is null.  Should file have .bytes extension?", path));
        return std::nullopt;
    }
    Bytes bytes = Engine::to_bytes(resource->Text());
    Engine::Resources::unload(Engine::TextAsset::KIND, path);
    return bytes;
}

}  // namespace Ostrik
