#include "engine/core/data/json.h"
#include "framework/config/depot/content_depot.h"
#include "framework/config/layers/remote_config.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

using Engine::Files;
using Engine::WebResponse;

void ContentDepot::cancel_outstanding_downloads() {
    for (const auto& item : m_assets.values()) {
        if (ContentDepotItem::is_remote(url_of(*item))) serve_without_download(item);
    }
}

void ContentDepot::send(Engine::WebMethod method, const Item& item, Handler handler) {
    const auto on_done = [this, handler, name = item->Name](const WebResponse& response) {
        if (const auto asset = find_asset(name)) (this->*handler)(asset, response);
    };
    Engine::WebRequest::send({.method = method, .url = url_of(*item)}, {this, on_done});
}

void ContentDepot::get_http_header(const Item& item) {
    send(Engine::WebMethod::HEAD, item, &ContentDepot::on_http_header_received);
}

void ContentDepot::on_http_header_received(const Item& item, const WebResponse& response) {
    if (response.HasError()) {
        DebugManager::log_error(SYSTEM_LOG_ID, "on_http_header_received returned an error : " + response.error);
        return serve_without_download(item);
    }
    const auto version = response.header(VERSION_HEADER);
    const bool is_current = version && read_json_dict(metadata_file(*item)).value_or(VERSION_HEADER) == *version;
    if (!is_current || !load_cached_file(item)) get_http_file(item);
}

void ContentDepot::get_http_file(const Item& item) {
    send(Engine::WebMethod::GET, item, &ContentDepot::on_http_file_received);
}

void ContentDepot::on_http_file_received(const Item& item, const WebResponse& response) {
    if (response.HasError()) {
        DebugManager::log_error(SYSTEM_LOG_ID, "on_http_file_received returned an error : " + response.error);
    }
    if (response.HasError() || response.body.empty()) return serve_without_download(item);

    write_cache(*item, response);
    complete_with(item, response.body);
}

void ContentDepot::serve_without_download(const Item& item) {
    if (!item->IsDirty() || load_cached_file(item) || item->FallbackUrl.empty()) return;
    complete_with(item, ContentDepotItem::get_buffer_from_resource(item->FallbackUrl));
}

void ContentDepot::complete_with(const Item& item, std::optional<Engine::Bytes> bytes) {
    if (auto* location = item->get_url_data(Environment)) location->Data = std::move(bytes);
    on_async_load_completed(item);
}

Engine::Path ContentDepot::cache_file(const ContentDepotItem& item) const {
    return CacheDirectory / Environment / (item.Name + ".rcfg");
}

bool ContentDepot::load_cached_file(const Item& item) {
    const auto file = cache_file(*item);
    if (!Files::exists(file)) {
        DebugManager::log_error(SYSTEM_LOG_ID, "load_cached_file: file does not exist " + file.string());
        return false;
    }
    const auto bytes = Files::read_bytes(file);
    if (!check_file_status(bytes, SYSTEM_LOG_ID) || bytes->empty()) return false;

    complete_with(item, *bytes);
    return true;
}

// The old id goes first and the new one comes last, so that no id ever stands beside other bytes than its own.
void ContentDepot::write_cache(const ContentDepotItem& item, const WebResponse& response) const {
    const auto file = metadata_file(item);
    auto metadata = read_json_dict(file);
    if (metadata.erase(VERSION_HEADER) && !write_json_dict(file, metadata)) return;
    if (!check_file_status(Files::write_atomic(cache_file(item), response.body), SYSTEM_LOG_ID)) return;

    if (const auto version = response.header(VERSION_HEADER)) metadata[VERSION_HEADER] = *version;
    write_json_dict(file, metadata);
}

Engine::ValueMap ContentDepot::read_json_dict(const Engine::Path& file) {
    if (!Files::exists(file)) return {};
    const auto text = Files::read_text(file);
    if (!check_file_status(text, SYSTEM_LOG_ID)) return {};
    return Engine::Json::parse(*text).value.Members();
}

bool ContentDepot::write_json_dict(const Engine::Path& file, const Engine::ValueMap& dict) {
    return check_file_status(Files::write_atomic(file, Engine::Json::write(dict)), SYSTEM_LOG_ID);
}

}  // namespace Ostrik
