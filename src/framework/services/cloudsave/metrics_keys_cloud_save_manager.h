/*
 * Holds the fixed strings of the cloud save metrics: event names, parameter names, keys for JSON
 * nested in a parameter, and constant values. The manager takes its event names, status value and
 * tag from here.
 */
#pragma once

#include <string_view>

#include "framework/analytics/metric_event_data.h"

namespace Ostrik {

/// The names of the cloud saves' debug and external-request events.
struct MetricsKeysCloudSaveManager : MetricsKeysClass {
    static constexpr std::string_view EVENT_DEBUG = "debug";
    static constexpr std::string_view EVENT_EXTERNAL_REQUEST = "externalRequest";
    static constexpr std::string_view PARAM_SYSTEM_NAME = "systemName";
    static constexpr std::string_view PARAM_DEBUG_ACTION = "debugAction";
    static constexpr std::string_view PARAM_SYSTEM_ACTION = "systemAction";
    static constexpr std::string_view PARAM_SYSTEM_STATUS = "systemStatus";
    static constexpr std::string_view PARAM_ERROR_CODE = "errorCode";
    static constexpr std::string_view PARAM_ADDITIONAL_DATA = "additionalData";
    // Same text as PARAM_ERROR_CODE, but meant as a key inside the JSON text of additionalData,
    // where the external-request event carries its code.
    static constexpr std::string_view JSON_PARAM_ERROR_CODE = "errorCode";
    static constexpr std::string_view JSON_PARAM_ERROR_MESSAGE = "errorMessage";
    static constexpr std::string_view VALUE_SYSTEM_STATUS_NONE = "none";
    static constexpr std::string_view TAG_SYSTEM_NAME = "CloudSaveManager";
};

}  // namespace Ostrik
