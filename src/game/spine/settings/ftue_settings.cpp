/*
 * Finds the business choice scripted for a slot by narrowing down: the world settings check the
 * slot's world and pick the entry for its lineage, which then uses the slot's index within that
 * lineage to choose from its list. A mismatch at any step gives null. The describe methods
 * register the private fields with the type info.
 */
#include "game/spine/settings/ftue_settings.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

void FTUELineageSettings::describe(Engine::TypeInfo<FTUELineageSettings>& type) {
    type.field("m_editor_display_name", &FTUELineageSettings::m_editor_display_name)
        .field("m_lineage_type", &FTUELineageSettings::m_lineage_type)
        .field("m_scripted_business_choices", &FTUELineageSettings::m_scripted_business_choices);
}

FTUELineageSettings::FTUELineageSettings(Trel::LineageType lineage)
    : m_editor_display_name(Engine::enum_name(lineage)), m_lineage_type(lineage) {}

const BusinessChoice* FTUELineageSettings::get_scripted_business_choice(BusinessSlotID slot_id) const {
    if (BusinessEnums::get_lineage_type(slot_id) != m_lineage_type) return nullptr;
    const int index = BusinessEnums::get_index_in_lineage(slot_id);
    // Choices are matched by position: with three of them, index 2 gives the last and index 3
    // gives null.
    if (index < 0 || index >= std::ssize(m_scripted_business_choices)) return nullptr;
    return &m_scripted_business_choices[index];
}

void FTUEWorldSettings::describe(Engine::TypeInfo<FTUEWorldSettings>& type) {
    type.field("m_editor_display_name", &FTUEWorldSettings::m_editor_display_name)
        .field("m_world_type", &FTUEWorldSettings::m_world_type)
        .field("m_lineage_settings", &FTUEWorldSettings::m_lineage_settings);
}

FTUEWorldSettings::FTUEWorldSettings(Trel::WorldType world)
    : m_editor_display_name(Engine::enum_name(world)), m_world_type(world) {}

const BusinessChoice* FTUEWorldSettings::get_scripted_business_choice(BusinessSlotID slot_id) const {
    if (BusinessEnums::get_world_type(slot_id) != m_world_type) return nullptr;
    // If two entries share a lineage, only the first is ever consulted.
    const auto found = std::ranges::find(m_lineage_settings, BusinessEnums::get_lineage_type(slot_id),
                                         &FTUELineageSettings::LineageType);
    return found == m_lineage_settings.end() ? nullptr : found->get_scripted_business_choice(slot_id);
}

}  // namespace Trel
