/*
 * Builds the crates of one world from their definitions and keeps the limits on the bonus video.
 * The crates store amounts that depend on rank and perks, so listeners for rank and advisor levels
 * refresh them when those change. The video is limited by a cooldown and by a daily count, both
 * held in the save under keys that differ between the main world and festivals. setup must run
 * before the counters are used, since it chooses the keys for the count and its reset time.
 */
#include "game/economy/crates/crate_manager.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/events/incentives/incentivize_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_helper.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

using Ostrik::ABVariables;

void CrateManager::describe(Engine::TypeInfo<CrateManager>& type) {
    type.base<Engine::DataAsset>()
        .field("m_crate_dynamic_definitions", &CrateManager::m_crate_dynamic_definitions)
        .field("m_crate_static_definitions", &CrateManager::m_crate_static_definitions);
}

void CrateManager::setup(Trel::WorldType world_type) {
    std::optional<std::string_view> variant;
    // Only the main world has a variant of its balance to choose; for other worlds the optional
    // stays empty.
    if (world_type == Trel::WorldType::Main) variant = ABVariables::CRATES_MAIN_BALANCE_VARIANT->Value();
    ManagerScriptableWorldSpecific::setup(variant, world_type);
}

void CrateManager::setup() {
    ManagerScriptable::setup();
    add_listeners();
    m_save_key_num_videos = IsMain() ? SAVE_KEY_MAIN_NUM_VIDEOS : SAVE_KEY_FESTIVAL_NUM_VIDEOS;
    m_save_key_time_video_reset = IsMain() ? SAVE_KEY_MAIN_TIME_VIDEO_RESET : SAVE_KEY_FESTIVAL_TIME_VIDEO_RESET;

    // Each crate points at its element of the definition vector, so the loop must go by reference,
    // and neither vector may grow or be reassigned while the crates exist. For a repeated id the
    // later definition wins, and a static crate replaces a dynamic one.
    for (const auto& definition : m_crate_dynamic_definitions) {
        m_crates[definition.m_crate_id] = std::make_shared<CrateDynamic>(WorldType(), definition);
    }
    for (const auto& definition : m_crate_static_definitions) {
        m_crates[definition.m_crate_id] = std::make_shared<CrateStatic>(WorldType(), definition);
    }
    RewardableProviderManager::register_provider(this);
}

void CrateManager::reset_world() {
    set_num_videos_watched(0);
    // A reset time of 0 lies in the past, so the next IsVideoAvailable starts a new day.
    set_time_video_reset(0);
    // An explicit 0 ends the cooldown at once, whereas a call without an argument would start a
    // new one.
    set_cooldown_time(0);
    // The rank has gone back to 1 without an event.
    refresh();
}

// The map keeps ownership; callers get a borrowed pointer.
CrateBase* CrateManager::get_crate(std::string_view crate_id) const {
    return crate_id.empty() ? nullptr : m_crates.value_or(std::string(crate_id)).get();
}

void CrateManager::refresh() {
    for (const auto& [id, crate] : m_crates) crate->refresh();
}

std::vector<IRewardable*> CrateManager::Rewardables() {
    std::vector<IRewardable*> crates;
    for (const auto& [id, crate] : m_crates) crates.push_back(crate.get());
    return crates;
}

bool CrateManager::IsVideoAvailable() {
    // During the cooldown the answer comes before the day is checked, so a due reset waits until
    // the first call after it.
    if (TimeManager::CurrentTime() < (IsMain() ? VideoBonusCooldownTime() : VideoBonusCooldownTimeFestival()))
        return false;

    if (const double now = TimeManager::CurrentTimeDevice(); TimeVideoReset() < now) {
        set_num_videos_watched(0);
        // The day is the player's own: it ends at the device's local midnight.
        const Engine::DateTime local = TimeManager::DateDevice().to_local();
        // Both moments are converted to UTC before subtracting, so a day with a clock change
        // counts at its real length. At 21:30 on an ordinary day the difference is 9000 seconds,
        // and the count starts again once that time has passed.
        set_time_video_reset(now + (local.Date().add_days(1).to_utc() - local.to_utc()).TotalSeconds());
    }
    return NumVideosWatched() < VideoLimit();
}

int CrateManager::VideoLimit() const {
    // With a limit of 0, IsVideoAvailable refuses the video for a manager without a world.
    if (WorldType() == Trel::WorldType::Invalid) return 0;
    return IsMain() ? ABVariables::CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_VIDEO_LIMIT->Value()
                    : ABVariables::CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_VIDEO_LIMIT->Value();
}

int CrateManager::NumVideosWatched() const {
    return SaveSystem::get_int(m_save_key_num_videos);
}

void CrateManager::set_num_videos_watched(int count) {
    SaveSystem::set_int(m_save_key_num_videos, count);
}

double CrateManager::TimeVideoReset() const {
    return WorldType() == Trel::WorldType::Invalid ? 0 : SaveSystem::get_double(m_save_key_time_video_reset);
}

void CrateManager::set_time_video_reset(double time) {
    SaveSystem::set_double(m_save_key_time_video_reset, time);
}

// A reset time that has passed gives 0, not a negative wait. Without a world there is no reset to
// wait for, and a year stands in for it.
double CrateManager::SecondsUntilVideoReset() const {
    if (WorldType() == Trel::WorldType::Invalid) return TimeHelper::SECONDS_IN_YEAR;
    return std::max(0.0, TimeVideoReset() - TimeManager::CurrentTime());
}

double CrateManager::VideoBonusCooldownTime() {
    return SaveSystem::get_double(SAVE_KEY_MAIN_CHOOSE_YOUR_BRIEFCASE_COOLDOWN);
}

double CrateManager::VideoBonusCooldownTimeFestival() {
    return SaveSystem::get_double(SAVE_KEY_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_COOLDOWN);
}

// Stores the moment the wait ends, not its length: called without a time at 1000 with a cooldown
// of 300, it saves 1300.
void CrateManager::set_cooldown_time(std::optional<double> time) {
    const int cooldown = IsMain() ? ABVariables::CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_COOLDOWN->Value()
                                  : ABVariables::CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_COOLDOWN->Value();
    SaveSystem::set_double(
        IsMain() ? SAVE_KEY_MAIN_CHOOSE_YOUR_BRIEFCASE_COOLDOWN : SAVE_KEY_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_COOLDOWN,
        time.value_or(TimeManager::CurrentTime() + cooldown));
}

void CrateManager::add_listeners() {
    // Unsubscribing first keeps a repeated setup from registering the same listener twice, which
    // would count one video as two.
    remove_listeners();
    Advisor::on_advisor_level_changed_event.subscribe(this, &CrateManager::on_advisor_level_changed_listener);
    IncentivizeManager::on_incent_complete_event.subscribe(this, &CrateManager::on_incent_complete_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(this, &CrateManager::on_player_rank_changed_listener);
}

void CrateManager::remove_listeners() {
    Advisor::on_advisor_level_changed_event.unsubscribe(this, &CrateManager::on_advisor_level_changed_listener);
    IncentivizeManager::on_incent_complete_event.unsubscribe(this, &CrateManager::on_incent_complete_listener);
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(this, &CrateManager::on_player_rank_changed_listener);
}

void CrateManager::on_advisor_level_changed_listener(Advisor& advisor) {
    // These two perks change the number of cards and the advisor currency that crates store. Other
    // advisors, and those of other worlds, leave the stored amounts valid.
    const bool changes_crates =
        advisor.PerkType() == PerkType::CrateCardsBonus || advisor.PerkType() == PerkType::CrateCurrencyAdvisorBonus;
    if (changes_crates && advisor.WorldType() == WorldType()) refresh();
}

void CrateManager::on_incent_complete_listener(IncentType incent_type, int points) {
    // The event does not say which world the video was for, so the current one is assumed. Without
    // that test, the managers of several worlds could each count the same video.
    if (points <= 0 || incent_type != IncentType::VideoCrateBonus || WorldType() != WorldManager::CurrentWorld())
        return;
    set_num_videos_watched(NumVideosWatched() + 1);
}

void CrateManager::on_player_rank_changed_listener(Trel::WorldType /*world_type*/, int /*rank_previous*/,
                                                   int /*rank_new*/, const RewardList& /*rewards*/) {
    // Dynamic crates read their tables at the player's rank, so stored amounts go stale when it
    // changes. The arguments are not needed, because the crates look up the rank themselves.
    refresh();
}

}  // namespace Trel
