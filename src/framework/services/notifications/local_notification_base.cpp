/*
 * Turns an authored reminder into a `LocalNotificationData`, and holds the scheduling limits and
 * the player's switch. `to_data_object` gathers the asset's own fields and the values that
 * subclasses supply. The settings asset and the switch are cached in statics on first use, and the
 * switch is also kept in the preferences.
 */
#include "framework/services/notifications/local_notification_base.h"

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "engine/device/preferences.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

void LocalNotificationBase::describe(Engine::TypeInfo<LocalNotificationBase>& type) {
    type.base<DataAsset>()
        .field("m_set_type", &LocalNotificationBase::m_set_type)
        .field("m_priority", &LocalNotificationBase::m_priority)
        .field("m_repeat_times", &LocalNotificationBase::m_repeat_times)
        .field("m_delay", &LocalNotificationBase::m_delay);
}

Engine::DateTime LocalNotificationBase::DateToFire() const {
    // An event at 18:00 with a delay of 600 fires at 18:10.
    return DateToFireWithoutDelay().add_clamped(Engine::TimeSpan::from_seconds(m_delay));
}

std::string LocalNotificationBase::ScheduleID() const {
    // Set type 2 with notification type 5 gives "2_5", so assets that share both numbers share an
    // identifier.
    return std::to_string(m_set_type) + "_" + std::to_string(NotificationTypeValue());
}

std::shared_ptr<LocalNotificationData> LocalNotificationBase::to_data_object() const {
    // The repeat times are copied into a new list, so later changes to the asset do not reach the
    // data object.
    return std::make_shared<LocalNotificationData>(
        ScheduleID(), m_priority, std::make_shared<std::vector<int>>(m_repeat_times), DateToFire(), Action(), Body(),
        Title(), Ticker(), IconName(), ChannelID(), ChannelTitle(), ExpireTime(), IsOutsideSchedulingRules(),
        CustomData());
}

void LocalNotificationsSettings::describe(Engine::TypeInfo<LocalNotificationsSettings>& type) {
    type.base<DataAsset>()
        .field("m_min_delay_seconds", &LocalNotificationsSettings::m_min_delay_seconds)
        .field("m_min_seconds_between", &LocalNotificationsSettings::m_min_seconds_between)
        .field("m_daily_scheduling_limit", &LocalNotificationsSettings::m_daily_scheduling_limit)
        .field("m_blackout_start_hour", &LocalNotificationsSettings::m_blackout_start_hour)
        .field("m_blackout_duration_hours", &LocalNotificationsSettings::m_blackout_duration_hours);
}

Engine::Ref<LocalNotificationsSettings> LocalNotificationsSettings::Instance() {
    if (!s_instance) {
        // A failed load leaves the cache null, so the next call tries, and logs, again.
        s_instance = Engine::Resources::load<LocalNotificationsSettings>(RESOURCE_NAME);
        if (!s_instance)
            DebugManager::log_error("LocalNotificationsSettings: Instance:get: instance resource could not be loaded!");
    }
    return s_instance;
}

bool LocalNotificationsSettings::NotificationsEnabled() {
    // A missing key reads as 1, so notifications are on until switched off.
    if (!s_enabled) s_enabled = Engine::Preferences::get_int(ENABLED_KEY, 1) == 1;
    return *s_enabled;
}

void LocalNotificationsSettings::set_notifications_enabled(bool is_enabled) {
    s_enabled = is_enabled;
    Engine::Preferences::set_int(ENABLED_KEY, is_enabled ? 1 : 0);
}

}  // namespace Ostrik
