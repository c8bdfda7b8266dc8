/*
 * Turns economy signals such as business unlocks, advisor upgrades, trades, boosts and rank
 * changes into analytics events. A handler first filters by null, world or main rank, then
 * describes what was spent and received with build_products and passes that to track_item_action
 * or track_local_transaction. Events without products fill the dictionary returned by
 * get_event_data_dict and go through track_event. Business upgrades take another path: they
 * collect in s_batch_business_upgrade, which on_screen_show_listener sends when a screen opens.
 * Rank handlers also refresh the global level and progress data before they track anything.
 */
#include "engine/core/data/json.h"
#include "framework/ads/adapters/tapjoy_adapter.h"
#include "framework/analytics/apps_flyer.h"
#include "framework/foundation/time/date_time_utilities.h"
#include "game/analytics/metrics_manager.h"
#include "game/analytics/qv_velmo.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade.h"
#include "game/events/incentives/incentivize_enums.h"
#include "game/spine/helpers/math_helper_trel.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {
namespace {

using Engine::ValueList;
using Engine::ValueMap;

// World types other than Main all map to the festival name, so an unexpected value is reported as
// a festival business.
std::string business_type(WorldType world) {
    return world == WorldType::Main ? "Business" : "FestivalBusiness";
}

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// matched again. Turning "Advisor" into "AdvisorLevel" at position 0 continues from position 12;
// restarting at 0 would never end. The pattern must not be empty, because an empty one matches
// everywhere.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

void MetricsManager::on_business_unlocked_listener(BusinessSlot& slot) {
    // Up to the rank limit, unlocks are reported whether or not the slot is new. Above it, a slot
    // must still be new to pass.
    if (MainRank() > RANK_LIMIT_BUSINESS_UNLOCKED && !slot.IsNew()) return;
    const auto* loadout = slot.Loadout();
    const auto* advisor = slot.BusinessAdvisor();
    // Both pointers are dereferenced below, so a slot lacking either one sends no event.
    if (!loadout || !advisor) return;
    ValueMap perks;
    // Perks are keyed by type name. If both perks share a type, the bottom value replaces the top
    // one and the map holds a single entry.
    perks[Engine::enum_name(loadout->PerkTop().PerkType())] = loadout->PerkTop().Value();
    perks[Engine::enum_name(loadout->PerkBottom().PerkType())] = loadout->PerkBottom().Value();
    const std::string reward_name = "BusinessUnlocked";
    const Items items = ValueList{build_advisor_entry(*advisor, 1)};
    // The currency entry is a fixed amount of 1 that names the currency powering the slot; it is
    // not a balance.
    const Items currencies = ValueList{ValueMap{{"virtualCurrencyType", "GRIND"},
                                                {"virtualCurrencyName", slot.CurrencyTypePoweredBy().to_string()},
                                                {"virtualCurrencyAmount", to_metric(1)}}};
    const auto reward = build_products(&reward_name, items, currencies);
    track_item_action(Engine::enum_name(slot.BusinessID()), business_type(slot.WorldType()),
                      Engine::enum_name(slot.SlotID()), "Selected", &reward, Engine::Json::write(perks));
}

void MetricsManager::on_economy_cycle_created_listener(BusinessSlot& slot, BusinessMaturationCycle, bool first) {
    // Reports the cycle a player starts by hand for the first time. Automated slots are left out
    // here; automation has its own "ProductionAutomated" event in on_advisor_upgrade_listener.
    if (!first || slot.IsMaturationAutomated()) return;
    track_item_action(Engine::enum_name(slot.BusinessID()), business_type(slot.WorldType()),
                      Engine::enum_name(slot.SlotID()), "ProductionStarted");
    // The first two slots also advance the onboarding funnel, at steps 4 and 7. These calls sit
    // behind the check above, so later cycles do not repeat them.
    if (slot.SlotID() == BusinessSlotID::BusinessSlot00_00) QVVelmo::track_ftue(4);
    if (slot.SlotID() == BusinessSlotID::BusinessSlot00_01) QVVelmo::track_ftue(7);
}

void MetricsManager::on_business_milestone_claimed_listener(BusinessSlot& slot, int, double amount) {
    const std::string reward_name = "BusinessMilestone";
    // Milestones pay the advisor currency of the slot's own world, so the name is chosen from the
    // slot and not from the world on screen.
    const CurrencyType currency = slot.WorldType() == WorldType::Main ? "CurrencyAdvisor" : "CurrencyFestivalAdvisor";
    const auto reward =
        build_products(&reward_name, std::nullopt, ValueList{build_virtual_currency_entry(currency, amount)});
    track_item_action(Engine::enum_name(slot.BusinessID()), business_type(slot.WorldType()),
                      Engine::enum_name(slot.SlotID()), "Milestone", &reward);
}

void MetricsManager::on_business_upgraded_listener(BusinessSlot::UpgradeInfo info) {
    if (!info.Slot) return;
    ValueMap entry;
    // The entry carries its own timestamp because the batch is sent later, when a screen is shown,
    // and the sending time would say nothing about the upgrade.
    entry["ts"] = Ostrik::DateTimeUtilities::get_epoch_utc_timestamp_double();
    entry["slotID"] = Engine::enum_name(info.Slot->SlotID());
    entry["level"] = info.Slot->Level();
    entry["bSpent"] = StringHelper::to_metric(info.CostBusiness);
    entry["lSpent"] = StringHelper::to_metric(info.CostLineage);
    entry["sSpent"] = StringHelper::to_metric(info.CostSoft);
    entry["mult"] = Engine::enum_name(ScreenMap::BusinessPurchaseType());
    // The key is written only for inefficient upgrades, with the value 0. A reader of the data
    // must take its absence as the normal case.
    if (info.IsInefficient) entry["eff"] = 0;
    // Runs before the batch pointer is used, as in on_screen_show_listener. Keep this order, since
    // either handler may be the first to need the batch.
    create_batch();
    s_batch_business_upgrade->add_batch_data(Engine::Json::write(entry));
}

void MetricsManager::on_advisor_upgrade_listener(Advisor::UpgradeInfo info) {
    if (!info.Advisor) return;
    const Advisor& advisor = *info.Advisor;
    const auto item_type = get_advisor_item_type(advisor);
    const bool paid_currency = info.CostCurrencyAdvisor.IsValid();
    // Stays empty when the upgrade cost no advisor currency, so the spent side then lists the
    // duplicates alone.
    Items spent_currencies;
    if (paid_currency) spent_currencies = ValueList{build_virtual_currency_entry(info.CostCurrencyAdvisor)};
    const auto spent =
        build_products(nullptr,
                       ValueList{build_item_entry(item_type, info.CostDuplicates.CurrencyType().to_string(),
                                                  MathHelperTrel::to_int(info.CostDuplicates.Amount()))},
                       spent_currencies);
    // The received item is the level itself: the ID has "Advisor" replaced by "AdvisorLevel" and
    // the quantity is the level now reached, not the number of levels gained.
    const auto received =
        build_products(nullptr,
                       ValueList{build_item_entry(
                           item_type, replace_all(advisor.AdvisorID(), "Advisor", "AdvisorLevel"), advisor.Level())},
                       std::nullopt);
    const auto slot_id = advisor.BusinessSlotID();
    // Paying advisor currency on top of duplicates makes this a TradeSecondary; duplicates alone
    // make it a Trade. An advisor without a slot reports an empty location instead of the name of
    // the invalid ID.
    track_local_transaction(
        paid_currency ? TransactionType::TradeSecondary : TransactionType::Trade, "AdvisorUpgrade", &spent, &received,
        slot_id == BusinessSlotID::Invalid ? std::string() : Engine::enum_name(slot_id), info.Source);
    // The equality test ties the automation event to the one level where a speed advisor starts to
    // automate. With >=, the event would repeat on later upgrades.
    if (advisor.PerkType() != PerkType::BusinessSpeed || advisor.Level() != Advisor::ADVISOR_BUSINESS_AUTOMATED_LEVEL)
        return;
    // The advisor's world may have no business manager, and the manager may have no such slot.
    // Either case ends here, after the transaction has already been tracked.
    const auto& businesses = BusinessManager::get_world_specific(advisor.WorldType());
    const auto* slot = businesses ? businesses->get_slot(slot_id) : nullptr;
    if (!slot) return;
    track_item_action(Engine::enum_name(slot->BusinessID()), business_type(advisor.WorldType()),
                      Engine::enum_name(slot->SlotID()), "ProductionAutomated");
}

void MetricsManager::on_lineage_unlocked_listener(WorldType world, LineageType lineage) {
    if (!WorldManager::IsCurrentWorldMain()) return;
    // A lineage below the highest unlocked one is skipped, while one equal to it passes. This
    // holds whether the manager counts the new lineage before or after this signal.
    if (lineage < LineageManager::get_highest_unlocked_lineage(world)) return;
    auto& data = get_event_data_dict();
    data["featureName"] = LineageManager::get_display_name(lineage);
    data["featureType"] = "Lineage";
    data["featureID"] = Engine::enum_name(lineage);
    track_event(Ostrik::MetricEventData("featureUnlocked", data));
}

void MetricsManager::on_lineage_type_changed_listener(LineageType previous, LineageType current) {
    if (!WorldManager::IsCurrentWorldMain() || MainRank() > RANK_LIMIT_LINEAGE_SWITCHED) return;
    // The unlock test looks at the lineage shown on the map screen, not at the current argument.
    if (!LineageManager::is_unlocked(WorldType::Main, ScreenMap::LineageType())) return;
    const auto name = Engine::enum_name(current);
    track_ui_interaction(name, "LineageSwitched", "Lineage", name, Engine::enum_name(previous));
}

void MetricsManager::on_welcome_to_lineage_finished_listener(std::string) {
    const auto& ranks = PlayerRankManager::WorldSpecificMain();
    // The delay runs from the moment the rank-up became available. Without a rank manager the
    // start is the current time, which brings the delay to about zero.
    const double available = ranks ? ranks->RankUpAvailableTime() : TimeManager::CurrentTime();
    auto& data = get_event_data_dict();
    data["levelUpName"] = "PlayerLevel";
    data["actionDelay"] = static_cast<float>(TimeManager::CurrentTime() - available);
    track_event(Ostrik::MetricEventData("levelUp", data));
}

void MetricsManager::on_trade_level_changed_listener(Trade& trade, int old_level, int new_level) {
    // Levels below the lifetime best are climbed again without a report. With a best of 12, going
    // from 4 to 5 is silent, while going from 11 to 12 passes.
    if (new_level < trade.HighestLevelLifetime()) return;
    const auto lineage = Engine::enum_name(trade.LineageType());
    // The cost is looked up with old_level, the level the upgrade started from; new_level would
    // ask for the price of the next step.
    const auto spent =
        build_products(nullptr, std::nullopt,
                       ValueList{ValueMap{{"virtualCurrencyType", "GRIND"},
                                          {"virtualCurrencyName", trade.CurrencyTypeCost().to_string()},
                                          {"virtualCurrencyAmount", to_metric(trade.get_upgrade_cost(old_level))}}});
    // The quantity is the level reached, so going from 4 to 5 reports 5 and not 1.
    const auto received =
        build_products(nullptr, ValueList{build_item_entry("Trade", lineage, new_level)}, std::nullopt);
    track_local_transaction(TransactionType::Trade,
                            trade.WorldType() == WorldType::Main ? "LineageTrade" : "FestivalLineageTrade", &spent,
                            &received, lineage, std::to_string(new_level));
}

// Free and VIP boosts report a free transaction with nothing spent. Video reports IncentVideo with
// one video spent. VideoConsolation also lists the video but stays free and carries the error
// "VideoFailed". Other sources send nothing.
void MetricsManager::on_profit_boost_activated_listener(WorldType world, double seconds, ProfitBoostSource source) {
    TransactionType type = TransactionType::Free;
    bool video = false;
    std::string error;
    switch (source) {
        case ProfitBoostSource::Free:
        case ProfitBoostSource::VIP: break;
        case ProfitBoostSource::Video:
            type = TransactionType::IncentVideo;
            video = true;
            break;
        case ProfitBoostSource::VideoConsolation:
            video = true;
            error = "VideoFailed";
            break;
        default: return;
    }
    Items spent_items;
    if (video) spent_items = ValueList{build_item_entry("Video", Engine::enum_name(IncentType::VideoProfitBoost), 1)};
    const auto spent = build_products(nullptr, spent_items, std::nullopt);
    // The quantity of the boost is its duration in seconds, so a two-hour boost reports 7200.
    const auto received = build_products(
        nullptr, ValueList{build_item_entry("ProfitBoost", "ProfitBoost", MathHelperTrel::to_int(seconds))},
        std::nullopt);
    track_local_transaction(type, "ProfitBoost", &spent, &received,
                            world == WorldType::Main ? "ScreenProfitBoost" : "FestivalScreenProfitBoost", {}, error);
}

void MetricsManager::on_player_rank_changed_listener(WorldType world, int, int new_rank,
                                                     std::vector<std::shared_ptr<RewardBase>>) {
    // Runs for all worlds and before the events below, so the global level data is refreshed by
    // the time they are tracked.
    add_global_data_level(world);
    if (MainRank() <= RANK_LIMIT_RANK_UP_AVAILABLE) track_debug("RankUp_RankUp");
    // Festival ranks send their levelUp here and stop. For the main world that event comes from
    // on_welcome_to_lineage_finished_listener, which can also measure the delay.
    if (world != WorldType::Main) {
        auto& data = get_event_data_dict();
        data["levelUpName"] = "FestivalLevel";
        track_event(Ostrik::MetricEventData("levelUp", data));
        return;
    }
    // Ranks without an entry in the table send nothing. A listed rank reports the same event name
    // to both AppsFlyer and Tapjoy.
    const auto found = CPE_RANK_EVENTS().find(new_rank);
    if (found == CPE_RANK_EVENTS().end()) return;
    Ostrik::AppsFlyer::track_event(found->second);
    Ostrik::TapjoyAdapter::action_complete(found->second);
}

void MetricsManager::on_player_rank_progress_changed_listener(WorldType world, int) {
    add_global_data_progress(world);
    if (world != WorldType::Main) return;
    const auto& ranks = PlayerRankManager::WorldSpecificMain();
    // Ready means that prestige is possible and no rank-up is running. No earlier report is
    // remembered here, so a further progress change in that state calls track_debug again.
    if (!ranks || !ranks->CanPrestige() || ranks->IsRankingUp()) return;
    if (MainRank() <= RANK_LIMIT_RANK_UP_AVAILABLE) track_debug("RankUp_Available");
}

void MetricsManager::on_leaderboard_show_started_listener() {
    if (MainRank() <= RANK_LIMIT_RANK_UP_AVAILABLE) track_debug("RankUp_LeaderboardDisplayed");
}

}  // namespace Trel
