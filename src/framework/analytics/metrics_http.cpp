/*
 * Turns one relay call into one MetricsCallResult for the caller, who gets it through a callback
 * after post has returned or during it.
 */
#include "framework/analytics/metrics_http.h"

#include "framework/services/server/general_relay.h"
#include "framework/services/server/network_environment_manager.h"

namespace Ostrik {

std::string MetricsHttp::resolve(const std::string& url_key_or_url) {
    if (url_key_or_url.find("://") != std::string::npos) return url_key_or_url;
    return NetworkEnvironmentManager::get_current_url(url_key_or_url);
}

void MetricsHttp::post(const std::string& url_key_or_url, std::string body, Engine::WebHeaders headers,
                       Engine::Action<MetricsCallResult> on_finished) {
    const auto relay = std::make_shared<GeneralRelay>();
    // Subscribed before send, so that a call that ends at once is still reported.
    relay->on_call_finished_event.subscribe([on_finished](std::shared_ptr<GeneralRelay> finished) {
        MetricsCallResult result;
        if (finished) {
            result.ErrorCode = finished->ResponseErrorCode();
            result.ErrorMessage = finished->ResponseErrorMessage();
            if (result.ErrorCode == 0 && finished->ResponseData()) result.Data = *finished->ResponseData();
            // A reply without data becomes empty bytes, so code 0 from a relay comes with Data
            // set.
            if (result.ErrorCode == 0 && !result.Data) result.Data = Engine::Bytes();
        } else {
            result.HasRelay = false;
            result.ErrorCode = CALL_FAILED;
        }
        if (on_finished) on_finished(std::move(result));
    });
    GeneralRelay::Table header_params;
    for (auto& [name, value] : headers) header_params[name] = std::move(value);
    relay->send(url_key_or_url, Engine::ValueMap{{"method", "POST"}, {"body", std::move(body)}}, header_params);
}

}  // namespace Ostrik
