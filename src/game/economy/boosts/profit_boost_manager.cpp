/*
 * Runs the timed profit boosts, with one effect per world in static state. `setup` must come
 * first, since it creates the effects. `activate_boost` starts or extends one and launches
 * `expiry_routine`, which waits for the boost that ends soonest, clears it and raises the expired
 * event. `s_boosted_worlds` remembers which worlds were last seen boosted, so that a boost that
 * lapsed unwatched is announced once. Separately, the rank listeners lead to a delayed unlock of
 * the main world's boost, which may have to wait for the map.
 */
#include "game/economy/boosts/profit_boost_manager.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/helpers/enum_helper.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

using Ostrik::ABVariables;

// These texts are keys in the save, so changing one loses touch with what was stored under it.
constexpr std::string_view SAVE_KEY_IS_UNLOCKED = "ProfitBoostManager::IsUnlocked";
constexpr std::string_view SAVE_KEY_EFFECT_PREFIX = "ProfitBoostManager::ProfitMultiplierEffect";

void ProfitBoostManager::describe(Engine::TypeInfo<ProfitBoostManager>& type) {
    type.base<Engine::Component>();
}

void ProfitBoostManager::setup() {
    // Unsubscribing first keeps a repeated `setup` from registering a listener twice.
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(&on_player_rank_changed_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(&on_player_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(&on_player_rank_progress_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.subscribe(&on_player_rank_progress_changed_listener);
    TimeManager::on_unpause_event.unsubscribe(&on_unpause_listener);
    TimeManager::on_unpause_event.subscribe(&on_unpause_listener);

    for (const auto world : EnumList::valid<WorldType>()) {
        // The key ends in the world's name, so each world is saved apart. `try_emplace` leaves an
        // effect that already exists untouched.
        s_profit_multiplier_effect.try_emplace(world,
                                               fmt::format("{}{}", SAVE_KEY_EFFECT_PREFIX, Engine::enum_name(world)));
        // Marks boosts that are still running, so that their end is announced later.
        if (get_boost_is_valid(world)) s_boosted_worlds.insert(world);
    }
    if (!get_is_unlocked(WorldType::Main) && UnlockRequirement().is_above(WorldType::Main))
        set_is_unlocked(WorldType::Main, true);
}

TimedEffect* ProfitBoostManager::find_effect(WorldType world) {
    const auto found = s_profit_multiplier_effect.find(world);
    return found == s_profit_multiplier_effect.end() ? nullptr : &found->second;
}

void ProfitBoostManager::activate_boost(WorldType world, ProfitBoostSource source) {
    auto* effect = find_effect(world);
    if (!effect) return;
    // Read before `start` changes the effect, because the event below reports the difference.
    const double remaining = effect->SecondsRemaining();
    const double longest = get_duration_max(world);
    // A VIP boost fills up to the maximum, others add to what is left. With 600 seconds remaining,
    // 1800 per video and a maximum of 2000, the new duration is 2000 and the event reports 1400
    // added.
    const double duration =
        source == ProfitBoostSource::VIP ? longest : std::min(remaining + get_duration(world), longest);

    effect->start(duration);
    effect->update_coefficient(get_multiplier(world));
    start_coroutine(expiry_routine(), s_coroutine_expiry);
    on_profit_boost_activated_event.raise(world, duration - remaining, source);
}

void ProfitBoostManager::expire_profit_boost(WorldType world) {
    if (auto* effect = find_effect(world)) effect->clear();
    // Taken out of the set so that `announce_lapsed_boosts` does not raise the event a second
    // time.
    s_boosted_worlds.erase(world);
    on_profit_boost_expired_event.raise(world);
}

Engine::Routine ProfitBoostManager::expiry_routine() {
    while (true) {
        announce_lapsed_boosts();
        co_await Engine::Wait::frame();
        const WorldType world = find_next_to_expire();
        // Nothing to wait for, so look again. The frame wait above comes before this `continue`,
        // or the loop would spin without ever yielding.
        if (world == WorldType::Invalid) continue;

        // By the game clock, which the frames' own time falls behind.
        while (get_seconds_remaining(world) > 0) co_await Engine::Wait::frame();
        // The remaining time is read anew on each frame, so a boost extended during the wait is
        // not cut short.
        expire_profit_boost(world);
    }
}

WorldType ProfitBoostManager::find_next_to_expire() {
    WorldType next = WorldType::Invalid;
    // Also an upper bound: a boost with a week or more left is passed over until it drops below
    // that.
    double limit = TimeHelper::SECONDS_IN_WEEK;
    for (const auto& [world, effect] : s_profit_multiplier_effect) {
        // The limit shrinks to the shortest time found so far, so the last world kept is the one
        // that ends first.
        if (!get_boost_is_valid(world) || effect.SecondsRemaining() >= limit) continue;
        next = world;
        limit = effect.SecondsRemaining();
    }
    return next;
}

// A boost that ran out unwatched keeps its keys: the offline simulation has yet to read when it ended.
void ProfitBoostManager::announce_lapsed_boosts() {
    for (const auto& [world, effect] : s_profit_multiplier_effect) {
        if (get_boost_is_valid(world)) {
            s_boosted_worlds.insert(world);
        } else if (s_boosted_worlds.erase(world)) {
            // `erase` returns how many entries it removed, so the event is raised only on the
            // change from boosted to lapsed, not on later rounds.
            on_profit_boost_expired_event.raise(world);
        }
    }
}

double ProfitBoostManager::get_multiplier(WorldType world) {
    if (world == WorldType::Invalid) return 0;
    // Worlds other than Main share the festival settings, here and in the two duration methods.
    return world == WorldType::Main ? ABVariables::PROFIT_BOOST_MAIN_MULTIPLIER->Value()
                                    : ABVariables::PROFIT_BOOST_FESTIVAL_MULTIPLIER->Value();
}

double ProfitBoostManager::get_duration(WorldType world) {
    return world == WorldType::Main ? ABVariables::PROFIT_BOOST_MAIN_DURATION_PER_VIDEO->Value()
                                    : ABVariables::PROFIT_BOOST_FESTIVAL_DURATION_PER_VIDEO->Value();
}

double ProfitBoostManager::get_duration_max(WorldType world) {
    return world == WorldType::Main ? ABVariables::PROFIT_BOOST_MAIN_MAX_DURATION->Value()
                                    : ABVariables::PROFIT_BOOST_FESTIVAL_MAX_DURATION->Value();
}

double ProfitBoostManager::get_seconds_remaining(WorldType world) {
    const auto* effect = find_effect(world);
    return effect ? effect->SecondsRemaining() : 0;
}

double ProfitBoostManager::get_time_end(WorldType world) {
    const auto* effect = find_effect(world);
    return effect ? effect->TimeEnd() : 0;
}

bool ProfitBoostManager::get_boost_is_valid(WorldType world) {
    const auto* effect = find_effect(world);
    return effect && effect->is_active(TimeManager::CurrentTime());
}

bool ProfitBoostManager::is_active(WorldType world) {
    return get_boost_is_valid(world) && get_time_end(world) > TimeManager::CurrentTime();
}

bool ProfitBoostManager::has_ever_activated(WorldType world) {
    const auto* effect = find_effect(world);
    return effect && effect->TimeStart() > 0;
}

// Gives 0, not `value`, when the world has no effect.
double ProfitBoostManager::get_profit_bonus(WorldType world, double value, double time) {
    const auto* effect = find_effect(world);
    return effect ? effect->apply_coefficient(value, time) : 0;
}

// Only Main has a lock; other worlds count as unlocked from the start.
bool ProfitBoostManager::get_is_unlocked(WorldType world) {
    return world != WorldType::Main || SaveSystem::get_bool(SAVE_KEY_IS_UNLOCKED);
}

void ProfitBoostManager::set_is_unlocked(WorldType world, bool unlocked) {
    // Unlocking is one-way: a call with false is ignored, as is one for a world other than Main.
    if (world != WorldType::Main || !unlocked) return;
    SaveSystem::set_bool(SAVE_KEY_IS_UNLOCKED, true);
    // Raised on each accepted call, even if the boost was unlocked before, so callers check first.
    on_profit_boost_unlocked_event.raise();
}

QuestRequirement ProfitBoostManager::UnlockRequirement() {
    // Read from the settings on first use and then kept. It is built again only while it is not
    // valid.
    if (!s_unlock_requirement.IsValid())
        s_unlock_requirement = QuestRequirement(*ABVariables::PROFIT_BOOST_MAIN_UNLOCK_QUEST);
    return s_unlock_requirement;
}

void ProfitBoostManager::schedule_unlock() {
    // Both rank listeners can call this repeatedly, so it does nothing once a wait is running, the
    // map is awaited or the boost is unlocked.
    if (get_is_unlocked(WorldType::Main) || s_wait_to_unlock || s_is_unlock_waiting_for_map) return;
    wait_to_call(&unlock_on_map, s_wait_to_unlock,
                 static_cast<double>(ABVariables::PROFIT_BOOST_MAIN_UNLOCK_DELAY_SECONDS->Value()));
}

void ProfitBoostManager::unlock_on_map() {
    // Without a map callback the unlock goes ahead at once. With the map hidden, the flag hands
    // the job to `on_map_shown`.
    if (s_is_map_active && !s_is_map_active()) {
        s_is_unlock_waiting_for_map = true;
        return;
    }
    set_is_unlocked(WorldType::Main, true);
}

void ProfitBoostManager::on_map_shown() {
    // The exchange comes first, so the flag is cleared even if the boost has been unlocked in the
    // meantime.
    if (!std::exchange(s_is_unlock_waiting_for_map, false) || get_is_unlocked(WorldType::Main)) return;
    set_is_unlocked(WorldType::Main, true);
}

bool ProfitBoostManager::is_active(const Engine::RoutineHandle& handle) const {
    return handle == s_coroutine_expiry || handle == s_wait_to_unlock;
}

// Drops the handles of the stopped routines. A stale `s_wait_to_unlock` could keep
// `schedule_unlock` from starting a new wait.
void ProfitBoostManager::on_stop_all_coroutines() {
    s_coroutine_expiry = {};
    s_wait_to_unlock = {};
}

void ProfitBoostManager::on_player_rank_changed_listener(WorldType world, int, int new_rank,
                                                         const PlayerRankManager::Rewards&) {
    // Only a rank past the required one is enough here: with rank 3 required, reaching 4 schedules
    // the unlock. Reaching 3 itself is left to the progress listener, which also looks at the
    // progress.
    if (world == WorldType::Main && UnlockRequirement().Rank() < new_rank) schedule_unlock();
}

void ProfitBoostManager::on_player_rank_progress_changed_listener(WorldType world, int) {
    if (world == WorldType::Main && !UnlockRequirement().is_below(world)) schedule_unlock();
}

void ProfitBoostManager::on_unpause_listener() {
    // Starts with `announce_lapsed_boosts`, so a boost that ran out during the pause is reported
    // straight away.
    start_coroutine(expiry_routine(), s_coroutine_expiry);
}

}  // namespace Trel
