/*
 * Tracks the festival run the player has entered, separately from the run that the calendar has on
 * now, and pays it out after it ends. Entering the current festival's world makes its run active
 * and saves the date and world, from which setup() finds it again. update() follows the calendar:
 * an ended run stays active while it has unclaimed rewards and is dropped otherwise.
 * claim_rewards() pays the run and resets it, which makes room for the next one. Runs are compared
 * by pointer, so two runs of one world count as different.
 */
#include "game/events/festivals/festival_manager.h"

#include "engine/core/text/strings.h"
#include "engine/kit/localization.h"
#include "framework/config/ab_variables.h"
#include "framework/services/network/network_state_manager.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_festival.h"
#include "game/events/festivals/festival_reward_manager.h"
#include "game/events/festivals/festival_schedule_manager.h"
#include "game/guidance/quests/quest_requirement.h"
#include "game/spine/main/game_managers.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {
namespace {

using Engine::DateTime;
using Ostrik::ABVariables;
using Schedule = FestivalScheduleManager;

// Player progress is stored under these strings exactly as they are spelt; changing one would cut
// existing saves off from their values.
constexpr std::string_view SAVE_KEY_IS_UNLOCKED = "FestivalManager::IsUnlocked";
constexpr std::string_view SAVE_KEY_IS_UNLOCKED_SCREEN = "FestivalManager::IsUnlockedScreen";
constexpr std::string_view SAVE_KEY_ACTIVATE_DATE = "FestivalManager::FestivalActivateDate";
constexpr std::string_view SAVE_KEY_ACTIVE_WORLD = "FestivalManager::ActivFestivalType";
constexpr std::string_view SAVE_KEY_PASS_ACTIVATE_DATE = "FestivalManager::FestivalPassActivateDate";
constexpr std::string_view LOCALIZATION_KEY_DISPLAY_NAME = "DISPLAY_NAME_{0}";

bool is_festival(WorldType world) {
    return world != WorldType::Invalid && world != WorldType::Main;
}

WorldType world_of(const FestivalSchedule* run) {
    return run ? run->WorldType() : WorldType::Invalid;
}

WorldType saved_active_world() {
    return SaveSystem::get_enum<WorldType>(SAVE_KEY_ACTIVE_WORLD);
}

std::string label_of(WorldType world) {
    // Handlers are registered under this label, and the disk check and is_ready_to_download
    // compare against it, so all of them have to build it here.
    return Engine::to_lower_ascii(Engine::enum_name(world));
}

ResourceID texture_of(WorldType world, std::string_view name) {
    return {fmt::format("Assets/DLC/Festivals/{}/Art/Textures/{}", world, name), ".png"};
}

/// The festival that a pass would be for.
WorldType pass_world() {
    // The run the player entered comes first, even if it has ended and another is on.
    const WorldType active = FestivalManager::ActiveFestival();
    return active != WorldType::Invalid ? active : FestivalManager::CurrentFestival();
}

// A rank change tests the screen's unlock too: a rank that is given, not earned, may pass the screen's requirement
// without a quest of that rank, and the screen would otherwise stay shut until the next quest.
void on_player_rank_changed_listener(WorldType world, int, int, const PlayerRankManager::Rewards&) {
    if (world == WorldType::Main) FestivalManager::check_unlocks();
}

void on_player_rank_progress_changed_listener(WorldType world, int) {
    if (world == WorldType::Main) FestivalManager::check_unlocks();
}

void on_pass_currency_change_listener(Currency& currency, double delta, std::string_view) {
    const FestivalSize size = CurrencyType::get_festival_size(currency.CurrencyType());
    // Only a gain counts, so the pass that activate_pass takes away does not lead back into it. A
    // pass of another size than the festival's is left unspent.
    if (delta > 0 && size == FestivalEnums::get_festival_size(pass_world())) FestivalManager::activate_pass();
}

}  // namespace

void FestivalManager::setup() {
    Schedule::load_manager()->setup();
    // The saved date is looked up in the calendar, so the schedule has to be loaded by now.
    find_active_festival();
    for (const WorldType world : FESTIVAL_WORLDS) AssetBundleManager::register_handler(label_of(world), Data());
    AssetBundleManager::register_handler(BUNDLE_ID_COMMON, Data());
    // A rank reached before the listeners are added raises no event for them, so the unlocks are
    // tested once directly.
    check_unlocks();
    add_listeners();
}

void FestivalManager::find_active_festival() {
    s_active_festival = Schedule::get_festival(SaveSystem::get_date(SAVE_KEY_ACTIVATE_DATE));

    // The calendar may have changed since the player entered.
    const WorldType entered = saved_active_world();
    // The run found by date stands if no world was saved, or if the saved world is that of this
    // run or of the current one. Otherwise the calendar is asked for an ended run of the world
    // that the player really entered.
    if (entered == WorldType::Invalid || entered == CurrentFestival() || entered == ActiveFestival()) return;
    s_active_festival = Schedule::get_expired_festival(entered, TimeManager::DateDevice());
}

void FestivalManager::setup_worlds() {
    for (const WorldType world : FESTIVAL_WORLDS) FestivalRewardManager::setup(world);

    // Where two of these runs share a world, the earlier one's table is the one that will be paid.
    std::vector<WorldType> worlds;
    for (const FestivalSchedule* run : {s_active_festival, Schedule::CurrentFestival(), Schedule::NextFestival()}) {
        auto* track = FestivalRewardManager::get_world_specific(world_of(run));
        // While the player is in the current festival, the active and the current run are the
        // same, and the second one is skipped here.
        if (!track || std::ranges::find(worlds, run->WorldType()) != worlds.end()) continue;
        track->set_reward_table(run->Table());
        worlds.push_back(run->WorldType());
    }
    for (const WorldType world : worlds) GameManagers::setup_world(world);
}

void FestivalManager::update() {
    // The calendar is refreshed first, since the tests below compare the active run with the
    // current one.
    const bool has_changed = Schedule::refresh();
    if (has_changed) setup_worlds();

    // A run goes stale when the calendar has moved past it, or when its world is no longer the one
    // saved on entry.
    const bool is_stale = s_active_festival && (s_active_festival != Schedule::CurrentFestival() ||
                                                ActiveFestival() != saved_active_world());
    // A stale run with rewards left is kept, so that claim_rewards can still pay it.
    const bool is_dropped = is_stale && !HasUnclaimedRewards();
    if (is_dropped) reset_active_festival();
    // One event covers both causes, and it is raised after the reset so that listeners see the
    // final state.
    if (has_changed || is_dropped) on_festival_schedule_changed_event.raise();
}

bool FestivalManager::IsUnlocked() {
    return SaveSystem::get_bool(SAVE_KEY_IS_UNLOCKED);
}

bool FestivalManager::IsUnlockedScreen() {
    // Until the screen has a stored value of its own it follows the main unlock, so a player who
    // already has festivals does not find the screen shut.
    return SaveSystem::get_bool(SAVE_KEY_IS_UNLOCKED_SCREEN, IsUnlocked());
}

void FestivalManager::set_is_unlocked(bool is_unlocked) {
    // check_unlocks calls this on every change of rank progress; without this test the event would
    // be raised each time.
    if (is_unlocked == IsUnlocked()) return;
    SaveSystem::set_bool(SAVE_KEY_IS_UNLOCKED, is_unlocked);
    on_festivals_unlocked_event.raise();
}

void FestivalManager::set_is_unlocked_screen(bool is_unlocked) {
    if (is_unlocked != IsUnlockedScreen()) SaveSystem::set_bool(SAVE_KEY_IS_UNLOCKED_SCREEN, is_unlocked);
}

int FestivalManager::UnlockRank() {
    return ABVariables::FESTIVALS_UNLOCK_PLAYER_RANK->Value();
}

const QuestRequirement& FestivalManager::UnlockRequirementScreen() {
    // The requirement is built on the first call and the same object is returned from then on.
    static const QuestRequirement s_unlock_requirement(*ABVariables::FESTIVALS_QUEST_SOFT_REQUIREMENT);
    return s_unlock_requirement;
}

void FestivalManager::check_unlocks() {
    // Both flags are only ever set to true here, so raising the required rank later does not lock
    // festivals again for a player who has them.
    if (PlayerRankManager::get_rank(WorldType::Main) >= UnlockRank()) set_is_unlocked(true);
    if (UnlockRequirementScreen().is_above(WorldType::Main)) set_is_unlocked_screen(true);
}

WorldType FestivalManager::ActiveFestival() {
    return world_of(s_active_festival);
}

WorldType FestivalManager::CurrentFestival() {
    return world_of(Schedule::CurrentFestival());
}

WorldType FestivalManager::NextFestival() {
    return world_of(Schedule::NextFestival());
}

WorldType FestivalManager::DisplayedFestival() {
    return pass_world() != WorldType::Invalid ? pass_world() : NextFestival();
}

FestivalState FestivalManager::FestivalState() {
    // The order decides which state is shown: a missing connection hides all the others, and
    // missing data matters only while a festival is on.
    if (!Ostrik::NetworkStateManager::isConnected()) return FestivalState::NoInternet;
    if (!Schedule::CurrentFestival()) return FestivalState::ComingSoon;
    return is_available_on_disk(CurrentFestival()) ? FestivalState::Active : FestivalState::DLCRequired;
}

double FestivalManager::TimeRemaining() {
    const auto* run = Schedule::CurrentFestival();
    return run ? (run->DateEnd() - TimeManager::DateDevice()).TotalSeconds() : 0;
}

double FestivalManager::SecondsUntilNextFestival() {
    const auto* run = Schedule::NextFestival();
    // With no run ahead, the wait is given as a year, so callers get a long time and not zero,
    // which would read as starting now.
    return run ? (run->DateStart() - TimeManager::DateDevice()).TotalSeconds() : TimeHelper::SECONDS_IN_YEAR;
}

bool FestivalManager::HasUnclaimedRewards() {
    // A run that is still on has nothing to claim in this sense, as its rewards are paid once it
    // is over.
    if (!s_active_festival || s_active_festival == Schedule::CurrentFestival()) return false;
    const auto& ranks = PlayerRankManager::get_world_specific(ActiveFestival());
    // Rank 1 does not count as progress: a player at rank 2 has something to claim, one still at
    // rank 1 does not.
    return ranks && ranks->Rank() > 1;
}

std::optional<RewardList> FestivalManager::claim_rewards() {
    const WorldType world = ActiveFestival();
    // The test below reads the world's rank manager, so the world is set up before it.
    GameManagers::setup_world(world);
    if (!HasUnclaimedRewards()) return std::nullopt;

    const int table = s_active_festival->Table();
    on_festival_rewards_claim_start_event.raise(world);
    const int rank = PlayerRankManager::get_world_specific(world)->FestivalRankComplete();
    // Table, rank and pass are all read before reset_active_festival, which resets the world and
    // deletes the pass date.
    const auto pass_tier = IsPassActive() ? FestivalRewardPassTier::Paid : FestivalRewardPassTier::Free;
    const auto reward = std::make_shared<RewardFestival>(world, table, rank, pass_tier);
    reward->claim_reward(REWARD_SOURCE);

    reset_active_festival();
    on_festival_rewards_claimed_event.raise(reward);
    return RewardList{reward};
}

void FestivalManager::set_active_festival(const FestivalSchedule* run) {
    s_active_festival = run;
    // The date and the world are saved together because find_active_festival checks one against
    // the other. Null stores the earliest date and an Invalid world, which stand for no entry.
    SaveSystem::set_date(SAVE_KEY_ACTIVATE_DATE, run ? TimeManager::DateDevice() : DateTime::MIN);
    SaveSystem::set_enum(SAVE_KEY_ACTIVE_WORLD, world_of(run));
}

void FestivalManager::reset_active_festival() {
    if (!s_active_festival) return;
    // The world is reset while the run is still set, because ActiveFestival() returns Invalid once
    // it has been cleared.
    WorldManager::reset_world(ActiveFestival());
    set_active_festival(nullptr);
    // Switching the pass off looks only for a stored date, so it still works now that no run is
    // active.
    toggle_festival_pass(false);
    // A later run of the same world has waited for its own track.
    setup_worlds();
}

bool FestivalManager::IsPassActive() {
    const auto activated = FestivalPassActivationDate();
    if (!activated) return false;
    // A pass counts only for the run it was activated in: for a run that starts on 1 May, a date
    // of 3 May is valid and one of 28 April is not.
    if (s_active_festival) return *activated >= s_active_festival->DateStart();
    // Before the player has entered, the pass is measured against the current run instead.
    return Schedule::CurrentFestival() && Schedule::CurrentFestival()->is_relevant(*activated);
}

std::optional<DateTime> FestivalManager::FestivalPassActivationDate() {
    if (!SaveSystem::has_key(SAVE_KEY_PASS_ACTIVATE_DATE, SaveKeyType::String)) return std::nullopt;
    return SaveSystem::get_date(SAVE_KEY_PASS_ACTIVATE_DATE);
}

void FestivalManager::set_festival_pass_activation_date(std::optional<DateTime> date) {
    if (date) {
        SaveSystem::set_date(SAVE_KEY_PASS_ACTIVATE_DATE, *date);
    } else {
        SaveSystem::delete_key<DateTime>(SAVE_KEY_PASS_ACTIVATE_DATE);
    }
}

void FestivalManager::activate_pass() {
    if (IsPassActive()) return;
    const auto pass = CurrencyType::CURRENCIES_FESTIVAL_PASS().value_or(FestivalEnums::get_festival_size(pass_world()));
    // The amount is tested before it is taken, and the pass is switched on only if the removal
    // succeeds.
    if (pass.IsValid() && CurrencyManager::has_amount(pass, 1) && CurrencyManager::remove_amount(pass, 1, PASS_SOURCE))
        toggle_festival_pass(true);
}

void FestivalManager::toggle_festival_pass(bool enable) {
    // The two directions test different things. A date left from an earlier run does not count as
    // an active pass, so enabling may replace it, yet it is still a stored date, so disabling
    // deletes it.
    if (enable ? IsPassActive() : !FestivalPassActivationDate()) return;
    set_festival_pass_activation_date(enable ? std::optional(TimeManager::DateDevice()) : std::nullopt);
    on_festival_pass_activated_event.raise(enable);
}

bool FestivalManager::is_available_on_disk(WorldType world) {
    // The main world needs no festival bundle and counts as present, while Invalid never does.
    return is_festival(world) ? AssetBundleManager::is_available_on_disk(label_of(world)) : world == WorldType::Main;
}

std::vector<std::string> FestivalManager::get_asset_bundle_labels(WorldType world) {
    if (!is_festival(world)) return {};
    return {label_of(world), std::string(BUNDLE_ID_COMMON)};
}

std::string FestivalManager::get_display_name(WorldType world) {
    return is_festival(world) ? Engine::Localization::Get(Engine::format(LOCALIZATION_KEY_DISPLAY_NAME, world)) : "";
}

ResourceID FestivalManager::get_resource_id_festival_texture_00(WorldType world) {
    return texture_of(world, "T_Festival00");
}

ResourceID FestivalManager::get_resource_id_festival_texture_01(WorldType world) {
    return texture_of(world, "T_Festival01");
}

bool FestivalManager::is_ready_to_download(std::string_view label) {
    // Downloads may start one rank ahead of the screen's requirement: if that is rank 5, they are
    // allowed from rank 4.
    if (PlayerRankManager::get_rank(WorldType::Main) < UnlockRequirementScreen().Rank() - 1) return false;
    return std::ranges::any_of(std::array{CurrentFestival(), NextFestival(), ActiveFestival()}, [&](WorldType world) {
        // The common bundle is wanted as soon as any of the three is a festival, a world's own
        // bundle only if that world is among them.
        return is_festival(world) && (label == BUNDLE_ID_COMMON || label == label_of(world));
    });
}

void FestivalManager::add_listeners() {
    // Removing first keeps a repeated setup() from subscribing the same functions twice, which
    // would run each of them twice per event.
    remove_listeners();
    PlayerRankManager::on_player_rank_changed_event.subscribe(&on_player_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.subscribe(&on_player_rank_progress_changed_listener);
    Currency::add_category_change_listener(CurrencyType::CATEGORY_FESTIVAL_PASS, &on_pass_currency_change_listener);
    WorldManager::on_world_changed_event.subscribe(&on_world_changed_listener);
}

void FestivalManager::remove_listeners() {
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(&on_player_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(&on_player_rank_progress_changed_listener);
    Currency::remove_category_change_listener(CurrencyType::CATEGORY_FESTIVAL_PASS, &on_pass_currency_change_listener);
    WorldManager::on_world_changed_event.unsubscribe(&on_world_changed_listener);
}

void FestivalManager::on_world_changed_listener(WorldType world) {
    // A run that has ended stays the active one until its rewards are claimed, even when its world runs again.
    if (!is_festival(world) || world != CurrentFestival()) return;
    if (s_active_festival && s_active_festival != Schedule::CurrentFestival()) return;
    // This also runs when the player returns to a run that is already active, and then moves the
    // saved date up to now.
    set_active_festival(Schedule::CurrentFestival());
    // A pass that the player already owns is used on entry, after the run is set, so that it is
    // judged against this run's start.
    activate_pass();
}

}  // namespace Trel
