/*
 * Shows one avatar and lets a tap choose it. populate_async stores the avatar and loads its
 * portrait, refresh compares its id with the choice held by AvatarManager, and a click saves a new
 * choice, announces it and refreshes. The avatar is held by a plain pointer, so it has to outlive
 * its use here.
 */
#include "ui/settings/widget_avatar.h"

#include <optional>

#include "engine/core/reflection/type_info.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

void WidgetAvatar::describe(Engine::TypeInfo<WidgetAvatar>& type) {
    type.base<WidgetBase>()
        .field("m_icon_portrait", &WidgetAvatar::m_icon_portrait)
        .field("m_display_selected", &WidgetAvatar::m_display_selected)
        .field("m_is_selectable", &WidgetAvatar::m_is_selectable)
        .method("on_avatar_click", &WidgetAvatar::on_avatar_click);
}

Engine::Task<> WidgetAvatar::populate_async(const Trel::Avatar* avatar) {
    m_avatar = avatar;
    if (!avatar) {
        Owner().set_active(false);
        co_return;
    }
    // Awaited last, so that the selection state and the visibility are set before the coroutine
    // can wait on the texture. It stays empty when there is no icon or no bust.
    std::optional<Engine::Task<>> load;
    if (m_icon_portrait && !avatar->ResourceIDBust().IsNull())
        load = m_icon_portrait->set_texture_async(avatar->ResourceIDBust());
    if (const auto* selected = AvatarManager::AvatarSelected()) {
        m_selected = avatar->AvatarID() == selected->AvatarID();
        Owner().set_active(true);
    }
    if (load) co_await std::move(*load);
}

void WidgetAvatar::refresh() {
    WidgetBase::refresh();
    const auto* selected = AvatarManager::AvatarSelected();
    if (!m_avatar || !selected) return;
    m_selected = m_avatar->AvatarID() == selected->AvatarID() && m_is_selectable;
    if (m_display_selected) m_display_selected->set_active(m_selected);
}

void WidgetAvatar::on_avatar_click() {
    if (!m_avatar) return SoundManager::play_sound(SoundType::UIButtonLocked);
    // Saving comes first because refresh reads the choice back from AvatarManager.
    AvatarManager::save_avatar(m_avatar->AvatarID());
    on_avatar_selected_event.raise();
    refresh();
}

}  // namespace Trel
