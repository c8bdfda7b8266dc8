#include "framework/analytics/metrics_http.h"

#include <regex>

#include "framework/services/server/network_environment_manager.h"

namespace Ostrik {

std::string MetricsHttp::resolve(const std::string& url_key_or_url) {
    static const std::regex scheme_prefix("[a-zA-Z_]+://");
    if (std::regex_search(url_key_or_url, scheme_prefix)) return url_key_or_url;
    return NetworkEnvironmentManager::get_current_url(url_key_or_url);
}

// TODO(feature): send through GeneralRelay once the relays exist; the codes below are the ones it reports.
void MetricsHttp::post(const std::string& url_key_or_url, std::string body, Engine::WebHeaders headers,
                       Engine::Action<MetricsCallResult> on_finished) {
    Engine::WebRequestOptions options;
    options.method = Engine::WebMethod::POST;
    options.url = resolve(url_key_or_url);
    options.headers = std::move(headers);
    options.body = Engine::to_bytes(body);
    options.timeout_seconds = TIMEOUT_SECONDS;
    options.max_reply_bytes = 1 << 20;
    Engine::WebRequest::send(std::move(options), [on_finished](Engine::WebResponse response) {
        MetricsCallResult result;
        if (response.HasError()) {
            result.ErrorCode = response.status >= 400 ? response.status : CALL_FAILED;
            result.ErrorMessage = response.error;
        } else {
            result.Data = std::move(response.body);
        }
        if (on_finished) on_finished(std::move(result));
    });
}

}  // namespace Ostrik
