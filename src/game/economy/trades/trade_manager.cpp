/*
 * Turns the trades of a world into income. `refresh` adds up the rates of the trades whose
 * business is unlocked and seen, and `update` multiplies that sum by the whole seconds since the
 * last payment. The time of that payment is kept in the save, so time spent away is paid by the
 * same path. Events from advisors, business slots and player rank keep the sum and the unlock flag
 * current. Trades have to be upgraded through this class, or the sum stays behind.
 */
#include "game/economy/trades/trade_manager.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/offline/time_warp.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_speech_manager.h"
#include "game/guidance/quests/quest_requirement.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

using Ostrik::ABVariables;

void TradeManager::describe(Engine::TypeInfo<TradeManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &TradeManager::m_definitions);
}

void TradeManager::setup(Trel::WorldType world_type) {
    TradeSpeechManager::setup(world_type);
    std::optional<std::string_view> variant;
    // Main alone has a balance variant; other worlds pass on an empty optional.
    if (world_type == Trel::WorldType::Main) variant = ABVariables::TRADES_MAIN_BALANCE_VARIANT->Value();
    ManagerScriptableWorldSpecific::setup(variant, world_type);
}

void TradeManager::setup() {
    ManagerScriptable::setup();
    add_listeners();
    // Has to be chosen before the payment time is read or written below. The worlds other than
    // Main share the festival key.
    m_save_key_last_maturation_time =
        WorldType() == Trel::WorldType::Main ? SAVE_KEY_LAST_MATURATION_TIME : SAVE_KEY_LAST_MATURATION_TIME_FESTIVAL;
    unlock_if_due(WorldType());

    const double now = TimeManager::CurrentTime();
    // Zero or less means that no payment time is stored yet, and a time ahead of the clock would
    // give a negative span; both start counting from now. Otherwise the old time stays, and the
    // next `update` works with the whole gap.
    if (LastMaturationTime() <= 0 || LastMaturationTime() > now) set_last_maturation_time(now);

    for (const auto& definition : m_definitions) {
        // Each trade keeps a pointer into `m_definitions`, so that vector must not be resized or
        // replaced while the trades live. If two rows share a lineage, the later row's trade
        // replaces the earlier one.
        m_trades[definition.LineageType()] = std::make_unique<Trade>(WorldType(), &definition);
    }
    refresh();
}

void TradeManager::shutdown() {
    ManagerScriptable::shutdown();
    remove_listeners();
    // Destroys the trades, so pointers handed out by `get_trade` must not be used after this.
    m_trades.clear();
}

bool TradeManager::IsUnlocked() {
    return SaveSystem::get_bool(SAVE_KEY_IS_UNLOCKED);
}

void TradeManager::set_is_unlocked(bool is_unlocked) {
    // A repeated value neither writes to the save nor raises the event.
    if (is_unlocked == IsUnlocked()) return;
    SaveSystem::set_bool(SAVE_KEY_IS_UNLOCKED, is_unlocked);
    on_trades_unlocked_event.raise();
}

const QuestRequirement& TradeManager::UnlockRequirement() {
    // Built on the first call and kept for the rest of the run, so a later change of the variable
    // has no effect here.
    static const QuestRequirement s_unlock_requirement(*ABVariables::TRADES_MAIN_UNLOCK_QUEST);
    return s_unlock_requirement;
}

void TradeManager::unlock_if_due(Trel::WorldType world_type) {
    if (!IsUnlocked() && UnlockRequirement().is_above(world_type)) set_is_unlocked(true);
}

Trade* TradeManager::get_trade(LineageType lineage_type) const {
    const auto found = m_trades.find(lineage_type);
    // `Invalid` gives null even if a definition row carries it and so has an entry in the map.
    return lineage_type == LineageType::Invalid || found == m_trades.end() ? nullptr : found->second.get();
}

bool TradeManager::HasAnyUpgrades() const {
    return std::ranges::any_of(m_trades, [](const auto& entry) { return entry.second->Level() > 0; });
}

bool TradeManager::is_relevant(TradeSpeechType speech_type) const {
    return std::ranges::any_of(m_trades, [=](const auto& entry) { return entry.second->is_relevant(speech_type); });
}

double TradeManager::LastMaturationTime() const {
    return SaveSystem::get_double(m_save_key_last_maturation_time);
}

void TradeManager::set_last_maturation_time(double time) {
    SaveSystem::set_double(m_save_key_last_maturation_time, time);
}

void TradeManager::update(double time) {
    // Recounted on each update, because this class listens to no event for changes of a balance.
    refresh_num_upgradable_trades();
    // With no income the payment time moves along, so these seconds are not paid later, once a
    // rate appears.
    if (m_currency_soft_rate <= 0) return set_last_maturation_time(time);

    const double last_time = LastMaturationTime();
    const double elapsed = time - last_time;
    const double seconds = std::floor(elapsed);
    // Despite the name this is a fraction, from 0 up to but not including 1.
    m_maturation_percent = elapsed - seconds;
    if (seconds < MATURATION_DURATION) return;

    // A long absence at a high rate could pass the largest amount, so the product is capped before
    // it is paid.
    const double amount = std::min(seconds * m_currency_soft_rate, CurrencyDelta::AMOUNT_MAX);
    CurrencyManager::add_amount(CurrencyType::get_currency_soft_type(WorldType()), amount, SOURCE_TRADE_INCOME);
    // Advances by the paid seconds and not to `time`, so the fraction carries over: a last time of
    // 100 and a `time` of 102.75 pay 2 seconds, store 102 and leave 0.75 for the next payment.
    set_last_maturation_time(last_time + seconds);
    // Compares the span with its fraction: exactly 90 seconds raises nothing, 90.5 does. The event
    // reports the capped amount, which has been added by now.
    if (elapsed > OFFLINE_INCOME_SECONDS_THRESHOLD) on_offline_income_event.raise(elapsed, amount);
}

void TradeManager::refresh_num_upgradable_trades() {
    if (!IsUnlocked()) {
        m_num_upgradable_trades = 0;
        return;
    }
    int total = 0;
    // Each trade is counted against the full balance of its currency, as though the other trades
    // bought nothing.
    for (const auto& [lineage, trade] : m_trades) total += trade->AffordableUpgradeCount();
    const int previous = std::exchange(m_num_upgradable_trades, total);
    if (total != previous) on_num_upgradable_trades_changed_event.raise(WorldType(), previous, total);
}

bool TradeManager::upgrade(Trade* trade) {
    if (!trade || !trade->upgrade()) return false;
    // `Trade::upgrade` renews the trade's own rate but not the sum over all trades, which is added
    // up again here.
    refresh();
    return true;
}

void TradeManager::refresh() {
    const auto& businesses = BusinessManager::get_world_specific(WorldType());
    m_currency_soft_rate = 0;
    for (const auto& [lineage, trade] : m_trades) {
        // A lineage without a slot, or a world without businesses, adds nothing. A trade at level
        // 0 with an open slot does add its base rate.
        const auto* slot = businesses ? businesses->get_lineage_unlock_slot(lineage) : nullptr;
        if (slot && !slot->IsLocked() && !slot->IsNew()) m_currency_soft_rate += trade->CurrencySoftPerSecond();
    }
    on_currency_soft_rate_changed_event.raise(m_currency_soft_rate);
}

void TradeManager::reset() {
    // A trade already at level 0 returns early and raises no event. The sum is renewed once, after
    // the loop.
    for (const auto& [lineage, trade] : m_trades) trade->reset();
    refresh();
}

void TradeManager::reset_world() {
    // Drops the seconds not yet paid, so income from before the reset does not reach the new
    // balance.
    set_last_maturation_time(TimeManager::CurrentTime());
    CurrencyManager::reset(CurrencyType::get_currency_soft_type(WorldType()), SOURCE_WORLD_RESET);
    reset();
}

void TradeManager::time_warp(double seconds, std::vector<CurrencyDelta>* results) const {
    if (!results || seconds < MATURATION_DURATION) return;
    // A span of 90.5 seconds at a rate of 4 adds 90 * 4 = 360. The saved payment time stays as it
    // is, so normal income goes on beside it.
    results->emplace_back(CurrencyType::get_currency_soft_type(WorldType()), std::floor(seconds) * m_currency_soft_rate,
                          TimeWarp::SOURCE_TIME_WARP);
}

void TradeManager::add_listeners() {
    // Unsubscribing first keeps a second `setup` from leaving two subscriptions for one event.
    remove_listeners();
    Advisor::on_advisor_level_changed_event.subscribe(this, &TradeManager::on_advisor_level_changed_listener);
    // Unlocking and being seen share a listener, because `refresh` tests both states of a slot
    // before it counts the trade.
    BusinessSlot::on_business_unlocked_event.subscribe(this, &TradeManager::on_business_slot_unlocked_listener);
    BusinessSlot::on_business_unlock_seen_event.subscribe(this, &TradeManager::on_business_slot_unlocked_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.subscribe(
        this, &TradeManager::on_player_rank_progress_changed_listener);
}

void TradeManager::remove_listeners() {
    Advisor::on_advisor_level_changed_event.unsubscribe(this, &TradeManager::on_advisor_level_changed_listener);
    BusinessSlot::on_business_unlocked_event.unsubscribe(this, &TradeManager::on_business_slot_unlocked_listener);
    BusinessSlot::on_business_unlock_seen_event.unsubscribe(this, &TradeManager::on_business_slot_unlocked_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(
        this, &TradeManager::on_player_rank_progress_changed_listener);
}

void TradeManager::on_advisor_level_changed_listener(Advisor& advisor) {
    if (advisor.WorldType() != WorldType() || advisor.PerkType() != PerkType::TradePower) return;
    // The trades come first: the sum is made of their cached rates, which still hold the old perk
    // value.
    for (const auto& [lineage, trade] : m_trades) trade->refresh();
    refresh();
}

void TradeManager::on_business_slot_unlocked_listener(BusinessSlot& slot) {
    if (slot.WorldType() == WorldType()) refresh();
}

void TradeManager::on_player_rank_progress_changed_listener(Trel::WorldType world_type, int /*progress*/) {
    // There is no comparison with this manager's own world, since the unlock flag is shared and
    // the requirement is tested against the world passed in.
    unlock_if_due(world_type);
}

}  // namespace Trel
