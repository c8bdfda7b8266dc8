#include "game/events/register_types.h"

#include "game/events/festivals/festival_manager.h"
#include "game/events/festivals/festival_reward_table_manager.h"
#include "game/events/festivals/festival_schedule_manager.h"
#include "game/events/festivals/widget_festival_reward.h"
#include "game/events/investors/vorsk_puppet_settings.h"
#include "game/events/investors/widget_vorsk_puppet.h"

namespace Trel {

void register_event_types() {
    Engine::Types::add<FestivalManager, FestivalRewardTableManager, FestivalScheduleManager, VorskPuppetSettings,
                       WidgetVorskPuppet>();
    Engine::Types::add<WidgetFestivalReward>();
}

}  // namespace Trel
