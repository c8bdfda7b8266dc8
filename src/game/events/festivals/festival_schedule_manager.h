#pragma once

#include <vector>

#include "game/events/festivals/festival_schedule.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// The calendar of festivals. Every search takes the first run that fits, in the order of the data, or null.
class FestivalScheduleManager : public ManagerScriptable<FestivalScheduleManager> {
public:
    static constexpr std::string_view ASSET_FILE_PATH = "Managers/Festival/FestivalScheduleManager_Default";

    static void describe(Engine::TypeInfo<FestivalScheduleManager>& type);
    static Engine::Ref<FestivalScheduleManager> load_manager() {
        return Data() ? Data() : load_resource(ASSET_FILE_PATH);
    }

    void setup() override;

    static const std::vector<FestivalSchedule>& Schedules() { return s_festival_schedules; }
    static const FestivalSchedule* CurrentFestival() { return s_current_festival; }
    static const FestivalSchedule* NextFestival() { return s_next_festival; }

    /// Looks both up for the device's date; true when either is another run than before. Between two starts or ends
    /// of runs the answers stay the same, and the runs are not walked again.
    static bool refresh();

    static const FestivalSchedule* get_festival(Engine::DateTime date);
    static const FestivalSchedule* get_next_festival(Engine::DateTime date);
    static const FestivalSchedule* get_expired_festival(WorldType world, Engine::DateTime date);

private:
    static inline std::vector<FestivalSchedule> s_festival_schedules;
    static inline const FestivalSchedule* s_current_festival = nullptr;
    static inline const FestivalSchedule* s_next_festival = nullptr;

    std::vector<FestivalScheduleDefinition> m_festival_schedule_definitions;
};

}  // namespace Trel
