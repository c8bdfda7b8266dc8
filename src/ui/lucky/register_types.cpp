/*
 * Hands the engine's type registry the two classes of the lucky event views.
 */
#include "ui/lucky/register_types.h"

#include "ui/lucky/screen_lucky_event_video_offer.h"
#include "ui/lucky/widget_lucky_event_hud.h"

namespace Trel {

void register_lucky_view_types() {
    Engine::Types::add<WidgetLuckyEventHUD, ScreenLuckyEventVideoOffer>();
}

}  // namespace Trel
