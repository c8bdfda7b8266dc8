/*
 * Replaces an icon's texture with that of the business in a given slot, each time the component is
 * enabled.
 */
#include "ui/business/business_picture.h"

#include "engine/core/reflection/type_info.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

void BusinessPicture::describe(Engine::TypeInfo<BusinessPicture>& type) {
    type.base<Component>().field("slot", &BusinessPicture::m_slot).field("m_icon", &BusinessPicture::m_icon);
}

std::string BusinessPicture::texture_of(BusinessID business_id) {
    // The empty string tells on_enable to leave the icon as it is.
    if (business_id == BusinessID::Invalid) return {};
    // The path ends in the enumerator's own name, so renaming a BusinessID also changes the
    // texture that is asked for.
    return "Assets/Art/Textures/Businesses/T_" +
           std::string(Engine::EnumTable::of<BusinessID>().name_of(static_cast<int>(business_id)));
}

void BusinessPicture::on_enable() {
    if (!m_icon) return;
    const auto& businesses = BusinessManager::get_world_specific(WorldManager::CurrentWorld());
    // No businesses for the world, no slot and an invalid business all end in an empty path.
    const BusinessSlot* slot = businesses ? businesses->get_slot(m_slot) : nullptr;
    const std::string texture = slot ? texture_of(slot->BusinessID()) : std::string();
    if (!texture.empty()) (void)m_icon->set_texture_async(texture);
}

}  // namespace Trel
