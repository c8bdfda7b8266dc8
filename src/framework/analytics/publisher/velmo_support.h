#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/ordered_map.h"
#include "framework/analytics/publisher/velmo_keys.h"

namespace Engine {
class WebRequest;
}

namespace Velmo {

/// A payload: fields and their texts, in the order they were added. A missing text is JSON null.
using Payload = Engine::OrderedMap<std::string, std::optional<std::string>>;

class Log {
public:
    static inline LogLevel Level = LogLevel::DEBUG;

    static void Debug(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
};

/// The library's JSON: plain ASCII, so that it survives being sent as ASCII bytes, and with "|" written as \u007c,
/// so that it can never hold the separator of the stored queues.
class VelmoJson {
public:
    static constexpr std::string_view SEPARATOR = "|?";

    static std::string quote(std::string_view text);
    static std::string write(const Payload& payload);
    /// The payload with mail addresses and names masked, for the log.
    static std::string masked(const Payload& payload);
    /// The same for a stored text; one that is no JSON object is left out.
    static std::string masked(std::string_view json);

    /// Each item followed by the first separator.
    static std::string join(const std::vector<std::string>& items,
                            const std::vector<std::string>& separators = {std::string(SEPARATOR)});
    /// Empty pieces are dropped.
    static std::vector<std::string> split(std::string_view text,
                                          const std::vector<std::string>& separators = {std::string(SEPARATOR)});
    /// Base64 of a new IV, ":", and Base64 of the AES-128-CBC ciphertext of every UTF-8 byte of the text.
    static std::string encrypt(std::string_view text);
    static std::string envelope(std::string_view encrypted_data);
    /// A queue in the protected store; an empty one is written as the empty text.
    static void store_protected(std::string_view key, const std::string& value);
    /// Posts the body, already ASCII, as JSON.
    static std::shared_ptr<Engine::WebRequest> post(const std::string& url, const std::string& body);
};

}  // namespace Velmo
