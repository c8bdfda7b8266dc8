/*
 * Hands the economy's data types to the engine's type registry, in two batches behind a single
 * call.
 */
#include "game/economy/register_types.h"

#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/businesses/business_global_definitions.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/crates/crate_video_bonus_manager.h"
#include "game/economy/crates/crate_visual_settings.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_map_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_manager.h"

namespace Trel {

void register_economy_types() {
    // PlayerRankDefinition is not in these lists: PlayerRankManager describes a field for its
    // m_definitions, and the rows have a describe of their own.
    Engine::Types::add<BusinessGlobalDefinitions, BusinessManager, CurrencyManager, LineageMapManager,
                       PlayerRankManager, ProfitBoostManager, VIPSettings>();
    Engine::Types::add<AdvisorManager, CrateManager, CrateVideoBonusManager, CrateVisualSettings, TradeManager>();
}

}  // namespace Trel
