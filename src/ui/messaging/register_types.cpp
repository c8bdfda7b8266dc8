/*
 * Adds the landing screen, its links popup and the quit, rating, update and what's-new popups to
 * the engine's type registry in one call; both update popups come from the same header.
 */
#include "ui/messaging/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/messaging/popup_landing_links.h"
#include "ui/messaging/popup_quit_game.h"
#include "ui/messaging/popup_quit_unsaved.h"
#include "ui/messaging/popup_rate_us.h"
#include "ui/messaging/popup_update_game.h"
#include "ui/messaging/popup_whats_new.h"
#include "ui/messaging/screen_landing.h"

namespace Trel {

void register_messaging_view_types() {
    Engine::Types::add<PopupLandingLinks, ScreenLanding>();
    Engine::Types::add<PopupQuitGame, PopupQuitUnsaved, PopupRateUs, PopupUpdateGame, PopupUpdateReward,
                       PopupWhatsNew>();
}

}  // namespace Trel
