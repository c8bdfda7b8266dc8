/*
 * Connects the reminder assets to the application's life cycle. Pause and quit both collect
 * records from the schedulable assets and pass them to the handler, which schedules them. In the
 * other direction, the handler's processed event is passed on through this class's own event. None
 * of this runs by itself until `initialize` has made the subscriptions.
 */
#include "framework/services/notifications/local_notifications_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/notifications/local_notifications_handler.h"
#include "framework/services/session/session_manager.h"

namespace Ostrik {

// The strings are the names under which the fields are registered. The start-date function and the
// initialized flag are runtime state and are left out.
void LocalNotificationsManager::describe(Engine::TypeInfo<LocalNotificationsManager>& type) {
    type.base<DataAsset>()
        .field("m_notifications", &LocalNotificationsManager::m_notifications)
        .field("m_set_type_enum_name", &LocalNotificationsManager::m_set_type_enum_name)
        .field("m_notification_type_enum_name", &LocalNotificationsManager::m_notification_type_enum_name)
        .field("m_set_type_enum_values", &LocalNotificationsManager::m_set_type_enum_values)
        .field("m_notification_type_enum_values", &LocalNotificationsManager::m_notification_type_enum_values);
}

Engine::Ref<LocalNotificationsManager> LocalNotificationsManager::Instance() {
    // A failed load leaves the instance null, so each later call tries again and logs again.
    if (!s_instance) {
        s_instance = Engine::Resources::load<LocalNotificationsManager>(RESOURCE_NAME);
        if (!s_instance)
            DebugManager::log_error("LocalNotificationsManager: Instance:get: instance resource could not be loaded!");
    }
    return s_instance;
}

void LocalNotificationsManager::initialize(StartDateFunction forced_start_date_function) {
    if (m_is_initialized) return;
    m_force_start_date_function = std::move(forced_start_date_function);
    m_is_initialized = true;
    SessionManager::OnApplicationPauseEvent().subscribe(this,
                                                        &LocalNotificationsManager::on_application_pause_listener);
    SessionManager::OnApplicationQuitEvent().subscribe(this, &LocalNotificationsManager::on_application_quit_listener);
    // Subscribed before the handler is initialized, because its first initialization reads the
    // device and raises this event at once; a later subscription would miss what fired before the
    // start.
    LocalNotificationsHandler::on_notifications_processed_event.subscribe(
        this, &LocalNotificationsManager::on_notifications_processed_listener);
    LocalNotificationsHandler::Instance().initialize();
}

// The flag plays no part. Each pause schedules the whole set, since the handler cancels everything
// on resume.
void LocalNotificationsManager::on_application_pause_listener(bool) {
    schedule_notifications();
}

void LocalNotificationsManager::on_application_quit_listener() {
    schedule_notifications();
}

LocalNotificationList LocalNotificationsManager::schedulable_records() const {
    LocalNotificationList records;
    for (const auto& notification : m_notifications) {
        if (notification && notification->IsSchedulable()) records.push_back(notification->to_data_object());
    }
    return records;
}

void LocalNotificationsManager::schedule_notifications(std::optional<Engine::DateTime> force_start_date) {
    // A date passed in wins over the stored function. The scheduler ignores either one if it lies
    // before its own start.
    if (!force_start_date && m_force_start_date_function) force_start_date = m_force_start_date_function();
    if (!LocalNotificationsSettings::NotificationsEnabled()) return;
    LocalNotificationsHandler::Instance().schedule_notifications(schedulable_records(), force_start_date);
}

void LocalNotificationsManager::on_notifications_processed_listener(const LocalNotificationList& notifications) {
    process_notifications(notifications);
}

void LocalNotificationsManager::process_notifications(const LocalNotificationList& notifications) {
    // The handler raises its event after every read, even an empty one; listeners here hear only
    // of lists with something in them.
    if (notifications.empty()) return;
    on_notifications_processed_event.raise(notifications);
}

}  // namespace Ostrik
