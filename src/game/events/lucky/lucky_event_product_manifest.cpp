/*
 * Registers the fields of the product manifest and of the product data with the type info, each
 * under its member's name.
 */
#include "game/events/lucky/lucky_event_product_manifest.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

void LuckyEventProductManifest::describe(Engine::TypeInfo<LuckyEventProductManifest>& type) {
    type.base<Engine::DataAsset>()
        .field("m_product_count", &LuckyEventProductManifest::m_product_count)
        .field("m_atlases_ids", &LuckyEventProductManifest::m_atlases_ids);
}

// The phrases are registered singly, so a sixth would need a new member, a line here and a longer
// array in Phrases().
void LuckyEventProductData::describe(Engine::TypeInfo<LuckyEventProductData>& type) {
    type.field("m_product_id", &LuckyEventProductData::m_product_id)
        .field("m_phrase_00", &LuckyEventProductData::m_phrase_00)
        .field("m_phrase_01", &LuckyEventProductData::m_phrase_01)
        .field("m_phrase_02", &LuckyEventProductData::m_phrase_02)
        .field("m_phrase_03", &LuckyEventProductData::m_phrase_03)
        .field("m_phrase_04", &LuckyEventProductData::m_phrase_04);
}

}  // namespace Trel
