#pragma once

#include <vector>

#include "engine/core/event.h"
#include "ui/core/screens/screen_base.h"

namespace Trel {

class WidgetAvatar;

/// The full-screen picker of the player's avatar; it cannot be left before one is chosen.
class ScreenAvatarSelection : public ScreenBase {
public:
    static inline Engine::Event<> on_avatar_saved_event;

    static void describe(Engine::TypeInfo<ScreenAvatarSelection>& type);

    void on_select_click();
    bool navigate_backwards() override;
    bool IsBackSwallowed() const override;
    void populate_avatars();
    void refresh_avatars();

protected:
    void on_show_start() override;
    void on_dismiss_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    std::vector<Engine::Ref<WidgetAvatar>> m_widgets_avatars;
    Node m_button_select;
};

}  // namespace Trel
