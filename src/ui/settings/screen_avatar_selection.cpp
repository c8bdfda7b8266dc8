/*
 * Lets the player pick an avatar and saves the pick when the select button is pressed. The current
 * choice is held by AvatarManager, not here: a widget reports a change through a static event, and
 * the screen then refreshes all its widgets and the button. While nothing is chosen, the button is
 * hidden and going back is refused.
 */
#include "ui/settings/screen_avatar_selection.h"

#include "engine/core/reflection/type_info.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/settings/widget_avatar.h"

namespace Trel {

void ScreenAvatarSelection::describe(Engine::TypeInfo<ScreenAvatarSelection>& type) {
    type.base<ScreenBase>()
        .field("m_widgets_avatars", &ScreenAvatarSelection::m_widgets_avatars)
        .field("m_button_select", &ScreenAvatarSelection::m_button_select)
        .method("on_select_click", &ScreenAvatarSelection::on_select_click);
}

void ScreenAvatarSelection::on_show_start() {
    ScreenBase::on_show_start();
    HUD::dismiss(UISource::Invalid);
    populate_avatars();
    refresh_avatars();
}

void ScreenAvatarSelection::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    // The bar's hiding is counted: a first start, which has no map yet, gives it back all the same, or the HUD would
    // never come back once the map shows.
    HUD::show(UISource());
}

void ScreenAvatarSelection::add_listeners() {
    ScreenBase::add_listeners();
    WidgetAvatar::on_avatar_selected_event.subscribe(this, &ScreenAvatarSelection::refresh_avatars);
}

void ScreenAvatarSelection::remove_listeners() {
    WidgetAvatar::on_avatar_selected_event.unsubscribe(this, &ScreenAvatarSelection::refresh_avatars);
    ScreenBase::remove_listeners();
}

void ScreenAvatarSelection::populate_avatars() {
    const auto& avatars = AvatarManager::Avatars();
    for (std::size_t i = 0; i < m_widgets_avatars.size(); ++i) {
        // Widgets left over get null: with 8 widgets and 6 avatars, the last two do. Avatars
        // beyond the number of widgets are not shown.
        if (m_widgets_avatars[i]) m_widgets_avatars[i]->populate_async(i < avatars.size() ? &avatars[i] : nullptr);
    }
}

void ScreenAvatarSelection::refresh_avatars() {
    for (const auto& widget : m_widgets_avatars) {
        if (widget) widget->refresh();
    }
    if (m_button_select) m_button_select->set_active(AvatarManager::IsAvatarSelected());
}

void ScreenAvatarSelection::on_select_click() {
    const auto* selected = AvatarManager::AvatarSelected();
    if (!selected) return;
    AvatarManager::save_avatar(selected->AvatarID());
    // The avatar is saved before the screen closes, and the event is raised last, so its listeners
    // already find the new avatar stored.
    dismiss(UISource::Invalid);
    on_avatar_saved_event.raise();
}

bool ScreenAvatarSelection::IsBackSwallowed() const {
    return !AvatarManager::IsAvatarSelected();
}

bool ScreenAvatarSelection::navigate_backwards() {
    // Reports the step back as handled without calling the base class, so the screen stays open.
    if (!AvatarManager::IsAvatarSelected()) return true;
    return ScreenBase::navigate_backwards();
}

}  // namespace Trel
