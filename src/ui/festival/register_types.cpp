/*
 * Registers the festival screens, reward widgets, buttons and popups with the engine's type
 * registry in a single call, so a new festival view type has to join one of these lists to be
 * registered with the rest.
 */
#include "ui/festival/register_types.h"

#include "ui/festival/festival_buttons.h"
#include "ui/festival/festival_popups.h"
#include "ui/festival/screen_dlc.h"
#include "ui/festival/screen_festival.h"
#include "ui/festival/widget_festival_reward.h"
#include "ui/festival/widget_festival_rewards.h"

namespace Trel {

void register_festival_view_types() {
    Engine::Types::add<ScreenDLC, ScreenFestival, WidgetFestivalRewards, WidgetFestivalRewardTier>();
    Engine::Types::add<WidgetButtonSelectionFestival, WidgetButtonLaunchFestival, WidgetFestivalReward>();
    Engine::Types::add<PopupFestivalPass, PopupFestivalPassUnlocked, PopupFestivalPreview, PopupFestivalQuit,
                       PopupFestivalRewards, PopupFestivalComplete>();
}

}  // namespace Trel
