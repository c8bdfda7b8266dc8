/*
 * Sets up the game's managers in a fixed order at the start, sets up the world-specific ones again
 * for a given world, and drives the running ones each update. The settings and the world manager
 * come first, because the current world is read from there and passed to the managers that depend
 * on it.
 */
#include "game/spine/main/game_managers.h"

#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/businesses/business_global_definitions.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/crates/crate_video_bonus_manager.h"
#include "game/economy/crates/crate_visual_settings.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/festivals/festival_reward_table_manager.h"
#include "game/events/investors/vorsk_manager.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/shop/offers/player_segment_manager.h"
#include "game/shop/products/product_manager.h"
#include "game/shop/products/product_purchase_history.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

// Each stage builds on the one before: settings, then rules, then the festival worlds. Currency
// strings are localized last, once the currency manager has been set up.
void GameManagers::setup(const Assets& assets) {
    setup_settings(assets);
    setup_rules(assets);
    setup_festival_worlds();
    CurrencyManager::localize_strings();
}

void GameManagers::setup_settings(const Assets& assets) {
    assets.settings->setup();
    WorldManager::load_manager()->setup();
}

void GameManagers::setup_rules(const Assets& assets) {
    // Read once, after setup_settings has set up the world manager, so every manager below gets
    // the same world.
    const WorldType world = WorldManager::CurrentWorld();
    PlayerRankManager::setup(world);
    VIPManager::setup();
    FestivalRewardTableManager::load_manager()->setup();
    FestivalManager::setup();
    LineageManager::setup();
    VorskManager::setup();
    assets.currency_manager->setup();
    ThemeManagerTrel::refresh_currency_sprites();
    AdvisorManager::setup(world);
    ProfitBoostManager::setup();
    // The shared business definitions are set up before the businesses of the current world.
    assets.business_global_definitions->setup();
    BusinessManager::setup(world);
    CrateVisualSettings::load()->setup();
    CrateVideoBonusManager::setup(world);
    CrateManager::setup(world);
    QuestManager::setup(world);
    ProductPurchaseHistory::setup();
    PlayerSegmentManager::load_manager()->setup();
    ProductManager::setup(world);
    TradeManager::setup(world);
    LuckyEventManager::setup(world);
    BiddingMinigameManager::setup();
}

void GameManagers::setup_festival_worlds() {
    // Kept apart from FestivalManager::setup so that it runs after all the managers in
    // setup_rules.
    FestivalManager::setup_worlds();
}

void GameManagers::update() {
    // Runs even during a pause; the managers below it stand still until the pause ends.
    TimeManager::update();
    if (TimeManager::IsPaused()) return;

    BusinessManager::CurrentWorldSpecific()->update(TimeManager::CurrentTime());
    TradeManager::CurrentWorldSpecific()->update(TimeManager::CurrentTime());
    ProductManager::CurrentWorldSpecific()->update();
    FestivalManager::update();
    BiddingMinigameManager::update();
}

// Repeats the nine setups that take a world, in the same order as setup_rules, and leaves out
// those that do not depend on one. A manager that gains a world argument belongs in both lists. An
// invalid world changes nothing.
void GameManagers::setup_world(WorldType world_type) {
    if (world_type == WorldType::Invalid) return;
    PlayerRankManager::setup(world_type);
    AdvisorManager::setup(world_type);
    BusinessManager::setup(world_type);
    CrateVideoBonusManager::setup(world_type);
    CrateManager::setup(world_type);
    QuestManager::setup(world_type);
    ProductManager::setup(world_type);
    TradeManager::setup(world_type);
    LuckyEventManager::setup(world_type);
}

}  // namespace Trel
