#include "game/messaging/register_types.h"

#include "engine/core/reflection/type.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "game/messaging/consent/popup_landing_links.h"
#include "game/messaging/consent/screen_landing.h"
#include "game/messaging/notifications/notification_kinds.h"
#include "game/messaging/prompts/popup_quit_game.h"
#include "game/messaging/prompts/popup_rate_us.h"
#include "game/messaging/prompts/popup_update_game.h"
#include "game/messaging/prompts/popup_whats_new.h"

namespace Trel {

void register_messaging_types() {
    Engine::Types::add<AvatarManager>();
    Engine::Types::add<PopupLandingLinks, ScreenLanding>();
    Engine::Types::add<LocalNotificationBaseTrel, NotificationShopCrateReady, NotificationShopCrateAvailable,
                       NotificationQuestCrateAvailable, NotificationAdvisorGachaAvailable, NotificationProfitBoostReady,
                       NotificationProfitBoostAvailable, NotificationFestivalStarted, NotificationFestivalEnding,
                       NotificationFestivalEnded, NotificationPlayerLapsed>();
    Engine::Types::add<PopupQuitGame, PopupRateUs, PopupUpdateGame, PopupUpdateReward, PopupWhatsNew>();
}

}  // namespace Trel
