/*
 * Declares the two levels of scripted data, a world holding its lineages and a lineage holding its
 * business choices. Lookups go from the outer to the inner and return a pointer into these
 * vectors, so the result is valid only while the settings object lives and its lists stay
 * unchanged.
 */
#pragma once

#include <string>
#include <vector>

#include "game/economy/businesses/business_choice.h"

namespace Trel {

/// What a lineage's first slots offer a new player, so that the tutorial always shows the same businesses.
class FTUELineageSettings : public IUnique {
public:
    static void describe(Engine::TypeInfo<FTUELineageSettings>& type);

    // Leaves the lineage type Invalid and the name empty until the fields are filled in.
    FTUELineageSettings() = default;
    explicit FTUELineageSettings(Trel::LineageType lineage);

    const std::string& EditorDisplayName() const override { return m_editor_display_name; }
    // The display name doubles as the ID, so entries that must be told apart need different names.
    const std::string& UniqueID() const override { return m_editor_display_name; }
    Trel::LineageType LineageType() const { return m_lineage_type; }

    const BusinessChoice* get_scripted_business_choice(BusinessSlotID slot_id) const;

private:
    std::string m_editor_display_name;
    Trel::LineageType m_lineage_type = Trel::LineageType::Invalid;
    // Position is meaning here: element 0 belongs to index 0 in the lineage, so reordering changes
    // which slot gets which business.
    std::vector<BusinessChoice> m_scripted_business_choices;
};

/// The scripted lineages of one world.
class FTUEWorldSettings : public IUnique {
public:
    static void describe(Engine::TypeInfo<FTUEWorldSettings>& type);

    FTUEWorldSettings() = default;
    explicit FTUEWorldSettings(Trel::WorldType world);

    const std::string& EditorDisplayName() const override { return m_editor_display_name; }
    const std::string& UniqueID() const override { return m_editor_display_name; }
    Trel::WorldType WorldType() const { return m_world_type; }

    const BusinessChoice* get_scripted_business_choice(BusinessSlotID slot_id) const;

private:
    std::string m_editor_display_name;
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
    std::vector<FTUELineageSettings> m_lineage_settings;
};

}  // namespace Trel
