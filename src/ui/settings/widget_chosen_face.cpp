/*
 * Puts the chosen avatar's bust on an icon, or turns on a substitute object, each time the
 * component is enabled. A choice made while it stays enabled appears at the next enabling.
 */
#include "ui/settings/widget_chosen_face.h"

#include "engine/core/reflection/type_info.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

void WidgetChosenFace::describe(Engine::TypeInfo<WidgetChosenFace>& type) {
    type.base<Component>()
        .field("m_icon_face", &WidgetChosenFace::m_icon_face)
        .field("m_display_unchosen", &WidgetChosenFace::m_display_unchosen);
}

void WidgetChosenFace::on_enable() {
    const Avatar* chosen = AvatarManager::AvatarSelected();
    // Also guards the last line, which dereferences both the avatar and the icon.
    const bool shown = chosen && !chosen->ResourceIDBust().IsNull() && m_icon_face;
    if (m_icon_face) m_icon_face->Owner().set_active(shown);
    if (m_display_unchosen) m_display_unchosen->set_active(!shown);
    if (shown) (void)m_icon_face->set_texture_async(chosen->ResourceIDBust());
}

}  // namespace Trel
