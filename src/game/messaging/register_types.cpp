/*
 * Adds the avatar manager, the notification base and its ten kinds to the engine's type registry.
 */
#include "game/messaging/register_types.h"

#include "engine/core/reflection/type.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "game/messaging/notifications/notification_kinds.h"

namespace Trel {

void register_messaging_types() {
    Engine::Types::add<AvatarManager>();
    // A new notification kind has to be listed here too; its describe function alone does not
    // enter it.
    Engine::Types::add<LocalNotificationBaseTrel, NotificationShopCrateReady, NotificationShopCrateAvailable,
                       NotificationQuestCrateAvailable, NotificationAdvisorGachaAvailable, NotificationProfitBoostReady,
                       NotificationProfitBoostAvailable, NotificationFestivalStarted, NotificationFestivalEnding,
                       NotificationFestivalEnded, NotificationPlayerLapsed>();
}

}  // namespace Trel
