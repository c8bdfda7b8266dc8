/*
 * Adds the managers, settings and tables of the events code to the engine's type registry, with
 * festivals and investors in one call, bidding in the next and lucky events in the last.
 */
#include "game/events/register_types.h"

#include "game/events/bidding/bidding_minigame_settings.h"
#include "game/events/bidding/bidding_pitch_definition.h"
#include "game/events/bidding/bidding_reward_set.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/festivals/festival_reward_table_manager.h"
#include "game/events/festivals/festival_schedule_manager.h"
#include "game/events/investors/vorsk_puppet_settings.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/events/lucky/lucky_event_product_manifest.h"
#include "game/events/lucky/lucky_event_reward_manager.h"
#include "game/events/lucky/lucky_event_world_manager.h"

namespace Trel {

// Row types are not listed: LuckyEventTypeWeight, for one, has its own describe but is held inside
// LuckyEventWorldManager.
void register_event_types() {
    Engine::Types::add<FestivalManager, FestivalRewardTableManager, FestivalScheduleManager, VorskPuppetSettings>();
    Engine::Types::add<BiddingMinigameSettings, BiddingPitchManager, BiddingRewardSetManager,
                       BiddingConsolationRewardManager>();
    Engine::Types::add<LuckyEventManager, LuckyEventWorldManager, LuckyEventRewardManager, LuckyEventProductManifest>();
}

}  // namespace Trel
