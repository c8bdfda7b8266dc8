/*
 * Builds a business's fixed data from its id: the advisor, localization keys, logo name and
 * resource ids. The name of the enum member is the raw material for most of it, so renaming a
 * member changes which texts and assets are looked up. The constructor does this once, and the
 * text getters later resolve the stored keys.
 */
#include "game/economy/businesses/business.h"

#include "engine/kit/localization.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/spine/text/string_helper.h"

namespace Trel {

Business::Business(Trel::BusinessID business_id) : WeightedObject(1), m_business_id(business_id) {
    const Trel::WorldType world = WorldType();
    // The advisor stays null if the world has no advisor manager yet, and it is not looked up
    // again later.
    if (const auto& advisors = AdvisorManager::get_world_specific(world))
        m_business_advisor = advisors->get_advisor(PerkType::BusinessSpeed, business_id);

    const std::string name(Engine::enum_name(business_id));
    const std::string key = StringHelper::pascal_to_snake(name);
    m_loc_key_display_name = "DISPLAY_NAME_" + key;
    m_loc_key_flavor_text_unlock = "DESCRIPTION_FLAVOR_TEXT_UNLOCK_ADVISOR_" + key;
    m_sprite_name_logo = "Logo" + name;

    const std::string world_name(Engine::enum_name(world));
    // Relies on names ending in lineage, underscore and position, two digits each: Business03_10
    // gives "03" and BusinessF11_01_02 gives "01".
    const std::string lineage_digits = name.substr(name.size() - 5, 2);
    m_resource_id_building = ResourceIDTrel::create_prefab(
        world, "Assets/Prefabs/WorldObjects/Businesses/WorldObject{0}",
        "Assets/DLC/Festivals/{1}/Art/Businesses/WorldObjects/WorldObject{0}", name, world_name);
    m_resource_id_maturation_fx = VisualEffectIDTrel::create(
        world, "Assets/Prefabs/VisualEffects/FX_BusinessMaturation{0}",
        "Assets/DLC/Festivals/{1}/Art/Effects/EffectsPrefabs/FX_BusinessMaturation{1}_{0}", lineage_digits, world_name);
    m_resource_id_transport =
        ResourceIDTrel::create_prefab(world, "Assets/Prefabs/WorldObjects/Transports/WorldObjectTransport{0}",
                                      "Assets/DLC/Festivals/{1}/Art/Transports/WorldObjects/WorldObjectTransport{0}",
                                      std::string(Engine::enum_name(LineageType())), world_name);
}

std::string Business::DisplayName() const {
    return Engine::Localization::Get(m_loc_key_display_name);
}

std::string Business::FlavorTextUnlock() const {
    return Engine::Localization::Get(m_loc_key_flavor_text_unlock);
}

}  // namespace Trel
