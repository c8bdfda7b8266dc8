/*
 * Turns sign-in error codes into metric text and sends the sign-in metric to the tracker under a
 * single filter tag.
 */
#include "framework/services/social/social_connect_metric.h"

#include <fmt/format.h>

#include "engine/core/named_enum.h"
#include "framework/analytics/metrics.h"

namespace Ostrik {

std::string error_code_text(QVServerCall::ErrorCode code) {
    return fmt::format("{}({})", Engine::enum_name(code), static_cast<int>(code));
}

void send_social_connect_metric(std::string_view filter_tag, const Engine::ValueMap& parameters) {
    // An array of one, because the event takes a list of tags.
    const std::string tags[] = {std::string(filter_tag)};
    MetricEventData event(std::string(MetricsKeysAccountsManager::EVENT_SOCIAL_CONNECT), parameters, tags);
    Metrics::track_event(event, false);
}

}  // namespace Ostrik
