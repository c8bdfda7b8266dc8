#include "game/events/festivals/festival_schedule_manager.h"

#include "engine/core/reflection/type_info.h"
#include "game/spine/time/time_manager.h"

namespace Trel {
namespace {

using Engine::DateTime;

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
    refresh();
}

bool FestivalScheduleManager::refresh() {
    const auto before = std::pair(s_current_festival, s_next_festival);
    s_current_festival = get_festival(TimeManager::DateDevice());
    s_next_festival = get_next_festival(TimeManager::DateDevice());
    return before != std::pair(s_current_festival, s_next_festival);
}

const FestivalSchedule* FestivalScheduleManager::get_festival(DateTime date) {
    return first_run([&](const FestivalSchedule& run) { return run.is_relevant(date); });
}

const FestivalSchedule* FestivalScheduleManager::get_next_festival(DateTime date) {
    return first_run([&](const FestivalSchedule& run) { return run.DateStart() > date; });
}

const FestivalSchedule* FestivalScheduleManager::get_expired_festival(WorldType world, DateTime date) {
    return first_run([&](const FestivalSchedule& run) { return run.WorldType() == world && run.DateEnd() <= date; });
}

}  // namespace Trel
