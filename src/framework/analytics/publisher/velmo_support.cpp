#include "framework/analytics/publisher/velmo_support.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/data/json.h"
#include "engine/core/text/strings.h"
#include "engine/crypto/aes.h"
#include "engine/device/preferences.h"
#include "engine/device/protected_store.h"
#include "engine/device/settings.h"
#include "engine/net/web_request.h"
#include "framework/analytics/publisher/client_info.h"

namespace Velmo {
namespace {

constexpr std::string_view PERSONAL_FIELDS[] = {"email", "firstName", "lastName"};

bool is_personal(std::string_view field) {
    for (const auto personal : PERSONAL_FIELDS) {
        if (field == personal) return true;
    }
    return false;
}

/// The code point at `index`, which moves past it; a broken sequence gives U+FFFD.
char32_t next_code_point(std::string_view text, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index++]);
    int count = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead >= 0x80 && count == 0) return 0xFFFD;
    char32_t code = count == 0 ? lead : lead & (0x3F >> count);
    for (; count > 0; --count) {
        if (index >= text.size() || (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
    }
    return code;
}

}  // namespace

std::string Keys::CRYPTO_KEY() {
    return Engine::Settings::get("publisher.aes_key");
}

std::string Keys::BASE_URL() {
    std::string url = Engine::Settings::get("publisher.url");
    if (url.empty()) url = Engine::Settings::get("server.url");
    if (url.empty()) url = "https://publisher.example";
    while (url.ends_with('/')) url.pop_back();
    return url;
}

void Log::Debug(std::string_view message) {
    if (Level == LogLevel::DEBUG) Engine::Console::log("[VELMO] " + std::string(message));
}

void Log::Warning(std::string_view message) {
    if (Level == LogLevel::DEBUG || Level == LogLevel::WARNING)
        Engine::Console::warning("[VELMO] " + std::string(message));
}

void Log::Error(std::string_view message) {
    if (Level != LogLevel::NONE) Engine::Console::error("[VELMO] " + std::string(message));
}

std::string VelmoJson::quote(std::string_view text) {
    std::string out = "\"";
    std::size_t index = 0;
    while (index < text.size()) {
        const char32_t code = next_code_point(text, index);
        if (code == '"' || code == '\\') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code == '\n') {
            out += "\\n";
        } else if (code == '\r') {
            out += "\\r";
        } else if (code == '\t') {
            out += "\\t";
        } else if (code < 0x20 || code == '|' || code >= 0x7F) {
            if (code >= 0x10000) {
                const char32_t value = code - 0x10000;
                out += fmt::format("\\u{:04x}\\u{:04x}", 0xD800 + (value >> 10), 0xDC00 + (value & 0x3FF));
            } else {
                out += fmt::format("\\u{:04x}", static_cast<unsigned>(code));
            }
        } else {
            out += static_cast<char>(code);
        }
    }
    return out + "\"";
}

std::string VelmoJson::write(const Payload& payload) {
    std::string out = "{";
    for (const auto& [field, value] : payload) {
        if (out.size() > 1) out += ',';
        out += quote(field) + ":" + (value ? quote(*value) : std::string("null"));
    }
    return out + "}";
}

std::string VelmoJson::masked(const Payload& payload) {
    Payload copy = payload;
    for (auto& [field, value] : copy) {
        if (is_personal(field) && value) value = "***";
    }
    return write(copy);
}

std::string VelmoJson::masked(std::string_view json) {
    const auto map = Engine::Json::parse_map(json);
    if (!map) return {};
    Payload payload;
    for (const auto& [field, value] : *map) {
        payload[field] = value.IsNull() ? std::nullopt : std::optional<std::string>(value.to_string());
    }
    return masked(payload);
}

std::string VelmoJson::join(const std::vector<std::string>& items, const std::vector<std::string>& separators) {
    std::string out;
    for (const auto& item : items) out += item + separators.at(0);
    return out;
}

std::vector<std::string> VelmoJson::split(std::string_view text, const std::vector<std::string>& separators) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::string_view::npos;
        std::size_t length = 0;
        for (const auto& separator : separators) {
            const std::size_t found = separator.empty() ? std::string_view::npos : text.find(separator, start);
            if (found < end) end = found, length = separator.size();
        }
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!piece.empty()) pieces.emplace_back(piece);
        if (end == std::string_view::npos) break;
        start = end + length;
    }
    return pieces;
}

std::string VelmoJson::encrypt(std::string_view text) {
    const Engine::Bytes key = Engine::to_bytes(Keys::CRYPTO_KEY());
    const Engine::Bytes iv = Engine::secure_random_bytes(Engine::Crypto::AES_BLOCK_BYTES);
    const Engine::Bytes cipher = Engine::Crypto::aes_cbc_encrypt(key, iv, Engine::to_bytes(text));
    return Engine::to_base64(iv) + ":" + Engine::to_base64(cipher);
}

void VelmoJson::store_protected(std::string_view key, const std::string& value) {
    if (value.empty()) return Engine::Preferences::set_string(key, value);
    Engine::ProtectedStore::set_string(key, value);
}

std::string VelmoJson::envelope(std::string_view encrypted_data) {
    return "{\"sdk\":" + quote(Keys::SDK_VERSION) + ",\"app\":" + quote(ClientInfo::appName) +
           ",\"version\":" + quote(ClientInfo::appVersion) + ",\"data\":" + quote(encrypted_data) + "}";
}

std::shared_ptr<Engine::WebRequest> VelmoJson::post(const std::string& url, const std::string& body) {
    Engine::WebRequestOptions options;
    options.method = Engine::WebMethod::POST;
    options.url = url;
    options.headers = {{"Content-Type", "application/json"}};
    options.body = Engine::to_bytes(body);
    options.timeout_seconds = 60;
    options.max_reply_bytes = 1 << 20;
    return Engine::WebRequest::send(std::move(options));
}

}  // namespace Velmo
