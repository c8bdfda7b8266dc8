/*
 * Plays the game's rules without a view, at the pace of a daily player. `ShippedGame` owns the
 * surroundings: the seed, the virtual clock and the frame that moves clock, managers and scene
 * together. `SimulatedPlayer` makes one round of moves before each frame of a visit, then jumps to
 * the start of the next visit. It works through the global managers, so a `ShippedGame` has to be
 * started first.
 */
#include "support/simulated_player.h"

#include <ranges>

#include "app/register_types.h"
#include "app/rules_without_view.h"
#include "engine/core/random.h"
#include "engine/core/time/clock.h"
#include "engine/scene/scene.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/shop/crates/product_crate.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/main/game_managers.h"
#include "game/spine/time/time_manager.h"

namespace Testing {

using namespace Trel;
using Engine::Clock;

namespace {

constexpr int VISITS_PER_DAY = 4;
/// From one visit's start to the next, but for the night.
constexpr double VISIT_SPACING = 4.5 * 3600;
/// How often the player makes a move: eagerly in the first visit, at leisure later.
constexpr double FIRST_MOVE_SECONDS = 1, MOVE_SECONDS = 4;

void open_businesses(WorldType world, BusinessManager& businesses) {
    for (const auto& [lineage, slots] : businesses.BusinessSlotsPerLineage()) {
        if (LineageManager::can_unlock(world, lineage)) LineageManager::unlock_lineage(world, lineage);
        // The number of unlocked slots serves as the index of the next one, so a lineage opens at
        // most one slot in each move.
        BusinessSlot* slot = businesses.get_slot(lineage, businesses.get_num_unlocked_slots(lineage));
        if (!slot || slot->HasEverUnlocked() || !slot->CanUnlock()) continue;
        const auto choice = businesses.get_business_choices(slot).value();
        slot->unlock(choice.BusinessIDA(), choice.LoadoutIndexA());
        slot->set_is_new(false);
    }
}

/// From the top of the chain down, never with more than half of the slot below, and only where it makes a difference.
void buy_levels(std::span<BusinessSlot* const> slots, double cash) {
    bool is_top = true;
    for (BusinessSlot* slot : slots | std::views::reverse) {
        if (slot->IsLocked()) continue;
        double count = slot->get_num_purchases_available(cash / slot->PurchaseCostCurrencySoft().Amount());
        // With the slot below at level 100 and a price of 5 of its levels, at most 100 / 2 / 5 =
        // 10 are bought.
        if (const BusinessSlot* below = slot->PurchaseCostBusiness())
            count = std::min(count, below->Level() / 2 / slot->PurchaseCostCurrencyBusiness().Amount());
        count = std::floor(count);

        // The highest open slot always qualifies, and the exchange clears the flag there even if
        // nothing is bought. A lower slot at level 50 needs a purchase of at least 5.
        const bool is_worth_it = std::exchange(is_top, false) || count >= slot->Level() / 10;
        if (count >= 1 && is_worth_it && slot->purchase(count))
            cash -= count * slot->PurchaseCostCurrencySoft().Amount();
    }
}

void run_businesses(WorldType world, BusinessManager& businesses) {
    for (BusinessSlot* slot : businesses.BusinessSlots()) {
        if (slot->IsLocked()) continue;
        if (!slot->IsMaturationAutomated()) slot->manual_tap();
        if (slot->MilestoneRewardAmount() > 0) slot->claim_milestone_rewards();
    }

    // The index counts from zero, so the highest lineage at index 2 means three lineages, and 900
    // in cash gives each a budget of 300.
    const int lineages = LineageEnums::get_lineage_index(LineageManager::get_highest_unlocked_lineage(world)) + 1;
    const double cash_for_each = CurrencyManager::get_amount(CurrencyType::get_currency_soft_type(world)) / lineages;
    TradeManager& trades = *TradeManager::get_world_specific(world);
    for (const auto& [lineage, slots] : businesses.BusinessSlotsPerLineage()) {
        Trade* trade = trades.get_trade(lineage);
        while (TradeManager::IsUnlocked() && trade->CanUpgrade()) trades.upgrade(trade);
        buy_levels(slots, cash_for_each);
    }
}

/// The cheapest first.
void upgrade_advisors(WorldType world) {
    const AdvisorManager& advisors = *AdvisorManager::get_world_specific(world);
    // `std::ranges::min` needs a range that is not empty, so this count has to agree with
    // `CanUpgrade`.
    if (advisors.NumUpgradeableAdvisors() == 0) return;
    auto ready = advisors.Advisors() | std::views::filter(&Advisor::CanUpgrade);
    const auto price = [&](const Advisor* advisor) { return advisors.get_upgrade_cost(*advisor); };
    std::ranges::min(ready, {}, price)->upgrade("Test");
}

}  // namespace

ShippedGame::ShippedGame(int seed) {
    App::register_types();
    Engine::Random::Global().set_seed(seed);
    Clock::make_virtual();
    Clock::start_at(Engine::DateTime(2027, 1, 5).add_hours(8));
}

void ShippedGame::start() {
    App::set_up_rules_without_view();
    run_frame(0);
}

void ShippedGame::run_frame(double seconds) {
    // The clock moves first, so that the managers and the scene both see the new time.
    Clock::advance(seconds);
    GameManagers::update();
    Engine::Scene::run_frame(seconds);
}

void ShippedGame::away(double seconds) {
    // The pause is reported before the clock jumps and the resume after it, so the time away lies
    // between them. The empty frame then updates the managers at the new time.
    TimeManager::on_application_pause_listener(true);
    Clock::away(seconds);
    TimeManager::on_application_resume_listener(true);
    run_frame(0);
}

void SimulatedPlayer::visit() {
    const double step = m_visits == 0 ? FIRST_MOVE_SECONDS : MOVE_SECONDS;
    for (double played = 0; played < VISIT_SECONDS; played += step) {
        act();
        ShippedGame::run_frame(step);
        m_seconds += step;
        m_played_seconds += step;
    }

    ++m_visits;
    // The division must stay a whole one. After the fifth visit it gives 1 day plus 1 spacing,
    // 86400 + 16200 = 102600 seconds. After each fourth visit the remainder is 0, which leaves the
    // longer gap of the night.
    const double next_visit = m_visits / VISITS_PER_DAY * DAY + m_visits % VISITS_PER_DAY * VISIT_SPACING;
    // After the first visit this is 16200 - 600 = 15600 seconds away, and `m_seconds` already
    // stands at the next visit's start.
    ShippedGame::away(next_visit - std::exchange(m_seconds, next_visit));
}

bool SimulatedPlayer::play_until_rank(int rank, double days) {
    while (m_ranks.back().rank < rank && m_seconds < days * DAY) visit();
    // The limit is checked between visits only, so a rank reached in the last one still counts.
    return m_ranks.back().rank >= rank;
}

void SimulatedPlayer::play_for(double seconds) {
    // A visit starts only if all of it fits. One day from the first start gives four visits and
    // ends at 86400, where a fifth would run over.
    const double end = m_seconds + seconds;
    while (m_seconds + VISIT_SECONDS <= end) visit();
}

void SimulatedPlayer::act() {
    // Prizes come first, so that what they bring can be spent in the same move.
    claim_prizes();
    upgrade_advisors(m_world);
    open_businesses(m_world, *BusinessManager::get_world_specific(m_world));
    run_businesses(m_world, *BusinessManager::get_world_specific(m_world));

    // A festival ranks up as its quests are claimed; the main world waits for the player.
    PlayerRankManager& ranks = *PlayerRankManager::get_world_specific(m_world);
    if (m_world == WorldType::Main) ranks.prestige();
    // Several ranks gained at once make a single entry, with the highest. The list starts with
    // rank 1, so `back` is always valid.
    if (ranks.RankInternal() > m_ranks.back().rank)
        m_ranks.push_back({ranks.RankInternal(), m_seconds, m_played_seconds});
}

void SimulatedPlayer::claim_prizes() {
    QuestManager& quests = *QuestManager::get_world_specific(m_world);
    for (int slot = 0; slot < QuestManager::MAX_SLOTS && quests.IsUnlocked(); ++slot)
        quests.claim(quests.get_quest(slot));

    const auto& free_crate = ProductManager::get_world_specific(m_world)->FreeCrate();
    if (free_crate->CanPurchase()) ProductManager::purchase(free_crate);
}

}  // namespace Testing
