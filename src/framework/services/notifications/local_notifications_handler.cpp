/*
 * Carries notifications between the scheduler and the device in both directions. Outgoing records
 * pass through the scheduler, become JSON and go to the native layer. Incoming ones become records
 * again, raise the saved count that the next scheduling pass reads, and are handed to the
 * listeners of the processed event. Each read ends by cancelling and clearing everything on the
 * device, so the reminders have to be scheduled anew afterwards.
 */
#include "framework/services/notifications/local_notifications_handler.h"

#include "framework/analytics/metric_event_data.h"
#include "framework/analytics/metrics.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/engine_event_relay.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/notifications/local_notification_base.h"
#include "framework/services/notifications/local_notification_scheduler.h"
#include "framework/services/notifications/local_notifications_native.h"

namespace Ostrik {

void LocalNotificationsHandler::initialize() {
    if (m_is_initialized) return;
    m_is_initialized = true;
    // The native side is set up before the first read, which happens at the end of this method
    // without waiting for a resume.
    LocalNotificationsNative::initialize();
    EngineEventRelay::Instance().on_engine_pause_event.subscribe(this,
                                                                 &LocalNotificationsHandler::on_engine_pause_listener);
    process_notifications();
}

void LocalNotificationsHandler::on_engine_pause_listener(bool is_paused) {
    if (!is_paused) process_notifications();
}

void LocalNotificationsHandler::schedule_notifications(const LocalNotificationList& base_notifications,
                                                       std::optional<Engine::DateTime> force_start_date) {
    if (!LocalNotificationsSettings::NotificationsEnabled() || base_notifications.empty()) return;
    const LocalNotificationList scheduled = LocalNotificationScheduler::schedule(base_notifications, force_start_date);
    std::vector<std::string> jsons;
    jsons.reserve(scheduled.size());
    // The JSON is built after the scheduler has run, because the scheduler writes the final times
    // and repeat suffixes into the records.
    for (const auto& notification : scheduled) jsons.push_back(notification->get_data_json());
    LocalNotificationsNative::schedule_local_notifications(jsons);
}

std::shared_ptr<LocalNotificationData> LocalNotificationsHandler::process_notification_from_custom_data(
    const Engine::ValueMap& data) const {
    // An empty map is also what the native layer gives for text it could not parse. The caller
    // skips the null returned here and goes on with the rest.
    if (data.empty()) {
        DebugManager::log_error(
            "LocalNotificationsHandler: process_notification_from_custom_data: A notification is missing data, and "
            "cannot be processed");
        return nullptr;
    }
    return std::make_shared<LocalNotificationData>(data);
}

void LocalNotificationsHandler::process_notifications() {
    const std::vector<Engine::ValueMap> received = LocalNotificationsNative::get_received_local_notifications();
    // The saved count is the base, and it reads as 0 once its reset date has passed. With 2 saved
    // and three received, two of them dated today, 4 is stored until the next midnight; the third
    // is not counted but still reaches the listeners.
    int fired_today = LocalNotificationScheduler::retrieve_fired_notifications_info().first;
    const Engine::DateTime today = QVDateTime::Today();
    LocalNotificationList notifications;
    for (const auto& map : received) {
        auto notification = process_notification_from_custom_data(map);
        if (!notification) continue;
        if (notification->FireTime.Date() == today) ++fired_today;
        if (notification->WasPressed) track_opened(*notification);
        notifications.push_back(std::move(notification));
    }
    LocalNotificationScheduler::update_fired_notifications_info(fired_today,
                                                                today.add_clamped(Engine::TimeSpan::from_days(1)));
    // Must follow the read: without the clear, the next resume would get the same notifications
    // and count them again.
    clear_all_notifications();
    on_notifications_processed_event.raise(notifications);
}

void LocalNotificationsHandler::clear_all_notifications() {
    LocalNotificationsNative::cancel_all_local_notifications();
    LocalNotificationsNative::clear_local_notifications();
}

void LocalNotificationsHandler::track_opened(const LocalNotificationData& notification) const {
    Engine::ValueMap parameters;
    parameters[std::string(MetricsKeysLocalNotifications::PARAM_NAME)] = notification.Identifier.value_or("");
    parameters[std::string(MetricsKeysLocalNotifications::PARAM_TYPE)] = "local";
    const std::string tags[] = {std::string(MetricsKeysLocalNotifications::TAG_SYSTEM_NAME)};
    Metrics::track_event(
        MetricEventData(std::string(MetricsKeysLocalNotifications::EVENT_NOTIFICATION_OPENED), parameters, tags));
}

}  // namespace Ostrik
