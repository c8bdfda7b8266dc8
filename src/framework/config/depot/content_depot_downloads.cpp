#include "engine/core/data/json.h"
#include "framework/config/depot/content_depot.h"
#include "framework/config/layers/remote_config.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/server/general_relay.h"

namespace Ostrik {

using Engine::Files;

void ContentDepot::cancel_outstanding_downloads() {
    for (const auto& item : m_assets.values()) {
        if (ContentDepotItem::is_remote(url_of(*item))) serve_without_download(item);
    }
}

void ContentDepot::send(std::string_view method, const Item& item, Handler handler) {
    const auto relay = std::make_shared<GeneralRelay>();
    relay->set_source_identifier(item->Name);
    relay->on_call_finished_event.subscribe(this, handler);
    relay->send(url_of(*item), {{"method", method}});
}

ContentDepot::Item ContentDepot::asset_of(const std::shared_ptr<GeneralRelay>& relay, std::string_view missing_text,
                                          std::string_view error_text) {
    if (!relay) {
        DebugManager::log_error(SYSTEM_LOG_ID, missing_text);
        return nullptr;
    }
    const auto item = find_asset(relay->SourceIdentifier());
    if (relay->ResponseErrorCode() != static_cast<int>(GeneralRelay::ErrorCode::None)) {
        const auto code = static_cast<GeneralRelay::ErrorCode>(relay->ResponseErrorCode());
        DebugManager::log_error(SYSTEM_LOG_ID, fmt::format("{}{}", error_text, code));
        if (item) serve_without_download(item);
        return nullptr;
    }
    return item;
}

void ContentDepot::get_http_header(const Item& item) {
    send("HEAD", item, &ContentDepot::on_http_header_received);
}

void ContentDepot::on_http_header_received(std::shared_ptr<GeneralRelay> relay) {
    const auto item = asset_of(relay, "on_http_header_received was missing a callback object",
                               "on_http_header_received returned an error : ");
    if (!item) return;

    const auto version = header_of(*relay, VERSION_HEADER);
    const bool is_current = version && read_json_dict(metadata_file(*item)).value_or(VERSION_HEADER) == *version;
    if (!is_current || !load_cached_file(item)) get_http_file(item);
}

void ContentDepot::get_http_file(const Item& item) {
    send("GET", item, &ContentDepot::on_http_file_received);
}

void ContentDepot::on_http_file_received(std::shared_ptr<GeneralRelay> relay) {
    const auto item = asset_of(relay, "on_http_file_received was missing a callback object",
                               "on_http_file_received returned an error : ");
    if (!item) return;
    if (!relay->ResponseData() || relay->ResponseData()->empty()) return serve_without_download(item);

    write_cache(*item, *relay->ResponseData(), header_of(*relay, VERSION_HEADER));
    complete_with(item, *relay->ResponseData());
}

std::optional<std::string> ContentDepot::header_of(const GeneralRelay& relay, std::string_view name) {
    const auto found = relay.ResponseHeader().find(std::string(name));
    return found == relay.ResponseHeader().end() ? std::nullopt : std::optional(found->second);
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
    if (!check_file_status(bytes, SYSTEM_LOG_ID)) return false;
    if (bytes->empty()) {
        DebugManager::log_error(SYSTEM_LOG_ID, "load_cached_file: file is empty " + file.string());
        return false;
    }

    complete_with(item, *bytes);
    return true;
}

// The old id goes first and the new one comes last, so that no id ever stands beside other bytes than its own.
void ContentDepot::write_cache(const ContentDepotItem& item, const Engine::Bytes& bytes,
                               const std::optional<std::string>& version) const {
    const auto file = metadata_file(item);
    auto metadata = read_json_dict(file);
    if (metadata.erase(VERSION_HEADER) && !write_json_dict(file, metadata)) return;
    if (!check_file_status(Files::write_atomic(cache_file(item), bytes), SYSTEM_LOG_ID)) return;

    if (version) metadata[VERSION_HEADER] = *version;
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
