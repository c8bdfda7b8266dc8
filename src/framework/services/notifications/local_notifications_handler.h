#pragma once

#include <functional>
#include <optional>

#include "engine/core/event.h"
#include "framework/foundation/runtime/singleton.h"
#include "framework/services/notifications/local_notification_data.h"

namespace Ostrik {

/// Talks to the device: reads back what fired at start and at every resume, counts it for the daily limit, reports the
/// one the player opened and wipes the device's list; schedules on request.
class LocalNotificationsHandler : public Singleton<LocalNotificationsHandler> {
public:
    static inline Engine::Event<const LocalNotificationList&> on_notifications_processed_event;

    void initialize();
    bool IsInitialized() const { return m_is_initialized; }

    void schedule_notifications(const LocalNotificationList& base_notifications,
                                std::optional<Engine::DateTime> force_start_date);
    void process_notifications();
    std::shared_ptr<LocalNotificationData> process_notification_from_custom_data(const Engine::ValueMap& data) const;
    void clear_all_notifications();

private:
    friend class Singleton<LocalNotificationsHandler>;
    LocalNotificationsHandler() = default;

    void on_engine_pause_listener(bool is_paused);
    void track_opened(const LocalNotificationData& notification) const;

    bool m_is_initialized = false;
};

}  // namespace Ostrik
