#include "framework/analytics/metric_event_data.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "framework/analytics/metrics.h"

namespace Ostrik {

MetricEventData::MetricEventData(std::string event_name, const Engine::ValueMap* event_data,
                                 std::span<const std::string> event_filter_tags)
    : m_event_name(std::move(event_name)) {
    if (!event_filter_tags.empty()) {
        m_filter_tags.emplace();
        for (const auto& tag : event_filter_tags) {
            if (!m_filter_tags->insert(tag).second) {
                Engine::Console::warning("MetricEventData Constructor detected a duplicate tag in event_filter_tags!");
            }
        }
    }
    add_data(event_data);
}

MetricEventData& MetricEventData::add_data(const Engine::ValueMap* additional_data) {
    if (!additional_data) return *this;
    for (const auto& [key, value] : *additional_data) m_event_data[key] = value;
    return *this;
}

std::string MetricEventData::ToString(std::string_view padding) const {
    const std::string data =
        m_event_data.empty() ? std::string("(none)") : Metrics::object_to_formatted_json_string(m_event_data, padding);
    return fmt::format("{0}Name: {1}\n", padding, m_event_name) + fmt::format("{0}Event Data: {1}\n", padding, data);
}

const std::set<std::string, std::less<>>& MetricsKeys::RESERVED_KEYS() {
    static const std::set<std::string, std::less<>> keys = {std::string(PARAM_TIME_IN_APP),
                                                            std::string(PARAM_SEQUENCE_ID)};
    return keys;
}

}  // namespace Ostrik
