/*
 * Connects game events to the quest manager of the world concerned, and skips worlds that have
 * none. Advisor, currency, lineage and trade events become quest progress. Rank, festival and
 * world changes instead clear or fill the quest slots.
 */
#include "game/guidance/quests/quest_listeners.h"

#include "game/economy/advisors/advisor.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade.h"
#include "game/events/festivals/festival_manager.h"
#include "game/guidance/quests/quest_manager.h"

namespace Trel {
namespace {

void count(WorldType world, const QuestMetaData& meta_data) {
    if (const auto& quests = QuestManager::get_world_specific(world)) quests->update_quest_progress(meta_data);
}

void on_advisor_upgrade_listener(const Advisor::UpgradeInfo& upgrade) {
    if (upgrade.Source != Advisor::SOURCE_AUTO_UPGRADE)
        count(upgrade.Advisor->WorldType(), {QuestType::UpgradeAdvisors, 1});
}

// The event names no world, so the change goes to the current one. A world reset is left out
// because wiping balances would count as spending.
void on_currency_change_listener(Currency& currency, double delta, std::string_view source) {
    const auto& quests = QuestManager::CurrentWorldSpecific();
    if (quests && source != WorldManager::SOURCE_WORLD_RESET) quests->count_currency_change(currency, delta);
}

void on_lineage_unlocked_listener(WorldType world, LineageType lineage) {
    if (lineage != LineageType::Invalid)
        count(world, {.QuestType = QuestType::UnlockLineage, .Value = 1, .LineageType = lineage});
}

void on_trade_level_changed_listener(Trade& trade, int previous, int level) {
    // Going from level 3 to 5 counts as 2. A drop gives a negative value, which
    // `Quest::update_progress` ignores.
    count(trade.WorldType(), {QuestType::Trade, static_cast<double>(level) - previous, trade.CurrencyTypeCost()});
}

void on_player_rank_changed_listener(WorldType world, int, int, const PlayerRankManager::Rewards&) {
    const auto& quests = QuestManager::WorldSpecificMain();
    if (world != WorldType::Main || !quests) return;
    // The old quests go first because filling skips occupied slots, and the index returns to 0
    // because the new rank has its own list. Festivals are left out, as their single list runs on
    // across ranks.
    quests->remove_all_quests(QuestManager::SOURCE_RANK_UP);
    quests->set_next_quest(0);
    quests->fill_quest_slots();
}

void on_festival_schedule_changed_listener() {
    for (const WorldType world : FestivalManager::FESTIVAL_WORLDS) {
        const auto& quests = QuestManager::get_world_specific(world);
        // Quests of the current festival stay; those of the other festival worlds are removed.
        if (quests && world != FestivalManager::CurrentFestival())
            quests->remove_all_quests(QuestManager::SOURCE_FESTIVAL_OVER);
    }
}

void on_world_changed_listener(WorldType world) {
    // Setup fills slots only for the world then current, so the others get their quests on entry.
    if (const auto& quests = QuestManager::get_world_specific(world)) quests->fill_quest_slots();
}

template <class Event, class Listener>
void listen(Event& event, Listener* listener) {
    // Each quest manager's setup registers the listeners again. Without this step a single event
    // would be counted several times.
    event.unsubscribe(listener);
    event.subscribe(listener);
}

}  // namespace

void QuestListeners::add_listeners() {
    listen(Advisor::on_advisor_upgrade_event, &on_advisor_upgrade_listener);
    listen(Currency::on_currency_change_event, &on_currency_change_listener);
    listen(LineageManager::on_lineage_unlocked_event, &on_lineage_unlocked_listener);
    listen(Trade::on_trade_level_changed_event, &on_trade_level_changed_listener);
    listen(PlayerRankManager::on_player_rank_changed_event, &on_player_rank_changed_listener);
    listen(FestivalManager::on_festival_schedule_changed_event, &on_festival_schedule_changed_listener);
    listen(WorldManager::on_world_changed_event, &on_world_changed_listener);
}

}  // namespace Trel
