/*
 * Registers the six bidding UI classes with the engine's type registry in one call; another class
 * of this kind needs both its include and an entry in the list.
 */
#include "ui/bidding/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/bidding/pitch_banter_view.h"
#include "ui/bidding/popup_bidding_game.h"
#include "ui/bidding/screen_bidding_game.h"
#include "ui/bidding/widget_bidding_progression.h"
#include "ui/bidding/widget_button_bidding_game.h"
#include "ui/bidding/widget_vorsk_puppet.h"

namespace Trel {

void register_bidding_types() {
    Engine::Types::add<PitchBanterView, PopupBiddingGame, ScreenBiddingGame, WidgetBiddingProgression,
                       WidgetButtonBiddingGame, WidgetVorskPuppet>();
}

}  // namespace Trel
