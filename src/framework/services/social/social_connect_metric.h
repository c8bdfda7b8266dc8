#pragma once

#include <string>
#include <string_view>

#include "engine/core/data/value.h"
#include "framework/services/server/qv_server_call.h"
#include "framework/services/social/metrics_keys_social.h"

namespace Ostrik {

/// The "errorCode" parameter of the sign-in metrics: the member's name and its number, "None(0)".
std::string error_code_text(QVServerCall::ErrorCode code);

/// Sends the metric event "socialConnect", not queued, under the filter tag.
void send_social_connect_metric(std::string_view filter_tag, const Engine::ValueMap& parameters);

}  // namespace Ostrik
