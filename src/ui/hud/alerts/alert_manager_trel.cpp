/*
 * Turns game state into alert counts: the update methods ask the advisor, festival, trade and
 * lineage code for a number or a flag and hand it to `AlertManager`. `setup` subscribes the static
 * listeners, registers three of the rules and judges the lineage alerts once; from then on the
 * listeners rerun the rules their events touch. Currency, business and map events turn a world and
 * a lineage index into an alert in `update_lineage_of_index` and end in
 * `update_lineage_unlock_ready`. A suppression set there stays until a rank change, or for
 * festival lineages also a schedule change or world reset, releases it.
 */
#include "ui/hud/alerts/alert_manager_trel.h"

#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/trades/trade.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

namespace {

using Change = Currency::CurrencyChange;

// Element i belongs to the lineage at index i + 1, so the order matters here and in the festival
// list below. The lineage at index 0 has no alert.
constexpr std::array<AlertType, 4> MAIN_LINEAGE_ALERTS{AlertType::Lineage01UnlockReady, AlertType::Lineage02UnlockReady,
                                                       AlertType::Lineage03UnlockReady,
                                                       AlertType::Lineage04UnlockReady};
constexpr std::array<AlertType, 4> FESTIVAL_LINEAGE_ALERTS{
    AlertType::FestivalLineage01UnlockReady, AlertType::FestivalLineage02UnlockReady,
    AlertType::FestivalLineage03UnlockReady, AlertType::FestivalLineage04UnlockReady};
// Adding and removing listeners both walk this list, so a currency added here is also
// unsubscribed.
constexpr std::array<std::string_view, 2> ADVISOR_CURRENCIES{CurrencyType::CURRENCY_ADVISOR,
                                                             CurrencyType::CURRENCY_FESTIVAL_ADVISOR};

// Gives `Invalid` rather than reading past the list: with 3 lineages, indices 0 to 2 are found and
// 3 is not. Callers can therefore ask for all of 1 to 4 in a world that has fewer.
LineageType lineage_at(WorldType world, int index) {
    const auto lineages = LineageEnums::get_lineages(world);
    return index >= 0 && index < std::ssize(lineages) ? lineages[index] : LineageType::Invalid;
}

// Rank holds back the main world alone; for a festival this is false at any rank.
bool is_below_lineage_tabs(WorldType world) {
    return world == WorldType::Main &&
           PlayerRankManager::get_rank(WorldType::Main) < TrelSettings::UnlockRankLineageTabs();
}

}  // namespace

void AlertManagerTrel::setup() {
    add_listeners();
    // `update_trades` is not in this list: it runs from the trade and world change listeners.
    AlertManager::register_update_methods({&update_advisor_new, &update_advisor_upgrades, &update_festivals});
    // Below this rank the main lineage alerts are not judged at startup.
    if (PlayerRankManager::get_rank(WorldType::Main) >= TrelSettings::UnlockRankLineageTabs()) {
        for (int index = 1; index <= 4; ++index)
            update_lineage_unlock_ready(MAIN_LINEAGE_ALERTS[index - 1], lineage_at(WorldType::Main, index), false);
    }
    const WorldType festival = FestivalManager::ActiveFestival();
    // Leaves the whole method, so a step that does not depend on a festival has to go above this
    // line.
    if (festival == WorldType::Invalid) return;
    for (int index = 1; index <= 4; ++index) {
        const LineageType lineage = lineage_at(festival, index);
        if (lineage != LineageType::Invalid)
            update_lineage_unlock_ready(FESTIVAL_LINEAGE_ALERTS[index - 1], lineage, false);
    }
}

void AlertManagerTrel::add_listeners() {
    // Clearing first lets `setup` run again without a listener being called twice for one event.
    // On the first run there is nothing to remove yet, so removal has to tolerate that.
    remove_listeners();
    Currency::add_category_change_listener(CurrencyType::CATEGORY_ADVISOR_DUPLICATES,
                                           Change(&on_advisor_duplicates_changed_listener));
    Currency::add_category_change_listener(CurrencyType::CATEGORY_LINEAGE,
                                           Change(&on_lineage_currency_changed_listener));
    for (const std::string_view currency : ADVISOR_CURRENCIES)
        Currency::add_currency_change_listener(currency, Change(&on_advisor_currency_changed_listener));
    BusinessSlot::on_business_unlocked_event.subscribe(&on_business_unlocked_listener);
    FestivalManager::on_festival_schedule_changed_event.subscribe(&on_festival_schedule_changed_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(&on_player_rank_changed_listener);
    ScreenMap::on_lineage_type_changed_event.subscribe(&on_lineage_type_changed_listener);
    ScreenBase::on_screen_show_event.subscribe(&on_screen_show_listener);
    Trade::on_trade_level_changed_event.subscribe(&on_trade_level_changed_listener);
    TradeManager::on_num_upgradable_trades_changed_event.subscribe(&on_num_upgradable_trades_changed_listener);
    WorldManager::on_world_change_start_event.subscribe(&on_world_change_start_listener);
    WorldManager::on_world_reset_event.subscribe(&on_world_reset_listener);
}

// Mirrors `add_listeners` entry for entry; a subscription missing here would pile up with each
// further `setup`.
void AlertManagerTrel::remove_listeners() {
    Currency::remove_category_change_listener(CurrencyType::CATEGORY_ADVISOR_DUPLICATES,
                                              Change(&on_advisor_duplicates_changed_listener));
    Currency::remove_category_change_listener(CurrencyType::CATEGORY_LINEAGE,
                                              Change(&on_lineage_currency_changed_listener));
    for (const std::string_view currency : ADVISOR_CURRENCIES)
        Currency::remove_currency_change_listener(currency, Change(&on_advisor_currency_changed_listener));
    BusinessSlot::on_business_unlocked_event.unsubscribe(&on_business_unlocked_listener);
    FestivalManager::on_festival_schedule_changed_event.unsubscribe(&on_festival_schedule_changed_listener);
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(&on_player_rank_changed_listener);
    ScreenMap::on_lineage_type_changed_event.unsubscribe(&on_lineage_type_changed_listener);
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    Trade::on_trade_level_changed_event.unsubscribe(&on_trade_level_changed_listener);
    TradeManager::on_num_upgradable_trades_changed_event.unsubscribe(&on_num_upgradable_trades_changed_listener);
    WorldManager::on_world_change_start_event.unsubscribe(&on_world_change_start_listener);
    WorldManager::on_world_reset_event.unsubscribe(&on_world_reset_listener);
}

// The rules

void AlertManagerTrel::update_advisor_new() {
    const auto& advisors = AdvisorManager::CurrentWorldSpecific();
    // The condition groups as (advisors && unlocked) ? count : 0, so the pointer is tested before
    // it is used, and a world without advisors clears the alert.
    AlertManager::set_active(AlertType::AdvisorNew,
                             advisors && AdvisorManager::IsUnlocked() ? advisors->NumNewAdvisors() : 0);
}

// The count depends on both duplicates and advisor currency, so listeners for either one lead
// here.
void AlertManagerTrel::update_advisor_upgrades() {
    const auto& advisors = AdvisorManager::CurrentWorldSpecific();
    AlertManager::set_active(AlertType::AdvisorUpgrades,
                             advisors && AdvisorManager::IsUnlocked() ? advisors->NumUpgradeableAdvisors() : 0);
}

void AlertManagerTrel::update_festivals() {
    const bool running = FestivalManager::IsActive();
    const bool screen = FestivalManager::IsUnlockedScreen();
    const bool unlocked = FestivalManager::IsUnlocked();
    // The flags overlap on purpose of the rules, not one state at a time. With a festival running,
    // the screen unlocked and the festival itself still locked, `FestivalAvailable`,
    // `FestivalAvailableLocked` and `FestivalPreviewLocked` are on, while `FestivalComingSoon` and
    // `FestivalPreview` are off.
    AlertManager::set_active(AlertType::FestivalAvailable, running);
    AlertManager::set_active(AlertType::FestivalAvailableLocked, running && screen && !unlocked);
    AlertManager::set_active(AlertType::FestivalComingSoon, unlocked && !running);
    AlertManager::set_active(AlertType::FestivalPreview, screen && !running);
    AlertManager::set_active(AlertType::FestivalPreviewLocked, screen && !unlocked);
    // Independent of the three flags above, so rewards left unclaimed can raise it when no
    // festival is running.
    AlertManager::set_active(AlertType::FestivalReward, FestivalManager::HasUnclaimedRewards());
}

void AlertManagerTrel::update_trades() {
    const auto& trades = TradeManager::CurrentWorldSpecific();
    AlertManager::set_active(AlertType::TradesAvailable, trades ? trades->NumUpgradableTrades() : 0);
}

// Follows a lineage through its stages: while locked, the alert tells that it is ready to unlock;
// once unlocked, that its first business can be bought or has been bought; after that it is
// suppressed. The order of the tests matters, as each stage returns before the next is looked at.
void AlertManagerTrel::update_lineage_unlock_ready(AlertType alert_type, LineageType lineage_type,
                                                   bool has_seen_lineage) {
    if (lineage_type == LineageType::Invalid) return;
    const WorldType world = WorldManager::CurrentWorld();
    if (!LineageManager::is_unlocked(world, lineage_type))
        return AlertManager::set_active(alert_type, LineageManager::is_lineage_ready(world, lineage_type));

    const auto& businesses = BusinessManager::CurrentWorldSpecific();
    // Slot 0 stands for the whole lineage; the others are not looked at.
    const BusinessSlot* slot = businesses ? businesses->get_slot(lineage_type, 0) : nullptr;
    if (!slot) return AlertManager::set_active(alert_type, 0);
    const bool is_bought = !slot->IsLocked();
    // Bought at level 1 but not yet seen, the alert stays unsuppressed; seeing the lineage or
    // reaching level 2 ends that. `has_seen_lineage` has no effect while the business is still
    // locked.
    if ((has_seen_lineage && is_bought) || slot->Level() > 1)
        AlertManager::suppress(alert_type, SuppressionType::Forever);
    // Also runs after a suppression, so the count stays truthful underneath it. For a locked slot
    // that costs 10, holding 12 gives active and holding 8 gives inactive; once bought, the
    // balance no longer counts.
    AlertManager::set_active(alert_type, is_bought || CurrencyManager::has_amount(slot->UnlockCost()));
}

// Lifts suppressions so that a new schedule or a reset world can alert afresh. It judges no
// counts; that is left to the update methods.
void AlertManagerTrel::release_festival_alerts() {
    for (const AlertType type :
         {AlertType::FestivalAvailable, AlertType::FestivalComingSoon, AlertType::FestivalPreview})
        AlertManager::release(type, SuppressionType::Forever);
    for (const AlertType type : FESTIVAL_LINEAGE_ALERTS) AlertManager::release(type, SuppressionType::Forever);
}

void AlertManagerTrel::toggle_alert_banners() {
    // The lineage is checked only if the map is the active screen, so on other screens the banners
    // go off whatever is unlocked.
    const bool is_map = static_cast<bool>(ScreenManager::get_active().as<ScreenMap>());
    AlertManager::toggle_banners(is_map &&
                                 LineageManager::is_unlocked(WorldManager::CurrentWorld(), ScreenMap::LineageType()));
}

// Events

AlertType AlertManagerTrel::lineage_alert(WorldType world, int index) {
    // Keeps `index - 1` within the four elements: 1 reads element 0 and 4 reads element 3.
    if (index < 1 || index > 4) return AlertType::Invalid;
    // Any world other than `Main` takes the festival alerts.
    return world == WorldType::Main ? MAIN_LINEAGE_ALERTS[index - 1] : FESTIVAL_LINEAGE_ALERTS[index - 1];
}

// Callers may pass an index without an alert, such as 0 for the first lineage, and nothing
// happens.
void AlertManagerTrel::update_lineage_of_index(WorldType world, int index, bool has_seen_lineage) {
    const AlertType alert = lineage_alert(world, index);
    if (alert != AlertType::Invalid) update_lineage_unlock_ready(alert, lineage_at(world, index), has_seen_lineage);
}

void AlertManagerTrel::on_advisor_duplicates_changed_listener(Currency&, double, std::string_view) {
    update_advisor_new();
    update_advisor_upgrades();
}

void AlertManagerTrel::on_lineage_currency_changed_listener(Currency& currency, double, std::string_view) {
    const LineageType lineage = CurrencyType::get_lineage_type(currency.CurrencyType());
    const WorldType world = LineageEnums::get_world(lineage);
    // A change in the currency of index 2 rejudges the alert of index 3. Index 4 is left out
    // below, since 5 has no alert.
    const int index = LineageEnums::get_lineage_index(lineage);
    // The currency of one lineage pays for the next.
    if (index >= 0 && index <= 3) update_lineage_of_index(world, index + 1, false);
}

void AlertManagerTrel::on_business_unlocked_listener(BusinessSlot& slot) {
    if (!slot.IsLineageBusiness() || is_below_lineage_tabs(WorldManager::CurrentWorld())) return;
    // A purchase made while the map shows this lineage counts as seen, so the alert is suppressed
    // at once; one made from elsewhere leaves it up until the player arrives.
    const bool has_seen_lineage = ScreenMap::LineageType() == slot.LineageType();
    update_lineage_of_index(slot.WorldType(), LineageEnums::get_lineage_index(slot.LineageType()), has_seen_lineage);
}

// Arriving at a lineage of the main world counts as having seen it; a festival's lineage is judged again later.
void AlertManagerTrel::on_lineage_type_changed_listener(LineageType, LineageType current) {
    toggle_alert_banners();
    const WorldType world = LineageEnums::get_world(current);
    const int index = LineageEnums::get_lineage_index(current);
    // For a main lineage whose first business is not bought yet, arriving changes nothing about
    // suppression, so its alert can still show.
    if (index >= 1 && index <= 4) update_lineage_of_index(world, index, world == WorldType::Main);
}

void AlertManagerTrel::on_player_rank_changed_listener(WorldType world, int, int, const PlayerRankManager::Rewards&) {
    const auto& alerts = world == WorldType::Main ? MAIN_LINEAGE_ALERTS : FESTIVAL_LINEAGE_ALERTS;
    // All counts drop to 0 before any suppression is lifted, so no old count is left to show at
    // the moment of release. Nothing is judged again here; a later currency, business or map event
    // does that.
    for (const AlertType alert : alerts) AlertManager::set_active(alert, 0);
    for (const AlertType alert : alerts) AlertManager::release(alert, SuppressionType::Forever);
}

}  // namespace Trel
