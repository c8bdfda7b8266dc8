/*
 * Holds one slot's pair of businesses and their loadouts as plain data, filled by the constructor
 * or through the fields that describe registers. Loadouts are stored counting from 1 and handed
 * out as indexes counting from 0.
 */
#pragma once

#include "engine/core/object.h"
#include "game/economy/businesses/business_enums.h"
#include "game/spine/definitions/unique.h"

namespace Trel {

/// The two businesses, each with a loadout, that an empty slot offers.
class BusinessChoice : public IUnique {
public:
    static void describe(Engine::TypeInfo<BusinessChoice>& type);

    // Leaves the ids Invalid, the name empty and both loadouts 0.
    BusinessChoice() = default;

    /// Loadouts are numbered from 1.
    BusinessChoice(BusinessSlotID slot_id, BusinessID business_a, BusinessID business_b, int loadout_a, int loadout_b);

    const std::string& EditorDisplayName() const override { return m_editor_display_name; }
    const std::string& UniqueID() const override { return m_editor_display_name; }

    BusinessSlotID SlotID() const { return m_slot_id; }
    BusinessID BusinessIDA() const { return m_business_id_a; }
    BusinessID BusinessIDB() const { return m_business_id_b; }
    // Loadout 1 gives index 0. An unset loadout of 0 gives -1, so check before using it as a
    // subscript.
    int LoadoutIndexA() const { return m_loadout_a - 1; }
    int LoadoutIndexB() const { return m_loadout_b - 1; }

private:
    std::string m_editor_display_name;
    BusinessSlotID m_slot_id = BusinessSlotID::Invalid;
    BusinessID m_business_id_a = BusinessID::Invalid;
    BusinessID m_business_id_b = BusinessID::Invalid;
    int m_loadout_a = 0;
    int m_loadout_b = 0;
};

}  // namespace Trel
