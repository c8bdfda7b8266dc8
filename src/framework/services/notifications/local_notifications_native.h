#pragma once

#include <string>
#include <vector>

#include "engine/core/data/value.h"
#include "framework/services/device/phone_plugins.h"

namespace Ostrik {

/// The device's local-notification plug-in. Each call answers as a missing plug-in would.
class LocalNotificationsPlugin : public PhonePlugin<LocalNotificationsPlugin> {
public:
    virtual void initialize() {}
    /// One JSON object per notification, as `LocalNotificationData::get_data_json` writes it.
    virtual void schedule_local_notifications(const std::vector<std::string>& /*notification_jsons*/) {}
    /// One JSON object per notification that fired since the last clear.
    virtual std::vector<std::string> get_all_received_local_notifications() { return {}; }
    virtual void cancel_all_local_notifications() {}
    virtual void clear_local_notifications() {}
};

/// The Android side of the device bridge.
class LocalNotificationsAndroid {
public:
    static void initialize();
    static void schedule_local_notifications(const std::vector<std::string>& notification_jsons);
    static std::vector<Engine::ValueMap> get_received_local_notifications();
    static void cancel_all_local_notifications();
    static void clear_local_notifications();
};

/// The device's notifications, on the platforms that have them.
class LocalNotificationsNative {
public:
    static void initialize();
    static void schedule_local_notifications(const std::vector<std::string>& notification_jsons);
    static std::vector<Engine::ValueMap> get_received_local_notifications();
    static void cancel_all_local_notifications();
    static void clear_local_notifications();
};

}  // namespace Ostrik
