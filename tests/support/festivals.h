#pragma once

#include <string_view>

namespace Testing {

/// One run of the festival F08, which began yesterday, 4 January, and ends on the 7th.
constexpr std::string_view ONE_FESTIVAL_CALENDAR = R"(
    <FestivalScheduleManager><m_festival_schedule_definitions>
      <Run m_unique_id="A" m_world_type="F08" m_table="0" m_date_start_string="1/4/2027 2PM" m_date_end_string="1/7/2027 2PM"/>
    </m_festival_schedule_definitions></FestivalScheduleManager>)";

/// Sets the festivals up over the calendar in place, as the game's start does, with the main world's quests.
void start_festivals();

}  // namespace Testing
