/*
 * Registers the local notification types, settings and manager included, with the engine's
 * reflection in a single call.
 */
#include "framework/services/notifications/register_types.h"

#include "engine/core/reflection/type.h"
#include "framework/services/notifications/local_notifications_manager.h"

namespace Ostrik {

void register_notification_types() {
    Engine::Types::add<LocalNotificationBase, LocalNotificationsSettings, LocalNotificationsManager>();
}

}  // namespace Ostrik
