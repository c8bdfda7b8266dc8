#pragma once

#include <string>

#include "game/content/resources/visual_effect_id.h"
#include "game/economy/businesses/business_enums.h"
#include "game/spine/collections/weighted_object.h"

namespace Trel {

class Advisor;

/// Something that can be built on a slot of its lineage. Once built it weighs nothing, and is not offered again.
class Business : public WeightedObject {
public:
    explicit Business(Trel::BusinessID business_id);

    Trel::BusinessID BusinessID() const { return m_business_id; }
    Trel::LineageType LineageType() const { return BusinessEnums::get_lineage_type(m_business_id); }
    Trel::WorldType WorldType() const { return BusinessEnums::get_world_type(m_business_id); }

    /// The advisor whose speed perk targets this business, if the data has one.
    Advisor* BusinessAdvisor() const { return m_business_advisor; }

    const std::string& LocKeyDisplayName() const { return m_loc_key_display_name; }
    const std::string& LocKeyFlavorTextUnlock() const { return m_loc_key_flavor_text_unlock; }
    std::string DisplayName() const;
    std::string FlavorTextUnlock() const;

    const std::string& SpriteNameLogo() const { return m_sprite_name_logo; }
    const ResourceID& ResourceIDBuilding() const { return m_resource_id_building; }
    const VisualEffectID& ResourceIdMaturationFx() const { return m_resource_id_maturation_fx; }
    const ResourceID& ResourceIDTransport() const { return m_resource_id_transport; }

private:
    Trel::BusinessID m_business_id;
    Advisor* m_business_advisor = nullptr;
    std::string m_loc_key_display_name;
    std::string m_loc_key_flavor_text_unlock;
    std::string m_sprite_name_logo;
    ResourceID m_resource_id_building;
    VisualEffectID m_resource_id_maturation_fx;
    ResourceID m_resource_id_transport;
};

}  // namespace Trel
