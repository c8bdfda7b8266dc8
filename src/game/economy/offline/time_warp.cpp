/*
 * Moves a world forward by a number of seconds, or works out what that would bring. simulate()
 * gathers the deltas of businesses and trades and merges them. time_warp() turns them into a
 * claimed reward and may then spend on open quests. Both the real and the previewed purchase of
 * levels take their list from find_missing_levels, but the preview pays from a table of balances,
 * so a change to the buying rules concerns both.
 */
#include "game/economy/offline/time_warp.h"

#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/rewards/reward_time_warp.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/settings/trel_settings.h"

namespace Trel {
namespace {

bool is_open(const std::shared_ptr<Quest>& quest, QuestType type) {
    return quest && quest->QuestType() == type && !quest->IsComplete();
}

// A currency not yet in the table starts from the amount held, while one already there keeps what
// earlier purchases left. A cost that is not valid is a price the slot does not ask, and is passed
// over.
void spend(BusinessSlot::Balances& balances, const CurrencyDelta& cost) {
    if (!cost.IsValid()) return;
    const auto currency = cost.CurrencyType();
    balances.try_emplace(currency, CurrencyManager::get_amount(currency)).first->second -= cost.Amount();
}

}  // namespace

// The slot ids are swapped between the two sides, which turns their order around while lineages
// still ascend. The comparer orders by values instead of addresses, so the buying order is the
// same in each run.
bool TimeWarp::BusinessSlotComparer::operator()(const BusinessSlot* a, const BusinessSlot* b) const {
    return std::pair(a->LineageType(), b->SlotID()) < std::pair(b->LineageType(), a->SlotID());
}

RewardList TimeWarp::time_warp(WorldType world, double seconds, const ProductTimeWarp* product) {
    const auto& shop = ProductManager::get_world_specific(world);
    RewardList rewards = shop ? shop->time_warp(seconds) : RewardList();

    const auto income = std::make_shared<RewardTimeWarp>(world, seconds, simulate(world, seconds, false), product);
    // Claimed before the automatic purchases, so that they can draw on the new income.
    income->claim_reward(SOURCE_TIME_WARP);
    rewards.push_back(income);

    if (TrelSettings::TimeWarpAutoBuyBusinesses()) auto_buy_businesses(world);
    if (TrelSettings::TimeWarpAutoBuyTrades()) auto_buy_trades(world);
    if (world == WorldType::Main && BiddingMinigameManager::HasMoreDailyRewards())
        BiddingMinigameManager::PitchCooldown().add(-seconds, true);

    // Raised after the purchases, so listeners find the world in its final state. The rewards do
    // not list what was bought.
    on_time_warp_event.raise(seconds, std::make_shared<RewardProgressContainer>(rewards));
    return rewards;
}

std::vector<CurrencyDelta> TimeWarp::preview_time_warp(WorldType world, double seconds) {
    return simulate(world, seconds, true);
}

// A world without businesses or without trades just adds nothing, and with neither the list is
// empty.
std::vector<CurrencyDelta> TimeWarp::simulate(WorldType world, double seconds, bool preview) {
    std::vector<CurrencyDelta> deltas;
    if (const auto& businesses = BusinessManager::get_world_specific(world))
        businesses->time_warp(seconds, preview, deltas);
    if (const auto& trades = TradeManager::get_world_specific(world)) trades->time_warp(seconds, &deltas);
    CurrencyDelta::consolidate(deltas);
    return deltas;
}

bool TimeWarp::is_reward_currency(CurrencyType id) {
    return CurrencyManager::has_any_category(id, REWARD_CURRENCY_CATEGORIES);
}

// Lists how many levels each slot lacks for the open quests that ask for them. With a target of 50
// and a level of 30, the entry is 20. If two quests name the same slot, the later one replaces the
// earlier. Without quests or businesses the list is empty.
TimeWarp::MissingLevels TimeWarp::find_missing_levels(WorldType world) {
    const auto& businesses = BusinessManager::get_world_specific(world);
    const auto& quests = QuestManager::get_world_specific(world);
    if (!businesses || !quests || !quests->IsUnlocked()) return {};

    MissingLevels missing;
    for (const auto& quest : quests->get_quests_active()) {
        if (!is_open(quest, QuestType::SaveBusiness)) continue;
        auto* slot = businesses->get_business_slot_powered_by(quest->ObjectiveCurrencyType());
        if (!slot || slot->IsLocked()) continue;

        // Levels that the slot above brings by itself are not worth buying.
        const auto* above = businesses->get_business_slot_outputing(quest->ObjectiveCurrencyType());
        if (above && !above->IsLocked() && above->IsMaturationAutomated()) continue;
        missing[slot] = quest->TargetAmount() - slot->Level();
    }
    return missing;
}

void TimeWarp::auto_buy_businesses(WorldType world) {
    for (const auto& [slot, missing] : find_missing_levels(world)) {
        // What can be afforded is asked when the slot's turn comes, because the slots before it
        // may have spent the same currencies.
        if (const double count = slot->get_num_purchases_available(missing); count > 0) slot->purchase(count);
    }
}

void TimeWarp::preview_auto_buy_businesses(WorldType world, std::vector<CurrencyDelta>& deltas) {
    BusinessSlot::Balances balances;
    // Expects one delta for each currency, as simulate() returns them: a second one would
    // overwrite the first instead of adding to it.
    for (const auto& delta : deltas)
        balances[delta.CurrencyType()] = (delta + CurrencyManager::get_amount(delta.CurrencyType())).Amount();

    for (const auto& [slot, missing] : find_missing_levels(world)) {
        const double count = slot->get_num_purchases_available(balances, missing);
        if (count <= 0) continue;
        // Charged to the table alone, so the next slot sees less to spend while the player's real
        // balances stay as they are.
        spend(balances, slot->PurchaseCostCurrencyLineage() * count);
        spend(balances, slot->PurchaseCostCurrencySoft() * count);
        spend(balances, slot->PurchaseCostCurrencyBusiness() * count);
        balances[slot->CurrencyTypePoweredBy()] = slot->Level() + count;
        // Only the levels gained are appended. The prices paid for them do not appear in the list.
        deltas.emplace_back(slot->CurrencyTypePoweredBy(), count, SOURCE_TIME_WARP);
    }
}

void TimeWarp::auto_buy_trades(WorldType world) {
    const auto& quests = QuestManager::get_world_specific(world);
    const auto& trades = TradeManager::get_world_specific(world);
    if (!quests || !trades) return;

    // Quest slots are served in ascending order, so an earlier quest has the first claim on the
    // funds. An empty slot or a quest of another type gives no trade and is passed over.
    for (int slot = 0; slot < QuestManager::MAX_SLOTS; ++slot) {
        const auto quest = quests->get_quest(slot);
        auto* trade = is_open(quest, QuestType::Trade) ? trades->get_trade(quest->LineageType()) : nullptr;
        // All that can be paid for, even past the quest's target.
        while (trade && trades->upgrade(trade)) {
        }
    }
}

}  // namespace Trel
