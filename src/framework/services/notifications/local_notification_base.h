#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "framework/services/notifications/local_notification_data.h"

namespace Ostrik {

/// One kind of reminder: what it says, when it wants to fire and how much it matters. Authored as a data asset.
class LocalNotificationBase : public Engine::DataAsset {
public:
    static void describe(Engine::TypeInfo<LocalNotificationBase>& type);

    int SetTypeValue() const { return m_set_type; }
    int Priority() const { return m_priority; }
    const std::vector<int>& RepeatTimes() const { return m_repeat_times; }
    float Delay() const { return m_delay; }
    Engine::DateTime DateToFire() const;

    virtual bool IsSchedulable() const = 0;
    /// When the event happens, as a local wall-clock time.
    virtual Engine::DateTime DateToFireWithoutDelay() const = 0;
    virtual int NotificationTypeValue() const = 0;
    virtual void set_notification_type_value(int value) = 0;
    virtual bool MultipleNotificationTypes() const { return false; }
    virtual bool AllowsDuplicatePriority() const { return false; }
    virtual Engine::DateTime ExpireTime() const { return Engine::DateTime::MAX; }
    virtual bool IsOutsideSchedulingRules() const { return false; }
    virtual std::optional<std::string> IconName() const { return std::nullopt; }
    virtual std::string ScheduleID() const;
    virtual std::string Title() const { return "Alert"; }
    virtual std::string ChannelTitle() const { return "Game"; }
    virtual std::string ChannelID() const { return "Game"; }
    virtual std::string Ticker() const { return {}; }
    virtual std::string Action() const { return {}; }
    virtual std::string Body() const { return {}; }
    virtual std::optional<Engine::ValueMap> CustomData() const { return std::nullopt; }
    /// The type numbers that an asset of this kind may carry; for authors.
    virtual std::vector<int> valid_notification_types() const = 0;

    /// Only for an asset that is schedulable.
    std::shared_ptr<LocalNotificationData> to_data_object() const;

    void set_set_type(int value) { m_set_type = value; }
    void set_priority(int value) { m_priority = value; }
    void set_delay(float seconds) { m_delay = seconds; }
    void set_repeat_times(std::vector<int> times) { m_repeat_times = std::move(times); }

private:
    int m_set_type = 0;
    int m_priority = 0;
    std::vector<int> m_repeat_times;
    float m_delay = 0;
};

/// The limits of scheduling, and the player's switch.
class LocalNotificationsSettings : public Engine::DataAsset {
public:
    static constexpr std::string_view RESOURCE_NAME = "LocalNotificationsSettings";
    static constexpr std::string_view ENABLED_KEY = "LocalNotificationSettings::notifications_enabled";

    static void describe(Engine::TypeInfo<LocalNotificationsSettings>& type);

    /// Loaded on first use; null, with an error logged, while the resource is missing.
    static Engine::Ref<LocalNotificationsSettings> Instance();

    float MinDelaySeconds() const { return m_min_delay_seconds; }
    float MinSecondsBetween() const { return m_min_seconds_between; }
    int DailySchedulingLimit() const { return m_daily_scheduling_limit; }
    float BlackoutStartHour() const { return m_blackout_start_hour; }
    float BlackoutDurationHours() const { return m_blackout_duration_hours; }

    static bool NotificationsEnabled();
    static void set_notifications_enabled(bool is_enabled);
    /// Forgets the cached switch, for tests that change the store.
    static void reset_cache() { s_enabled.reset(); }

private:
    float m_min_delay_seconds = 30;
    float m_min_seconds_between = 30;
    int m_daily_scheduling_limit = 12;
    float m_blackout_start_hour = 23;
    float m_blackout_duration_hours = 6;

    static inline Engine::Ref<LocalNotificationsSettings> s_instance;
    static inline std::optional<bool> s_enabled;
};

}  // namespace Ostrik
