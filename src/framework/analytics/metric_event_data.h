#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/data/value.h"

namespace Ostrik {

/// Marks a class of analytics names. Nothing reads the markers while the game runs.
struct MetricsKeysClass {};
/// Marks an event name.
struct MetricEvent {};
/// Marks a parameter name of an event.
struct MetricParam {};
/// Marks a key inside a parameter that holds JSON text.
struct MetricJsonParam {};

/// One analytics event: a name, the tags of the subsystem that raised it and its parameters. Two events are equal when
/// their names are, whatever they carry, so that one without parameters names a kind of event.
class MetricEventData {
public:
    MetricEventData(std::string event_name, const Engine::ValueMap* event_data,
                    std::span<const std::string> event_filter_tags = {});
    MetricEventData(std::string event_name, const Engine::ValueMap& event_data,
                    std::span<const std::string> event_filter_tags = {})
        : MetricEventData(std::move(event_name), &event_data, event_filter_tags) {}
    explicit MetricEventData(std::string event_name) : MetricEventData(std::move(event_name), nullptr) {}

    const std::string& EventName() const { return m_event_name; }
    void set_event_name(std::string name) { m_event_name = std::move(name); }
    /// Absent when no tags were given.
    const std::optional<std::set<std::string>>& FilterTags() const { return m_filter_tags; }
    void set_filter_tags(std::optional<std::set<std::string>> tags) { m_filter_tags = std::move(tags); }
    Engine::ValueMap& EventData() { return m_event_data; }
    const Engine::ValueMap& EventData() const { return m_event_data; }
    void set_event_data(Engine::ValueMap data) { m_event_data = std::move(data); }

    /// Replaces the values of keys that are present already.
    MetricEventData& add_data(const Engine::ValueMap* additional_data);
    MetricEventData& add_data(const Engine::ValueMap& additional_data) { return add_data(&additional_data); }

    /// The name line and the parameters line, each opened by the padding.
    std::string ToString(std::string_view padding = {}) const;

    bool operator==(const MetricEventData& other) const { return m_event_name == other.m_event_name; }

private:
    std::string m_event_name;
    std::optional<std::set<std::string>> m_filter_tags;
    Engine::ValueMap m_event_data;
};

/// The metrics hub's own names.
struct MetricsKeys : MetricsKeysClass {
    static constexpr std::string_view VARIABLE_NAME_PREFIX_EVENT_NAME = "EVENT_";
    static constexpr std::string_view VARIABLE_NAME_PREFIX_PARAMETER = "PARAM_";
    static constexpr std::string_view VARIABLE_NAME_PREFIX_JSON_PARAMETER = "JSON_PARAM_";

    static constexpr std::string_view EVENT_OPTIONS = "options";
    static constexpr std::string_view PARAM_ACTION = "action";
    static constexpr std::string_view PARAM_CLIENT_VERSION = "clientVersion";
    static constexpr std::string_view PARAM_FIRST_RUN_VERSION = "firstRunVersion";
    static constexpr std::string_view PARAM_INSTALL_ID = "installID";
    static constexpr std::string_view PARAM_OPTION = "option";
    static constexpr std::string_view PARAM_OPTION_TYPE = "optionType";
    static constexpr std::string_view PARAM_SEQUENCE_ID = "sequenceID";
    static constexpr std::string_view PARAM_TIME_IN_APP = "timeInApp";
    static constexpr std::string_view TAG_SYSTEM_NAME = "Metrics";

    /// Names that the hub writes into every event, and refuses as global parameters.
    static const std::set<std::string, std::less<>>& RESERVED_KEYS();
};

/// The names used when a local notification opens the app.
class MetricsKeysLocalNotifications : public MetricsKeysClass {
public:
    MetricsKeysLocalNotifications() = default;

    static constexpr std::string_view EVENT_NOTIFICATION_OPENED = "notificationOpened";
    static constexpr std::string_view PARAM_NAME = "notificationName";
    static constexpr std::string_view PARAM_ID = "notificationId";
    static constexpr std::string_view PARAM_TYPE = "notificationType";
    static constexpr std::string_view TAG_SYSTEM_NAME = "LocalNotifications";
};

}  // namespace Ostrik

template <>
struct std::hash<Ostrik::MetricEventData> {
    std::size_t operator()(const Ostrik::MetricEventData& event) const noexcept {
        return std::hash<std::string>()(event.EventName());
    }
};
