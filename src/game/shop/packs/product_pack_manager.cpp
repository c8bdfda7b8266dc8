/*
 * Binds the pack definitions to their data fields and loads them for a world, with the balance
 * variant chosen by A/B variables. A definition also derives a comparable form of its player
 * segments, which the eligibility check uses.
 */
#include "game/shop/packs/product_pack_manager.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "game/shop/offers/player_segment_manager.h"

namespace Trel {

using Ostrik::ABVariables;

void ProductPackDefinition::Offer::describe(Engine::TypeInfo<Offer>& type) {
    type.field("m_reward_id", &Offer::m_reward_id).field("m_value", &Offer::m_value);
}

// The names are plain strings, so renaming a member does not change them. The comparable segments
// are left out because they are derived from m_player_segments.
void ProductPackDefinition::describe(Engine::TypeInfo<ProductPackDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_offer_name", &ProductPackDefinition::m_offer_name)
        .field("m_system_type", &ProductPackDefinition::m_system_type)
        .field("m_duration_hours", &ProductPackDefinition::m_duration_hours)
        .field("m_weight", &ProductPackDefinition::m_weight)
        .field("m_player_segments", &ProductPackDefinition::m_player_segments)
        .field("m_product_price", &ProductPackDefinition::m_product_price)
        .field("m_sprite_name_background", &ProductPackDefinition::m_sprite_name_background)
        .field("m_offer_list", &ProductPackDefinition::m_offer_list);
}

const std::vector<std::string>& ProductPackDefinition::PlayerSegmentsComparable() const {
    // Filled on the first call and kept, which is why the member is mutable; later changes to
    // m_player_segments would not show. A definition without segments returns an empty list.
    if (m_player_segments_comparable.empty()) {
        std::ranges::transform(m_player_segments, std::back_inserter(m_player_segments_comparable),
                               &PlayerSegmentManager::to_comparable);
    }
    return m_player_segments_comparable;
}

void ProductPackManager::describe(Engine::TypeInfo<ProductPackManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &ProductPackManager::m_definitions);
}

void ProductPackManager::setup(Trel::WorldType world_type) {
    // Every world other than Main shares the festival variant.
    const auto& variant = world_type == Trel::WorldType::Main ? ABVariables::SHOP_MAIN_PACK_BALANCE_VARIANT
                                                              : ABVariables::SHOP_FESTIVAL_PACK_BALANCE_VARIANT;
    ManagerScriptableWorldSpecific::setup(variant->Value(), world_type, RESOURCE_FOLDER);
}

}  // namespace Trel
