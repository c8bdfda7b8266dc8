#pragma once

#include <optional>

#include "engine/core/time/date_time.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/saving/save_object_base.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

/// One planned run of a festival.
class FestivalScheduleDefinition : public DefinitionBase {
public:
    /// "3/1/2027 2PM".
    static constexpr std::string_view DATE_FORMAT = "M/d/yyyy htt";

    static void describe(Engine::TypeInfo<FestivalScheduleDefinition>& type);

    Trel::WorldType WorldType() const { return m_world_type; }
    int Table() const { return m_table; }
    const std::string& DateStartString() const { return m_date_start_string; }
    const std::string& DateEndString() const { return m_date_end_string; }

    /// A text that is no date is logged, and reads as the smallest date.
    Engine::DateTime DateStart() const;
    Engine::DateTime DateEnd() const;

private:
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
    int m_table = 0;
    std::string m_date_start_string;
    std::string m_date_end_string;
};

/// A run with its dates read. Runs are told apart by identity.
class FestivalSchedule : public SaveObjectBase {
public:
    std::string_view SaveKeyBase() const override { return "Debug::FestivalSchedule::"; }
    void assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override = {}) override;

    Trel::WorldType WorldType() const { return m_definition ? m_definition->WorldType() : Trel::WorldType::Invalid; }
    int Table() const { return m_definition ? m_definition->Table() : -1; }
    Engine::DateTime DateStart() const { return m_date_start; }
    Engine::DateTime DateEnd() const { return m_date_end; }

    /// False when a date could not be read; such a run never takes place.
    bool IsValid() const { return m_date_start != Engine::DateTime::MIN && m_date_end != Engine::DateTime::MIN; }

    /// Both ends belong to the run.
    bool is_relevant(Engine::DateTime date) const { return m_date_start <= date && date <= m_date_end && IsValid(); }

private:
    const FestivalScheduleDefinition* m_definition = nullptr;
    Engine::DateTime m_date_start;
    Engine::DateTime m_date_end;
};

}  // namespace Trel
