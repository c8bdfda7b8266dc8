/*
 * Checks the festival calendar against the data it depends on and returns each problem as a line
 * of text. CalendarCheck goes through the runs in calendar order, testing each by itself and
 * against the one before, and then tests every scheduled world once for its name, its tables and
 * its reward tracks. A failed test is only recorded, so one pass can report many faults. The
 * schedule and the scheduled worlds must be loaded first, because missing tables are themselves
 * reported as faults.
 */
#include "game/events/festivals/calendar_check.h"

#include <algorithm>

#include "engine/kit/localization.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/festivals/festival_enums.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/festivals/festival_reward_table_manager.h"
#include "game/events/festivals/festival_schedule_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/shop/products/product_manager.h"

namespace Trel {
namespace {

class CalendarCheck {
public:
    std::vector<std::string> run() {
        const auto& runs = FestivalScheduleManager::Schedules();
        require(!runs.empty(), "the calendar holds no festival");
        for (std::size_t index = 0; index < runs.size(); ++index) {
            check_run(runs[index]);
            // The first run has no predecessor, so the pairs start at index 1.
            if (index > 0) check_neighbours(runs[index - 1], runs[index]);
        }
        for (const WorldType world : scheduled_worlds()) check_world(world);
        return m_faults;
    }

private:
    template <class... Arguments>
    void require(bool holds, std::string_view fault, const Arguments&... arguments) {
        // This never stops the caller, so code that depends on a condition has to test it again,
        // as check_world does with has_data.
        if (!holds) m_faults.push_back("The calendar: " + Engine::format(fault, arguments...));
    }

    static std::string name_of(const FestivalSchedule& run) {
        return fmt::format("{} from {}", run.WorldType(), run.DateStart().to_string("yyyy-MM-dd"));
    }

    void check_run(const FestivalSchedule& run) {
        const std::string name = name_of(run);
        require(run.IsValid(), "{0} has a date that cannot be read", name);
        require(run.DateStart() < run.DateEnd(), "{0} ends before it starts", name);
        require(std::ranges::count(FestivalManager::FESTIVAL_WORLDS, run.WorldType()) > 0,
                "{0} is not a festival that can be held", name);
        // The size selects a family of tracks, and the run's table number selects the track within
        // it.
        const auto size = FestivalEnums::get_festival_size(run.WorldType());
        require(!FestivalRewardTableManager::get_definitions(size, run.Table()).empty(), "{0} has no reward track {1}",
                name, run.Table());
    }

    void check_neighbours(const FestivalSchedule& before, const FestivalSchedule& after) {
        // The comparison is strict, so a run that starts at the very moment the last one ends is a
        // fault too.
        require(before.DateEnd() < after.DateStart(), "{0} begins before {1} is over", name_of(after), name_of(before));
        // Direct neighbours alone are compared: the worlds A, B, A pass, while A, A does not.
        require(before.WorldType() != after.WorldType(), "{0} follows a run of the same world", name_of(after));
    }

    void check_world(WorldType world) {
        require(Engine::Localization::Has(fmt::format("DISPLAY_NAME_{}", world)), "{0} has no name", world);
        const bool has_data = PlayerRankManager::get_world_specific(world) &&
                              AdvisorManager::get_world_specific(world) && BusinessManager::get_world_specific(world) &&
                              CrateManager::get_world_specific(world) && QuestManager::get_world_specific(world) &&
                              ProductManager::get_world_specific(world) && TradeManager::get_world_specific(world);
        require(has_data, "{0} lacks a table of its own", world);
        // The rank manager is dereferenced below, so a world that lacks any of its tables goes no
        // further.
        if (!has_data) return;

        const int ranks = PlayerRankManager::get_world_specific(world)->MaxRank();
        const auto size = FestivalEnums::get_festival_size(world);
        // Tracks belong to a size and not to a world, so every track of this size has to fit the
        // world, even one that no run of it uses.
        for (std::size_t table = 0; table < FestivalRewardTableManager::get_tables(size).size(); ++table) {
            const auto tiers = FestivalRewardTableManager::get_definitions(size, static_cast<int>(table));
            // There must be exactly one tier per rank: for a world with 10 ranks, a track with 9
            // or 11 tiers is a fault.
            require(std::ssize(tiers) == ranks, "{0} has {1} ranks, but track {2} has {3} tiers", world, ranks, table,
                    tiers.size());
            for (const auto& tier : tiers) {
                require(tier.FreeReward().IsValid() && tier.PaidReward().IsValid(),
                        "tier {0} of {1}'s track {2} pays "
                        "nothing",
                        tier.Rank(), size, table);
            }
        }
    }

    std::vector<std::string> m_faults;
};

}  // namespace

std::vector<WorldType> scheduled_worlds() {
    std::vector<WorldType> worlds;
    for (const auto& run : FestivalScheduleManager::Schedules()) {
        // The search through the worlds found so far drops repeats and keeps the order of first
        // appearance, so runs of A, B, A give A, B.
        if (run.WorldType() != WorldType::Invalid && std::ranges::count(worlds, run.WorldType()) == 0)
            worlds.push_back(run.WorldType());
    }
    return worlds;
}

std::vector<WorldType> checked_worlds() {
    std::vector<WorldType> worlds{WorldType::Main};
    // A scheduled world is left out unless it has both a rank and a product table, whereas the
    // main world is put in untested.
    std::ranges::copy_if(scheduled_worlds(), std::back_inserter(worlds), [](WorldType world) {
        return PlayerRankManager::get_world_specific(world) && ProductManager::get_world_specific(world);
    });
    return worlds;
}

std::vector<std::string> find_calendar_faults() {
    // Each call uses a new checker, so faults do not pile up between calls; an empty list means
    // that every test held.
    return CalendarCheck().run();
}

}  // namespace Trel
