/*
 * Registers the fields of a slot's business choice for reflection and builds a choice in code. The
 * slot's enum name becomes the choice's display name, which also serves as its unique id.
 */
#include "game/economy/businesses/business_choice.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

void BusinessChoice::describe(Engine::TypeInfo<BusinessChoice>& type) {
    type.field("m_editor_display_name", &BusinessChoice::m_editor_display_name)
        .field("m_slot_id", &BusinessChoice::m_slot_id)
        .field("m_business_id_a", &BusinessChoice::m_business_id_a)
        .field("m_business_id_b", &BusinessChoice::m_business_id_b)
        .field("m_loadout_a", &BusinessChoice::m_loadout_a)
        .field("m_loadout_b", &BusinessChoice::m_loadout_b);
}

// Two choices for the same slot get the same unique id. The loadout numbers are stored as given,
// and the index getters convert them.
BusinessChoice::BusinessChoice(BusinessSlotID slot_id, BusinessID business_a, BusinessID business_b, int loadout_a,
                               int loadout_b)
    : m_editor_display_name(Engine::enum_name(slot_id)),
      m_slot_id(slot_id),
      m_business_id_a(business_a),
      m_business_id_b(business_b),
      m_loadout_a(loadout_a),
      m_loadout_b(loadout_b) {}

}  // namespace Trel
