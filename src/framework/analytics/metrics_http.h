#pragma once

#include <optional>
#include <string>

#include "engine/core/data/bytes.h"
#include "engine/core/delegate.h"
#include "engine/net/web_request.h"

namespace Ostrik {

/// What a metrics request ends with: code 0 and the reply's bytes, or an HTTP status of 400 or more, or
/// `CALL_FAILED` when no whole answer came.
struct MetricsCallResult {
    /// False when the relay itself was lost; nothing else is then set.
    bool HasRelay = true;
    int ErrorCode = 0;
    std::string ErrorMessage;
    std::optional<Engine::Bytes> Data;
};

/// A POST to the metrics server through a general relay: a URL key (or a URL) and a JSON body.
class MetricsHttp {
public:
    static constexpr int CALL_FAILED = 1;
    static void post(const std::string& url_key_or_url, std::string body, Engine::WebHeaders headers,
                     Engine::Action<MetricsCallResult> on_finished);

    /// The URL that a key stands for in the current environment.
    static std::string resolve(const std::string& url_key_or_url);
};

}  // namespace Ostrik
