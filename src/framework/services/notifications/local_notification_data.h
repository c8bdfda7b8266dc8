#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/value.h"
#include "engine/core/time/date_time.h"

namespace Ostrik {

/// One local notification: to be scheduled, or read back from the device once it fired. Dates are local wall-clock
/// dates.
class LocalNotificationData {
public:
    /// Minutes without a leading zero, as the device plug-in writes them.
    static constexpr std::string_view FIRE_DATE_FORMAT = "yyyy-MM-dd HH:m:ss";

    using RepeatTimesList = std::shared_ptr<std::vector<int>>;

    LocalNotificationData(std::string identifier, int priority, RepeatTimesList repeat_times,
                          Engine::DateTime fire_time, std::string action_text, std::string body_text,
                          std::string title_text, std::string ticker_text, std::optional<std::string> icon_name,
                          std::string channel_id, std::string channel_title,
                          std::optional<Engine::DateTime> expire_time = std::nullopt,
                          bool is_outside_scheduling_rules = false, std::optional<Engine::ValueMap> custom_data = {});
    /// Every field but `WasPressed`; the custom data is a new map, the repeat times the same list.
    LocalNotificationData(const LocalNotificationData& other);
    /// From what the device reports of a notification that fired.
    explicit LocalNotificationData(const Engine::ValueMap& device_data);
    LocalNotificationData& operator=(const LocalNotificationData&) = delete;

    static std::string format_fire_date(Engine::DateTime date);
    /// Nothing unless the text matches the fire-date format exactly.
    static std::optional<Engine::DateTime> parse_fire_date(std::string_view text);

    /// The object the device plug-in takes.
    std::string get_data_json() const;
    bool is_valid() const;
    std::string ToString() const;

    std::optional<std::string> Identifier;
    int Priority = 0;
    RepeatTimesList RepeatTimes;
    std::string AlertActionText;
    std::string AlertBodyText;
    std::string AlertTitleText;
    std::string TickerText;
    std::optional<std::string> IconName;
    std::string ChannelId;
    std::string ChannelTitle;
    Engine::DateTime FireTime = Engine::DateTime::MIN;
    Engine::DateTime ExpireTime = Engine::DateTime::MAX;
    bool IsOutsideSchedulingRules = false;
    Engine::ValueMap CustomData;
    bool WasPressed = false;
};

using LocalNotificationList = std::vector<std::shared_ptr<LocalNotificationData>>;

}  // namespace Ostrik
