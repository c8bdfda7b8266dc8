#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "framework/services/notifications/local_notification_base.h"

namespace Ostrik {

/// Every reminder the game can give. From `initialize` on, each pause and the quit turn the schedulable ones into
/// records for the device.
class LocalNotificationsManager : public Engine::DataAsset {
public:
    static constexpr std::string_view RESOURCE_NAME = "LocalNotificationsManager";
    using StartDateFunction = std::function<Engine::DateTime()>;

    static inline Engine::Event<const LocalNotificationList&> on_notifications_processed_event;

    static void describe(Engine::TypeInfo<LocalNotificationsManager>& type);

    /// Loaded on first use; null, with an error logged, while the resource is missing.
    static Engine::Ref<LocalNotificationsManager> Instance();

    void initialize(StartDateFunction forced_start_date_function = {});
    bool IsInitialized() const { return m_is_initialized; }
    const std::vector<Engine::Ref<LocalNotificationBase>>& Notifications() const { return m_notifications; }

    void schedule_notifications(std::optional<Engine::DateTime> force_start_date = std::nullopt);
    /// The records that the schedulable assets give now.
    LocalNotificationList schedulable_records() const;

private:
    void on_application_pause_listener(bool start_new_session_on_resume);
    void on_application_quit_listener();
    void on_notifications_processed_listener(const LocalNotificationList& notifications);
    void process_notifications(const LocalNotificationList& notifications);

    std::vector<Engine::Ref<LocalNotificationBase>> m_notifications;
    std::string m_set_type_enum_name;
    std::string m_notification_type_enum_name;
    std::vector<int> m_set_type_enum_values;
    std::vector<int> m_notification_type_enum_values;
    StartDateFunction m_force_start_date_function;
    bool m_is_initialized = false;

    static inline Engine::Ref<LocalNotificationsManager> s_instance;
};

}  // namespace Ostrik
