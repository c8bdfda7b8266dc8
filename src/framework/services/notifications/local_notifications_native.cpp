/*
 * Passes each call through two static layers to the phone plug-in. `LocalNotificationsNative`
 * checks the platform and `LocalNotificationsAndroid` does the call, so callers need no platform
 * test of their own. The only conversion is on the way in, where JSON texts become maps.
 */
#include "framework/services/notifications/local_notifications_native.h"

#include "engine/core/data/json.h"
#include "engine/device/device.h"

namespace Ostrik {

void LocalNotificationsAndroid::initialize() {
    LocalNotificationsPlugin::instance().initialize();
}

void LocalNotificationsAndroid::schedule_local_notifications(const std::vector<std::string>& notification_jsons) {
    LocalNotificationsPlugin::instance().schedule_local_notifications(notification_jsons);
}

std::vector<Engine::ValueMap> LocalNotificationsAndroid::get_received_local_notifications() {
    std::vector<Engine::ValueMap> received;
    for (const std::string& text : LocalNotificationsPlugin::instance().get_all_received_local_notifications()) {
        // Text that does not parse still yields an entry, an empty map, so the result has one map
        // per text and the handler can log the bad one.
        const auto map = Engine::Json::parse_map(text);
        received.push_back(map ? *map : Engine::ValueMap{});
    }
    return received;
}

void LocalNotificationsAndroid::cancel_all_local_notifications() {
    LocalNotificationsPlugin::instance().cancel_all_local_notifications();
}

void LocalNotificationsAndroid::clear_local_notifications() {
    LocalNotificationsPlugin::instance().clear_local_notifications();
}

void LocalNotificationsNative::initialize() {
    if (Engine::Device::IsAndroid()) LocalNotificationsAndroid::initialize();
}

void LocalNotificationsNative::schedule_local_notifications(const std::vector<std::string>& notification_jsons) {
    if (Engine::Device::IsAndroid()) LocalNotificationsAndroid::schedule_local_notifications(notification_jsons);
}

std::vector<Engine::ValueMap> LocalNotificationsNative::get_received_local_notifications() {
    // Off Android the list is empty, so the handler's read still runs through and stores its
    // count.
    if (!Engine::Device::IsAndroid()) return {};
    return LocalNotificationsAndroid::get_received_local_notifications();
}

void LocalNotificationsNative::cancel_all_local_notifications() {
    if (Engine::Device::IsAndroid()) LocalNotificationsAndroid::cancel_all_local_notifications();
}

void LocalNotificationsNative::clear_local_notifications() {
    if (Engine::Device::IsAndroid()) LocalNotificationsAndroid::clear_local_notifications();
}

}  // namespace Ostrik
