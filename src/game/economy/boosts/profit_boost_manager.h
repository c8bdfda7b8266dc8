#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/delegate.h"
#include "game/economy/boosts/timed_effect.h"
#include "game/guidance/quests/quest_requirement.h"
#include "game/spine/managers/manager_singleton.h"

namespace Trel {

class RewardBase;

ENGINE_ENUM(ProfitBoostSource, Debug = 0, Free = 1, Video = 2, VideoConsolation = 3, VIP = 4);

/// Each world's timed multiplier on the output of all its slots.
class ProfitBoostManager : public ManagerSingleton<ProfitBoostManager> {
public:
    /// With the seconds that were added.
    static inline Engine::Event<WorldType, double, ProfitBoostSource> on_profit_boost_activated_event;
    static inline Engine::Event<WorldType> on_profit_boost_expired_event;
    static inline Engine::Event<> on_profit_boost_unlocked_event;

    static void describe(Engine::TypeInfo<ProfitBoostManager>& type);
    static void setup();

    /// Adds one video's worth of time, up to the maximum; a VIP gets the maximum.
    static void activate_boost(WorldType world, ProfitBoostSource source);
    static void expire_profit_boost(WorldType world);

    static double get_multiplier(WorldType world);
    static double get_duration(WorldType world);
    static double get_duration_max(WorldType world);
    static double get_seconds_remaining(WorldType world);
    static double get_time_end(WorldType world);

    /// Unlike `is_active`, still true at the very moment of the end.
    static bool get_boost_is_valid(WorldType world);
    static bool is_active(WorldType world);
    /// Only until that boost expires.
    static bool has_ever_activated(WorldType world);

    /// `value`, multiplied if the boost runs at that time.
    static double get_profit_bonus(WorldType world, double value, double time);

    /// Festivals have it from the start.
    static bool get_is_unlocked(WorldType world);
    static void set_is_unlocked(WorldType world, bool unlocked);
    static QuestRequirement UnlockRequirement();

    /// The views answer whether the map is the active screen. The main world's unlock waits for the map; with no
    /// views to ask, it waits for nothing.
    static void set_is_map_active_hook(Engine::Delegate<bool()> is_map_active) {
        s_is_map_active = std::move(is_map_active);
    }
    /// The views call it whenever a map screen is shown: an unlock that waited for the map happens then.
    static void on_map_shown();

    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

private:
    static TimedEffect* find_effect(WorldType world);
    static WorldType find_next_to_expire();
    static Engine::Routine expiry_routine();
    static void announce_lapsed_boosts();
    static void schedule_unlock();
    static void unlock_on_map();

    static void on_player_rank_changed_listener(WorldType world, int previous_rank, int new_rank,
                                                const std::vector<std::shared_ptr<RewardBase>>& rewards);
    static void on_player_rank_progress_changed_listener(WorldType world, int progress);
    static void on_unpause_listener();

    static inline std::map<WorldType, TimedEffect> s_profit_multiplier_effect;
    /// Those whose slots may still hold the multiplier.
    static inline std::set<WorldType> s_boosted_worlds;
    static inline Slot s_coroutine_expiry;
    static inline Slot s_wait_to_unlock;
    static inline Engine::Delegate<bool()> s_is_map_active;
    static inline bool s_is_unlock_waiting_for_map = false;
    static inline QuestRequirement s_unlock_requirement{-1, -1};
};

}  // namespace Trel
