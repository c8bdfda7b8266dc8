#include "framework/services/social/social_connect_metric.h"

#include <fmt/format.h>

#include "engine/core/named_enum.h"

namespace Ostrik {

std::string error_code_text(QVServerCall::ErrorCode code) {
    return fmt::format("{}({})", Engine::enum_name(code), static_cast<int>(code));
}

void send_social_connect_metric(std::string_view filter_tag, const Engine::ValueMap& parameters) {
    // TODO(feature): Metrics.track_event of MetricEventData "socialConnect" with these parameters, not queued.
    (void)filter_tag;
    (void)parameters;
}

}  // namespace Ostrik
