/*
 * Builds the runs from the loaded definitions and keeps the current and the next one for the
 * device's date. setup makes the list and forces a first lookup; after it, refresh searches again
 * only when the date leaves the span in which the last answers hold. The answers are pointers into
 * the list, so changing the list calls for a new lookup.
 */
#include "game/events/festivals/festival_schedule_manager.h"

#include "engine/core/reflection/type_info.h"
#include "game/spine/time/time_manager.h"

namespace Trel {
namespace {

using Engine::DateTime;

/// The dates between which the last lookup's answers hold: from the latest start or end of a run passed to the
/// earliest one to come. A run's start changes both answers on the date itself, its end the first one just after it.
struct Span {
    // These defaults contradict one another, so holds() is false for each date and the next
    // refresh has to search.
    DateTime latest_start = DateTime::MAX;
    DateTime latest_end_passed = DateTime::MAX;
    DateTime earliest_start_to_come = DateTime::MIN;
    DateTime earliest_end_to_come = DateTime::MIN;

    static Span around(DateTime date) {
        Span span{DateTime::MIN, DateTime::MIN, DateTime::MAX, DateTime::MAX};
        for (const FestivalSchedule& run : FestivalScheduleManager::Schedules()) {
            // The searches never return such a run, so its dates can't change an answer.
            if (!run.IsValid()) continue;
            if (run.DateStart() <= date)
                span.latest_start = std::max(span.latest_start, run.DateStart());
            else
                span.earliest_start_to_come = std::min(span.earliest_start_to_come, run.DateStart());
            if (run.DateEnd() < date)
                span.latest_end_passed = std::max(span.latest_end_passed, run.DateEnd());
            else
                span.earliest_end_to_come = std::min(span.earliest_end_to_come, run.DateEnd());
        }
        return span;
    }

    bool holds(DateTime date) const {
        // With one run from the 1st to the 5th and another starting on the 10th, a lookup on the
        // 3rd holds from the 1st through the 5th. Just after that a new search is due, whose span
        // lies between the 5th and the 10th, both excluded. The lower bounds catch a device clock
        // that is set back.
        return latest_start <= date && latest_end_passed < date && date < earliest_start_to_come &&
               date <= earliest_end_to_come;
    }
};

/// Holds no date until the first lookup.
Span s_span;

template <class Match>
const FestivalSchedule* first_run(Match match) {
    const auto& runs = FestivalScheduleManager::Schedules();
    const auto found =
        std::ranges::find_if(runs, [&](const FestivalSchedule& run) { return match(run) && run.IsValid(); });
    return found == runs.end() ? nullptr : &*found;
}

}  // namespace

void FestivalScheduleManager::describe(Engine::TypeInfo<FestivalScheduleManager>& type) {
    type.base<Engine::DataAsset>().field("m_festival_schedule_definitions",
                                         &FestivalScheduleManager::m_festival_schedule_definitions);
}

void FestivalScheduleManager::setup() {
    ManagerScriptable::setup();
    s_festival_schedules.clear();
    s_festival_schedules.reserve(m_festival_schedule_definitions.size());
    for (const auto& definition : m_festival_schedule_definitions)
        s_festival_schedules.emplace_back().assign_definition(&definition);
    // The old span might still hold the date, and refresh would then keep pointers to runs that
    // clear() has destroyed.
    s_span = {};
    refresh();
}

bool FestivalScheduleManager::refresh() {
    const DateTime date = TimeManager::DateDevice();
    if (s_span.holds(date)) return false;
    const auto before = std::pair(s_current_festival, s_next_festival);
    s_current_festival = get_festival(date);
    s_next_festival = get_next_festival(date);
    s_span = Span::around(date);
    return before != std::pair(s_current_festival, s_next_festival);
}

const FestivalSchedule* FestivalScheduleManager::get_festival(DateTime date) {
    return first_run([&](const FestivalSchedule& run) { return run.is_relevant(date); });
}

const FestivalSchedule* FestivalScheduleManager::get_next_festival(DateTime date) {
    // Takes the first in the data without comparing starts; it is the soonest when the data is in
    // order of start date.
    return first_run([&](const FestivalSchedule& run) { return run.DateStart() > date; });
}

const FestivalSchedule* FestivalScheduleManager::get_expired_festival(WorldType world, DateTime date) {
    return first_run([&](const FestivalSchedule& run) { return run.WorldType() == world && run.DateEnd() <= date; });
}

}  // namespace Trel
