/*
 * Feeds analytics from the game's events and turns game objects into the maps that the metrics
 * carry. add_listeners() and remove_listeners() are mirror images that tie the static listeners to
 * the game. The global data, sent along with metrics, is filled once by setup_global_data() and
 * then kept current by the currency and world listeners, with different keys for the main world
 * and a festival. Rewards and prices are sorted into an item list and a currency list, which
 * build_products() hands to the DeltaDNA conversion.
 */
#include "game/analytics/metrics_manager.h"

#include "framework/analytics/deltadna/deltadna_metrics_adapter.h"
#include "framework/analytics/metrics.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "game/analytics/qv_velmo.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/economy/rewards/reward_festival.h"
#include "game/economy/rewards/reward_pack.h"
#include "game/economy/trades/trade.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/events/bidding/bidding_pitch.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/incentives/incentivize_manager.h"
#include "game/events/lucky/lucky_event.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/messaging/consent/ios_ad_tracking_manager.h"
#include "game/shop/offers/player_segment_manager.h"
#include "game/shop/prices/product_price.h"
#include "game/shop/products/product_base.h"
#include "game/spine/helpers/math_helper_trel.h"
#include "game/spine/main/main_state.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/scroll/scrollable_rows.h"
#include "ui/crates/popup_crate_info.h"
#include "ui/hud/video/video_controller.h"
#include "ui/map/screen/screen_map.h"
#include "ui/messaging/popup_rate_us.h"
#include "ui/progression/leaderboard/widget_leaderboard.h"
#include "ui/settings/screen_settings.h"

namespace Trel {
namespace {

using Engine::ValueList;
using Engine::ValueMap;

// The same ids serve for subscribing, unsubscribing and reading balances, so a currency listener
// and its removal name the same currency.
constexpr std::string_view CURRENCY_ADVISOR = "CurrencyAdvisor";
constexpr std::string_view CURRENCY_FESTIVAL_ADVISOR = "CurrencyFestivalAdvisor";
constexpr std::string_view CURRENCY_PREMIUM = "CurrencyPremium";
// Subtracted from a festival's world number to get the id that analytics receives: world 60000012
// is sent as festival 12.
constexpr int FESTIVAL_NUMBER_BASE = 60000000;

using Change = Currency::CurrencyChange;

}  // namespace

// A rank without an entry, such as 11, has no event name, so a lookup has to allow for a miss. The
// table is built on the first call and lives until the program ends, which makes the returned
// reference lasting.
const std::map<int, std::string>& MetricsManager::CPE_RANK_EVENTS() {
    static const std::map<int, std::string> s_events{{5, "RankAchieved_005"},
                                                     {10, "RankAchieved_010"},
                                                     {12, "RankAchieved_012"},
                                                     {15, "RankAchieved_015"},
                                                     {20, "RankAchieved_020"}};
    return s_events;
}

// Besides naming main-world advisors, this table is the fallback for festival advisors whose
// rarity has no festival entry.
const std::map<AdvisorRarityType, std::string>& MetricsManager::ADVISOR_RARITY_ITEM_TYPES() {
    static const std::map<AdvisorRarityType, std::string> s_types{{AdvisorRarityType::Common, "AdvisorCommon"},
                                                                  {AdvisorRarityType::Epic, "AdvisorEpic"},
                                                                  {AdvisorRarityType::Event, "AdvisorEvent"},
                                                                  {AdvisorRarityType::Legendary, "AdvisorLegendary"},
                                                                  {AdvisorRarityType::Rare, "AdvisorRare"}};
    return s_types;
}

// Lists only two rarities. get_advisor_item_type() forms the others by putting "Festival" before
// the main-world name, which would give the same text for these two as well.
const std::map<AdvisorRarityType, std::string>& MetricsManager::ADVISOR_RARITY_ITEM_TYPES_FESTIVAL() {
    static const std::map<AdvisorRarityType, std::string> s_types{{AdvisorRarityType::Common, "FestivalAdvisorCommon"},
                                                                  {AdvisorRarityType::Rare, "FestivalAdvisorRare"}};
    return s_types;
}

// Names only the base class; this class adds no fields to the type description.
void MetricsManager::describe(Engine::TypeInfo<MetricsManager>& type) {
    type.base<MetricsManagerBase>();
}

// Listeners

void MetricsManager::add_listeners() {
    // The base subscribes first here and unsubscribes last in remove_listeners(), so its own
    // listeners are in place for the whole time that these are.
    MetricsManagerBase::add_listeners();
    // The batch is there before the first screen, so that no upgrade or screen finds it missing.
    create_batch();
    // A subscription added to this list needs its counterpart in remove_listeners() with the same
    // function; otherwise the listener goes on sending metrics after the others are gone.
    Advisor::on_advisor_upgrade_event.subscribe(&on_advisor_upgrade_listener);
    BiddingMinigameManager::on_pitch_reward_claimed_event.subscribe(&on_pitch_reward_claimed_listener);
    BiddingPitch::on_pitch_started_event.subscribe(&on_pitch_started_listener);
    BusinessSlot::on_business_milestone_claimed_event.subscribe(&on_business_milestone_claimed_listener);
    BusinessSlot::on_economy_cycle_created_event.subscribe(&on_economy_cycle_created_listener);
    BusinessSlot::on_business_unlocked_event.subscribe(&on_business_unlocked_listener);
    BusinessSlot::on_business_upgraded_event.subscribe(&on_business_upgraded_listener);
    // Currency changes are registered under a currency id instead of on a static event. Removal
    // has to pass the same id and the same function, wrapped in Change again.
    Currency::add_currency_change_listener(CURRENCY_ADVISOR, Change(&on_currency_advisor_changed_listener));
    Currency::add_currency_change_listener(CURRENCY_FESTIVAL_ADVISOR,
                                           Change(&on_currency_festival_advisor_changed_listener));
    Currency::add_currency_change_listener(CURRENCY_PREMIUM, Change(&on_currency_premium_changed_listener));
    FestivalManager::on_festival_rewards_claimed_event.subscribe(&on_festival_rewards_claimed_listener);
    IncentivizeManager::on_points_applied_event.subscribe(&on_points_applied_listener);
    IOSAdTrackingManager::on_permission_state_changed_event.subscribe(&on_permission_state_changed_listener);
    IOSAdTrackingManager::on_show_finished_event.subscribe(&on_show_finished_listener);
    LineageManager::on_lineage_unlocked_event.subscribe(&on_lineage_unlocked_listener);
    LuckyEventManager::on_lucky_event_activated_event.subscribe(&on_lucky_event_activated_listener);
    LuckyEventManager::on_lucky_event_available_event.subscribe(&on_lucky_event_available_listener);
    LuckyEventBase::on_lucky_event_claimed_event.subscribe(&on_lucky_event_claimed_listener);
    MainState::on_main_notifications_changed_event.subscribe(&on_main_notifications_changed_listener);
    MainState::on_main_vibration_changed_event.subscribe(&on_main_vibration_changed_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(&on_player_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.subscribe(&on_player_rank_progress_changed_listener);
    PlayerSegmentManager::on_segment_changed_event.subscribe(&on_segment_changed_listener);
    PopupBase::on_popup_dismiss_start_event.subscribe(&on_popup_dismiss_start_listener);
    PopupBase::on_popup_show_event.subscribe(&on_popup_show_listener);
    PopupCrateInfo::on_quest_hint_click_event.subscribe(&on_quest_hint_click_listener);
    PopupRateUs::on_popup_rate_us_rate_event.subscribe(&on_popup_rate_us_rate_listener);
    ProductBase::on_product_purchased_event.subscribe(&on_product_purchased_listener);
    ProfitBoostManager::on_profit_boost_activated_event.subscribe(&on_profit_boost_activated_listener);
    QuestManager::on_quest_activated_event.subscribe(&on_quest_activated_listener);
    QuestManager::on_quest_removed_event.subscribe(&on_quest_removed_listener);
    Quest::on_quest_claimed_event.subscribe(&on_quest_claimed_listener);
    Quest::on_quest_progress_event.subscribe(&on_quest_progress_listener);
    RewardBase::on_reward_claimed_event.subscribe(&on_reward_claimed_listener);
    ScreenBase::on_screen_show_event.subscribe(&on_screen_show_listener);
    ScreenMap::on_lineage_type_changed_event.subscribe(&on_lineage_type_changed_listener);
    ScreenMap::on_welcome_to_lineage_finished_event.subscribe(&on_welcome_to_lineage_finished_listener);
    ScreenSettings::on_volume_music_changed_event.subscribe(&on_volume_music_changed_listener);
    ScreenSettings::on_volume_sfx_changed_event.subscribe(&on_volume_sfx_changed_listener);
    Trade::on_trade_level_changed_event.subscribe(&on_trade_level_changed_listener);
    TutorialBase::on_tutorial_show_event.subscribe(&on_tutorial_show_listener);
    UIManager::on_ui_incent_redirect_event.subscribe(&on_ui_incent_redirect_listener);
    VideoController::on_video_complete_event.subscribe(&on_video_complete_listener);
    WidgetLeaderboard::on_leaderboard_show_started_event.subscribe(&on_leaderboard_show_started_listener);
    WidgetScrollableLanguage::on_language_selected_event.subscribe(&on_language_selected_listener);
    WorldManager::on_world_change_start_event.subscribe(&on_world_change_start_listener);
}

// Undoes add_listeners() entry by entry. The batch is not dropped here, so a later add_listeners()
// finds it and goes on with it.
void MetricsManager::remove_listeners() {
    Advisor::on_advisor_upgrade_event.unsubscribe(&on_advisor_upgrade_listener);
    BiddingMinigameManager::on_pitch_reward_claimed_event.unsubscribe(&on_pitch_reward_claimed_listener);
    BiddingPitch::on_pitch_started_event.unsubscribe(&on_pitch_started_listener);
    BusinessSlot::on_business_milestone_claimed_event.unsubscribe(&on_business_milestone_claimed_listener);
    BusinessSlot::on_economy_cycle_created_event.unsubscribe(&on_economy_cycle_created_listener);
    BusinessSlot::on_business_unlocked_event.unsubscribe(&on_business_unlocked_listener);
    BusinessSlot::on_business_upgraded_event.unsubscribe(&on_business_upgraded_listener);
    // Each id must be paired with the function it was registered with, since the listener is
    // looked up under that currency.
    Currency::remove_currency_change_listener(CURRENCY_ADVISOR, Change(&on_currency_advisor_changed_listener));
    Currency::remove_currency_change_listener(CURRENCY_FESTIVAL_ADVISOR,
                                              Change(&on_currency_festival_advisor_changed_listener));
    Currency::remove_currency_change_listener(CURRENCY_PREMIUM, Change(&on_currency_premium_changed_listener));
    FestivalManager::on_festival_rewards_claimed_event.unsubscribe(&on_festival_rewards_claimed_listener);
    IncentivizeManager::on_points_applied_event.unsubscribe(&on_points_applied_listener);
    IOSAdTrackingManager::on_permission_state_changed_event.unsubscribe(&on_permission_state_changed_listener);
    IOSAdTrackingManager::on_show_finished_event.unsubscribe(&on_show_finished_listener);
    LineageManager::on_lineage_unlocked_event.unsubscribe(&on_lineage_unlocked_listener);
    LuckyEventManager::on_lucky_event_activated_event.unsubscribe(&on_lucky_event_activated_listener);
    LuckyEventManager::on_lucky_event_available_event.unsubscribe(&on_lucky_event_available_listener);
    LuckyEventBase::on_lucky_event_claimed_event.unsubscribe(&on_lucky_event_claimed_listener);
    MainState::on_main_notifications_changed_event.unsubscribe(&on_main_notifications_changed_listener);
    MainState::on_main_vibration_changed_event.unsubscribe(&on_main_vibration_changed_listener);
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(&on_player_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(&on_player_rank_progress_changed_listener);
    PlayerSegmentManager::on_segment_changed_event.unsubscribe(&on_segment_changed_listener);
    PopupBase::on_popup_dismiss_start_event.unsubscribe(&on_popup_dismiss_start_listener);
    PopupBase::on_popup_show_event.unsubscribe(&on_popup_show_listener);
    PopupCrateInfo::on_quest_hint_click_event.unsubscribe(&on_quest_hint_click_listener);
    PopupRateUs::on_popup_rate_us_rate_event.unsubscribe(&on_popup_rate_us_rate_listener);
    ProductBase::on_product_purchased_event.unsubscribe(&on_product_purchased_listener);
    ProfitBoostManager::on_profit_boost_activated_event.unsubscribe(&on_profit_boost_activated_listener);
    QuestManager::on_quest_activated_event.unsubscribe(&on_quest_activated_listener);
    QuestManager::on_quest_removed_event.unsubscribe(&on_quest_removed_listener);
    Quest::on_quest_claimed_event.unsubscribe(&on_quest_claimed_listener);
    Quest::on_quest_progress_event.unsubscribe(&on_quest_progress_listener);
    RewardBase::on_reward_claimed_event.unsubscribe(&on_reward_claimed_listener);
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    ScreenMap::on_lineage_type_changed_event.unsubscribe(&on_lineage_type_changed_listener);
    ScreenMap::on_welcome_to_lineage_finished_event.unsubscribe(&on_welcome_to_lineage_finished_listener);
    ScreenSettings::on_volume_music_changed_event.unsubscribe(&on_volume_music_changed_listener);
    ScreenSettings::on_volume_sfx_changed_event.unsubscribe(&on_volume_sfx_changed_listener);
    Trade::on_trade_level_changed_event.unsubscribe(&on_trade_level_changed_listener);
    TutorialBase::on_tutorial_show_event.unsubscribe(&on_tutorial_show_listener);
    UIManager::on_ui_incent_redirect_event.unsubscribe(&on_ui_incent_redirect_listener);
    VideoController::on_video_complete_event.unsubscribe(&on_video_complete_listener);
    WidgetLeaderboard::on_leaderboard_show_started_event.unsubscribe(&on_leaderboard_show_started_listener);
    WidgetScrollableLanguage::on_language_selected_event.unsubscribe(&on_language_selected_listener);
    WorldManager::on_world_change_start_event.unsubscribe(&on_world_change_start_listener);
    MetricsManagerBase::remove_listeners();
}

// Called from both add_listeners() and on_setup(), in whichever order they run. The early return
// keeps the first batch, together with the interactions it has gathered so far.
void MetricsManager::create_batch() {
    if (s_batch_business_upgrade) return;
    s_batch_business_upgrade = std::make_unique<Ostrik::MetricBatchEvent>("coreInteraction", "interactions", 10, 4096);
    s_batch_business_upgrade->MainData()["actionName"] = "BusinessUpgrade";
    // The action name is written once, when the batch is made, so the main data has to survive a
    // reset. If it were cleared, the batches after the first would go out without a name.
    s_batch_business_upgrade->set_clear_main_data_on_reset(false);
}

// Setup

void MetricsManager::on_setup() {
    create_batch();
    // Without a segment the metric is left out, not sent with an empty value.
    if (const auto* segment = PlayerSegmentManager::Segment()) {
        track_player_metrics("monetizationSegment", segment->SegmentId());
    }
    QVVelmo::track_ftue(1);
    // Taking the listener off first leaves a single subscription when on_setup() runs more than
    // once; otherwise the game state could appear in the report repeatedly.
    Ostrik::StatusReport::unsubscribe(&on_request_status_listener);
    Ostrik::StatusReport::subscribe(&on_request_status_listener);
}

// The rank of the current world is added before the world's own keys. In the main world this is
// what sets "userLevel", as add_global_data_world() does not write it there; in a festival that
// call writes "festivalLevel" again for the festival it picks.
void MetricsManager::setup_global_data() {
    set_floored_global("premiumBalance", CurrencyManager::get_amount(CURRENCY_PREMIUM));
    add_global_data_level(WorldManager::CurrentWorld());
    add_global_data_world();
}

// The balances are doubles in the game and whole numbers in the global data. Setup and the change
// listeners share this method, so a balance is converted in the same way wherever it comes from.
void MetricsManager::set_floored_global(const std::string& key, double amount) {
    Ostrik::Metrics::add_global_event_data(key, MathHelperTrel::to_int(amount));
}

void MetricsManager::add_global_data_level(WorldType world) {
    const int rank = PlayerRankManager::get_rank(world);
    // Any world other than Main counts as a festival here, so a rank goes under exactly one of the
    // two keys and leaves the other as it was.
    Ostrik::Metrics::add_global_event_data(world == WorldType::Main ? "userLevel" : "festivalLevel", rank);
}

void MetricsManager::add_global_data_progress(WorldType world) {
    const auto& ranks = PlayerRankManager::get_world_specific(world);
    // A world without rank data reports 0, which also overwrites the progress left from an earlier
    // world.
    const int progress = ranks ? ranks->RankProgress() : 0;
    Ostrik::Metrics::add_global_event_data(world == WorldType::Main ? "userXP" : "festivalXP", progress);
}

// Swaps the world-dependent keys so that a metric does not mix balances of two worlds. Going to
// the main world removes the festival keys, and going to a festival removes "primaryBalance".
// "userLevel" and "userXP" are not removed in either case, so they stay available during a
// festival.
void MetricsManager::add_global_data_world() {
    using Ostrik::Metrics;
    if (WorldManager::IsCurrentWorldMain()) {
        set_floored_global("primaryBalance", CurrencyManager::get_amount(CURRENCY_ADVISOR));
        // Removed instead of set to 0, since a 0 would read as a real festival balance, level or
        // progress.
        Metrics::remove_global_event_data("festivalCurrency");
        Metrics::remove_global_event_data("festivalLevel");
        Metrics::remove_global_event_data("festivalXP");
        // The key stays present in the main world, with -1 in place of a festival number.
        Metrics::add_global_event_data("festivalID", -1);
        return;
    }
    WorldType festival = FestivalManager::CurrentFestival();
    // The current festival takes precedence and the active one is only the fallback. If both are
    // invalid, the method returns before it touches a key, so the earlier global data stays as it
    // is.
    if (festival == WorldType::Invalid) festival = FestivalManager::ActiveFestival();
    if (festival == WorldType::Invalid) return;
    Metrics::remove_global_event_data("primaryBalance");
    Metrics::add_global_event_data("festivalID", static_cast<int>(festival) - FESTIVAL_NUMBER_BASE);
    set_floored_global("festivalCurrency", CurrencyManager::get_amount(CURRENCY_FESTIVAL_ADVISOR));
    // The festival chosen above is passed on explicitly, because it can be the fallback and need
    // not be the world that WorldManager reports.
    add_global_data_level(festival);
    add_global_data_progress(festival);
}

void MetricsManager::on_currency_advisor_changed_listener(Currency& currency, double, std::string_view) {
    // Stores the whole balance read from the currency and ignores the other arguments. As nothing
    // is added to an earlier value, the global data cannot drift from the real balance.
    set_floored_global("primaryBalance", currency.Amount());
}

void MetricsManager::on_currency_festival_advisor_changed_listener(Currency& currency, double, std::string_view) {
    set_floored_global("festivalCurrency", currency.Amount());
}

void MetricsManager::on_currency_premium_changed_listener(Currency& currency, double, std::string_view) {
    set_floored_global("premiumBalance", currency.Amount());
}

void MetricsManager::on_world_change_start_listener(WorldType) {
    // The world carried by the event is ignored; the keys follow what WorldManager and
    // FestivalManager report at the moment the event is raised.
    add_global_data_world();
}

// Game-state report

void MetricsManager::build_game_info(StringBuilder& builder) {
    // The base writes its lines first, so the brand comes after them in the report.
    MetricsManagerBase::build_game_info(builder);
    append_info_line(builder, "Brand", ThemeManagerTrel::BrandingTheme());
}

Ostrik::StatusAnswer MetricsManager::on_request_status_listener() {
    return {"GameData", "Game State", get_game_info(), {}};
}

int MetricsManager::MainRank() {
    const auto& ranks = PlayerRankManager::WorldSpecificMain();
    // -1 means that the main world has no rank data yet, which keeps this case apart from a
    // reported rank.
    return ranks ? ranks->Rank() : -1;
}

// Products

std::string MetricsManager::get_virtual_currency_type(const CurrencyType& currency) {
    // The order of the tests decides. Premium is recognised by its id before the categories are
    // asked, and a currency that is both soft and an advisor currency would count as "GRIND". A
    // currency that fits none of the tests is "GRIND" too, so a new premium-like one has to be
    // added here.
    if (currency.to_string() == CURRENCY_PREMIUM) return "PREMIUM_GRIND";
    if (CurrencyType::is_currency_soft(currency) || CurrencyType::is_lineage_currency(currency)) return "GRIND";
    if (CurrencyType::is_currency_advisor(currency)) return "PREMIUM_GRIND";
    if (CurrencyType::is_advisor_duplicate_currency(currency)) return "PREMIUM_GRIND";
    return "GRIND";
}

ValueMap MetricsManager::build_virtual_currency_entry(const CurrencyType& currency, double amount) {
    // The amount passes through to_metric() here, so callers hand over the raw game amount and
    // must not convert it first.
    return ValueMap{{"virtualCurrencyType", get_virtual_currency_type(currency)},
                    {"virtualCurrencyName", currency.to_string()},
                    {"virtualCurrencyAmount", to_metric(amount)}};
}

ValueMap MetricsManager::build_virtual_currency_entry(const CurrencyDelta& delta) {
    return build_virtual_currency_entry(delta.CurrencyType(), delta.Amount());
}

ValueMap MetricsManager::build_item_entry(const std::string& item_type, const std::string& item_name, int amount) {
    return ValueMap{{"itemType", item_type}, {"itemName", item_name}, {"itemAmount", amount}};
}

std::string MetricsManager::get_advisor_item_type(const Advisor& advisor) {
    // The advisor's own world picks the table, not the world being played, so a festival advisor
    // keeps its festival name even when it is reported from the main world.
    const auto& table =
        advisor.WorldType() == WorldType::Main ? ADVISOR_RARITY_ITEM_TYPES() : ADVISOR_RARITY_ITEM_TYPES_FESTIVAL();
    const auto found = table.find(advisor.RarityType());
    // A festival advisor of another rarity says which it is in the main world's words.
    if (found == table.end()) {
        const auto main = ADVISOR_RARITY_ITEM_TYPES().find(advisor.RarityType());
        // An Epic festival advisor is missing from the festival table, so "Festival" and
        // "AdvisorEpic" give "FestivalAdvisorEpic". A rarity found in neither table gives an empty
        // type.
        return main == ADVISOR_RARITY_ITEM_TYPES().end() ? std::string() : "Festival" + main->second;
    }
    return found->second;
}

ValueMap MetricsManager::build_advisor_entry(const Advisor& advisor, double amount) {
    return ValueMap{{"itemName", advisor.AdvisorID()},
                    {"itemAmount", MathHelperTrel::to_int(amount)},
                    {"itemType", get_advisor_item_type(advisor)}};
}

ValueMap MetricsManager::build_crate_entry(const CrateBase& crate, double amount) {
    // As with advisors, the crate's own world decides the type, whatever world is current.
    return ValueMap{{"itemType", crate.WorldType() == WorldType::Main ? "Crate" : "FestivalCrate"},
                    {"itemName", crate.CrateID()},
                    {"itemAmount", MathHelperTrel::to_int(amount)}};
}

// Sorts one reward into the item list or the currency list, adding at most one entry. A reward of
// another kind, or one whose advisor or crate is missing, adds nothing. Null is accepted as well,
// because dynamic_cast of a null pointer gives null and no branch is taken.
void MetricsManager::build_reward_entry(const RewardBase* reward, Items& items, Items& currencies) {
    const auto add = [](Items& list, ValueMap entry) {
        // The list comes into being with its first entry, so a list without a value means that
        // nothing of that sort was found.
        if (!list) list.emplace();
        list->push_back(std::move(entry));
    };
    if (const auto* currency = dynamic_cast<const RewardCurrency*>(reward)) {
        add(currencies, build_virtual_currency_entry(currency->CurrencyType(), currency->Amount()));
    } else if (const auto* advisor = dynamic_cast<const RewardAdvisor*>(reward)) {
        if (advisor->Advisor()) add(items, build_advisor_entry(*advisor->Advisor(), advisor->Amount()));
    } else if (const auto* rarity = dynamic_cast<const RewardAdvisorRarity*>(reward)) {
        if (rarity->Advisor()) add(items, build_advisor_entry(*rarity->Advisor(), rarity->Amount()));
    } else if (const auto* crate = dynamic_cast<const RewardCrate*>(reward)) {
        // A crate reward is counted as one crate; the reward's own amount is not asked for.
        if (crate->Crate()) add(items, build_crate_entry(*crate->Crate(), 1));
    }
}

ValueMap MetricsManager::build_products(const std::string* reward_name, const Items& items, const Items& currencies) {
    // A list that was never started is passed as null, not as an empty list. The pointers lead
    // into the caller's optionals, which outlive the call.
    return Ostrik::DeltaDNAMetricsUtilities::convert_products_to_ddna_format(reward_name, items ? &*items : nullptr,
                                                                             currencies ? &*currencies : nullptr);
}

ValueMap MetricsManager::build_sub_rewards_data(const RewardBase& reward, const std::string* reward_name) {
    Items items, currencies;
    // Goes one level deep. A crate among the sub-rewards is listed as a crate item without its
    // contents, and a pack among them adds nothing. The two lists are shared by the whole loop, so
    // all entries end up in one product map.
    for (const auto& sub_reward : reward.SubRewards()) build_reward_entry(sub_reward.get(), items, currencies);
    return build_products(reward_name, items, currencies);
}

ValueMap MetricsManager::build_reward_data(const RewardBase& reward, const std::string* reward_name) {
    // These three kinds are reported by what they contain. A crate given directly therefore shows
    // its sub-rewards, while a crate inside a pack is listed as a crate.
    if (dynamic_cast<const RewardCrate*>(&reward) || dynamic_cast<const RewardPack*>(&reward) ||
        dynamic_cast<const RewardFestival*>(&reward)) {
        return build_sub_rewards_data(reward, reward_name);
    }
    Items items, currencies;
    build_reward_entry(&reward, items, currencies);
    return build_products(reward_name, items, currencies);
}

// No value means that nothing was paid: there is no price, the type is Free, or VIP waives the
// price. An unlisted price type is different, since it still returns a product map, built from two
// lists without a value.
std::optional<ValueMap> MetricsManager::build_price_data(const ProductPrice* price) {
    if (!price) return std::nullopt;
    // Tested before the price type, so that a waived currency price is not reported as spent.
    // get_transaction_type() makes the same test, and the two have to stay alike for the price
    // data and the transaction type to agree.
    if (price->IsFreeWithVIP() && VIPManager::IsActive()) return std::nullopt;
    Items items, currencies;
    switch (price->PriceType()) {
        case PriceType::CurrencyAdvisor:
        case PriceType::CurrencyPremium:
            currencies.emplace().push_back(build_virtual_currency_entry(price->CurrencyDelta()));
            break;
        case PriceType::Free: return std::nullopt;
        case PriceType::IncentOfferwall:
        case PriceType::IncentVideo:
            // Watching a video or using the offerwall counts as handing over one item, named after
            // the incentive, so such a price fits the same product format as a currency.
            items.emplace().push_back(build_item_entry(price->IsIncentOfferwall() ? "OfferWall" : "Video",
                                                       Engine::enum_name(price->IncentType()), 1));
            break;
        default: break;
    }
    return build_products(nullptr, items, currencies);
}

// The fallback is returned both for a missing price and for a price type not listed below, so the
// caller decides what those mean.
TransactionType MetricsManager::get_transaction_type(const ProductPrice* price, TransactionType fallback) {
    if (!price) return fallback;
    // A premium price that VIP waives gives Free and not TradePremium, as long as VIP is active at
    // the time of the call.
    if (price->IsFreeWithVIP() && VIPManager::IsActive()) return TransactionType::Free;
    switch (price->PriceType()) {
        case PriceType::CurrencyAdvisor: return TransactionType::TradeSecondary;
        case PriceType::CurrencyPremium: return TransactionType::TradePremium;
        case PriceType::Free: return TransactionType::Free;
        case PriceType::IncentOfferwall: return TransactionType::OWPremium;
        case PriceType::IncentVideo: return TransactionType::IncentVideo;
        default: return fallback;
    }
}

// Unlike advisor and crate entries, the name depends on the world being played, so the same popup
// is a "Dialog" in the main world and a "FestivalDialog" elsewhere. A null view, or one that is
// neither popup nor screen, gives no value.
std::optional<std::string> MetricsManager::get_ui_type(const UIBase* view) {
    const bool is_main = WorldManager::IsCurrentWorldMain();
    if (dynamic_cast<const PopupBase*>(view)) return is_main ? "Dialog" : "FestivalDialog";
    if (dynamic_cast<const ScreenBase*>(view)) return is_main ? "Screen" : "FestivalScreen";
    return std::nullopt;
}

}  // namespace Trel
