/*
 * Decides, for the different kinds of local notification, whether one can be scheduled now and at
 * what moment it should fire. IsSchedulable reads the live state of shop, quests, boosts and
 * festivals, and DateToFireWithoutDelay reads it again to turn remaining seconds or a festival
 * date into a point in time. Because the two read separately, the date methods have fallbacks of
 * their own for a manager or schedule that is absent. The lapsed notification differs: its state
 * goes into the text, as income expected by the fire date. The describe functions at the end give
 * reflection the base type and the stored fields.
 */
#include "game/messaging/notifications/notification_kinds.h"

#include <algorithm>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/festivals/festival_schedule_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/shop/crates/product_crate.h"
#include "game/shop/offers/product_advisor.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/text/string_helper.h"

namespace Trel {

namespace {

const Engine::Ref<ProductManager>& products_of(WorldType world) {
    return ProductManager::get_world_specific(world);
}

/// The world's free crate, while its shop is open.
ProductCrate* open_free_crate(WorldType world) {
    const auto& products = products_of(world);
    // The manager pointer can be null, so it is tested before use. A locked shop gives null too,
    // which leaves callers a single null check for both cases.
    if (!products || !products->IsUnlocked()) return nullptr;
    return products->FreeCrate().get();
}

bool is_current_festival(WorldType world) {
    return world == FestivalManager::CurrentFestival();
}

}  // namespace

bool NotificationShopCrateReady::IsSchedulable() const {
    if (!passes_festival_gate()) return false;
    ProductCrate* crate = open_free_crate(WorldType());
    // refresh_cooldown leaves the timer idle when the held crates are at their limit, so an idle
    // timer means there is no refill to announce.
    if (!crate || !crate->Cooldown() || !crate->Cooldown()->IsActive()) return false;
    // A festival crate must refill before the festival ends: with 7000 seconds on the timer and
    // 5000 left of the festival, nothing is scheduled. The main world has no such end.
    return IsMain() || crate->Cooldown()->SecondsRemaining() < FestivalManager::TimeRemaining();
}

Engine::DateTime NotificationShopCrateReady::DateToFireWithoutDelay() const {
    ProductCrate* crate = open_free_crate(WorldType());
    // Without a crate or timer the wait counts as 0 and the date becomes now().
    const double seconds = crate && crate->Cooldown() ? crate->Cooldown()->SecondsRemaining() : 0;
    return now().add_clamped(Engine::TimeSpan::from_seconds(seconds));
}

bool NotificationShopCrateAvailable::IsSchedulable() const {
    if (!passes_festival_gate()) return false;
    const auto& products = products_of(WorldType());
    // IsFreeCrateAvailable needs a crate that was found as well as a held count above zero, so a
    // crate whose lookup failed is not announced.
    return products && products->FreeCrate() && products->FreeCrate()->IsFreeCrateAvailable();
}

bool NotificationQuestCrateAvailable::IsSchedulable() const {
    if (!passes_festival_gate()) return false;
    const auto& quests = QuestManager::get_world_specific(WorldType());
    return quests && quests->NumCompleteQuests() > 0;
}

bool NotificationAdvisorGachaAvailable::IsSchedulable() const {
    if (!IsMain() && !is_current_festival(WorldType())) return false;
    const auto& products = products_of(WorldType());
    // The cooldown has to be running, because its end is the moment that DateToFireWithoutDelay
    // returns.
    return products && products->IsUnlocked() && ProductAdvisor::get_cooldown(WorldType()).IsActive();
}

Engine::DateTime NotificationAdvisorGachaAvailable::DateToFireWithoutDelay() const {
    const double seconds = ProductAdvisor::get_cooldown(WorldType()).SecondsRemaining();
    // The lower bound keeps the date from falling into the past: -5 seconds gives now(), 90 gives
    // a minute and a half from now.
    return now().add_clamped(Engine::TimeSpan::from_seconds(std::max(0.0, seconds)));
}

bool NotificationProfitBoostReady::IsSchedulable() const {
    const double remaining = ProfitBoostManager::get_seconds_remaining(WorldType());
    // With no boost running there is nothing to run out. The opposite test in
    // NotificationProfitBoostAvailable uses the same limit, so one remaining time cannot satisfy
    // both.
    if (remaining <= 0) return false;
    return IsMain() || (FestivalManager::IsUnlocked() && is_current_festival(WorldType()) &&
                        remaining < FestivalManager::TimeRemaining());
}

Engine::DateTime NotificationProfitBoostReady::DateToFireWithoutDelay() const {
    const double seconds = ProfitBoostManager::get_seconds_remaining(WorldType());
    return now().add_clamped(Engine::TimeSpan::from_seconds(std::max(0.0, seconds)));
}

bool NotificationProfitBoostAvailable::IsSchedulable() const {
    return passes_festival_gate() && ProfitBoostManager::get_is_unlocked(WorldType()) &&
           ProfitBoostManager::get_seconds_remaining(WorldType()) <= 0;
}

bool NotificationFestivalStarted::IsSchedulable() const {
    // Compares with the next festival, not the current one, since this is scheduled ahead of the
    // start. Once the countdown is at 0 it is too late.
    return FestivalManager::IsUnlocked() && WorldType() == FestivalManager::NextFestival() &&
           FestivalManager::SecondsUntilNextFestival() > 0;
}

Engine::DateTime NotificationFestivalStarted::DateToFireWithoutDelay() const {
    const FestivalSchedule* next = FestivalScheduleManager::NextFestival();
    // Without a next festival the farthest date is returned rather than now(), so a missing
    // schedule does not read as an immediate message.
    return next ? next->DateStart().to_local() : Engine::DateTime::MAX;
}

bool NotificationFestivalEnding::IsSchedulable() const {
    // Strictly more than 3600 seconds must be left; exactly 3600 is refused.
    return FestivalManager::IsUnlocked() && is_current_festival(WorldType()) && FestivalManager::TimeRemaining() > 3600;
}

Engine::DateTime NotificationFestivalEnding::DateToFireWithoutDelay() const {
    const FestivalSchedule* current = FestivalScheduleManager::CurrentFestival();
    // The negative span moves the date back from the end: with m_hours at 4, an end at 18:00 local
    // time gives 14:00.
    return current ? current->DateEnd().to_local().add_clamped(Engine::TimeSpan::from_hours(-m_hours))
                   : Engine::DateTime::MAX;
}

bool NotificationFestivalEnded::IsSchedulable() const {
    return FestivalManager::IsUnlocked() && is_current_festival(WorldType());
}

Engine::DateTime NotificationFestivalEnded::DateToFireWithoutDelay() const {
    const FestivalSchedule* current = FestivalScheduleManager::CurrentFestival();
    return current ? current->DateEnd().to_local() : Engine::DateTime::MAX;
}

std::vector<int> NotificationPlayerLapsed::valid_notification_types() const {
    std::vector<int> types;
    // Counts through the numeric values, which works because they are consecutive: 10000 to 10011
    // gives twelve entries. A gap in the enum would put a number without a name in the list.
    for (int type = int(NotificationType::PlayerLapsed_00); type <= int(NotificationType::PlayerLapsed_11); ++type)
        types.push_back(type);
    return types;
}

std::string NotificationPlayerLapsed::Body() const {
    const auto& trades = TradeManager::WorldSpecificMain();
    const double rate = trades ? trades->CurrencySoftRate() : 0;
    // DateToFireWithoutDelay is now() for this kind, so the span is what DateToFire adds to it. At
    // a rate of 2 and a span of 7200 seconds, the amount is 14400.
    const double seconds = (DateToFire() - now()).TotalSeconds();
    // A huge rate times the span can overflow to infinity; the cap hands the text builder a finite
    // number instead.
    const double amount = std::min(rate * seconds, 1e308);
    if (amount > 0) return Engine::Localization::Format(TickerLocalizeKey(), StringHelper::build_string(amount));
    return Engine::Localization::Get(LOCALIZATION_KEY_NO_INCOME);
}

// There are no fields of its own to describe, so this just ties the type to its base.
void NotificationShopCrateReady::describe(Engine::TypeInfo<NotificationShopCrateReady>& type) {
    type.base<LocalNotificationBaseTrel>();
}
void NotificationShopCrateAvailable::describe(Engine::TypeInfo<NotificationShopCrateAvailable>& type) {
    type.base<LocalNotificationBaseTrel>();
}
void NotificationQuestCrateAvailable::describe(Engine::TypeInfo<NotificationQuestCrateAvailable>& type) {
    type.base<LocalNotificationBaseTrel>();
}
void NotificationAdvisorGachaAvailable::describe(Engine::TypeInfo<NotificationAdvisorGachaAvailable>& type) {
    type.base<LocalNotificationBaseTrel>();
}
void NotificationProfitBoostReady::describe(Engine::TypeInfo<NotificationProfitBoostReady>& type) {
    type.base<LocalNotificationBaseTrel>();
}
void NotificationProfitBoostAvailable::describe(Engine::TypeInfo<NotificationProfitBoostAvailable>& type) {
    type.base<LocalNotificationBaseTrel>();
}
void NotificationFestivalStarted::describe(Engine::TypeInfo<NotificationFestivalStarted>& type) {
    type.base<LocalNotificationBaseTrel>();
}
void NotificationFestivalEnding::describe(Engine::TypeInfo<NotificationFestivalEnding>& type) {
    // The string is the name by which reflection knows the field, so it does not follow a rename
    // of the member by itself.
    type.base<LocalNotificationBaseTrel>().field("m_hours", &NotificationFestivalEnding::m_hours);
}
void NotificationFestivalEnded::describe(Engine::TypeInfo<NotificationFestivalEnded>& type) {
    type.base<LocalNotificationBaseTrel>();
}
void NotificationPlayerLapsed::describe(Engine::TypeInfo<NotificationPlayerLapsed>& type) {
    type.base<LocalNotificationBaseTrel>().field("m_notification_type", &NotificationPlayerLapsed::m_notification_type);
}

}  // namespace Trel
