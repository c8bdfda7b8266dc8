/*
 * Turns the date texts of a planned run into dates that can be compared. assign_definition parses
 * both once and keeps them. A text that can't be read becomes DateTime::MIN, which IsValid() later
 * rejects.
 */
#include "game/events/festivals/festival_schedule.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Trel {
namespace {

using Engine::DateTime;

DateTime parse_date(const std::string& text, std::string_view complaint) {
    const auto date = DateTime::parse_exact(text, FestivalScheduleDefinition::DATE_FORMAT);
    if (!date) Ostrik::DebugManager::log_error("FestivalScheduleDefinition", fmt::format("{}\"{}\"", complaint, text));
    return date.value_or(DateTime::MIN);
}

}  // namespace

void FestivalScheduleDefinition::describe(Engine::TypeInfo<FestivalScheduleDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_world_type", &FestivalScheduleDefinition::m_world_type)
        .field("m_table", &FestivalScheduleDefinition::m_table)
        .field("m_date_start_string", &FestivalScheduleDefinition::m_date_start_string)
        .field("m_date_end_string", &FestivalScheduleDefinition::m_date_end_string);
}

// Parses the text again, and logs a bad one again, at each call; the dates kept by
// FestivalSchedule avoid both.
DateTime FestivalScheduleDefinition::DateStart() const {
    return parse_date(m_date_start_string, "Invalid start date ");
}

DateTime FestivalScheduleDefinition::DateEnd() const {
    return parse_date(m_date_end_string, "Invalid end date ");
}

void FestivalSchedule::assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override) {
    m_definition = dynamic_cast<const FestivalScheduleDefinition*>(definition);
    SaveObjectBase::assign_definition(definition, save_crumb_override);
    // A null definition, or one of another type, leaves the dates as they were, while WorldType()
    // and Table() fall back to Invalid and -1.
    if (!m_definition) return;
    m_date_end = m_definition->DateEnd();
    m_date_start = m_definition->DateStart();
}

}  // namespace Trel
