#pragma once

#include "engine/kit/controls/kit_control.h"

namespace Engine {

/// Raises what happens to its object as events, for a listener that lives elsewhere.
class KitEventListener : public KitControl {
public:
    using Sender = Ref<SceneObject>;

    void on_hover(bool is_over) override { on_hover_event.raise(&Owner(), is_over); }
    void on_press(bool is_pressed) override { on_press_event.raise(&Owner(), is_pressed); }
    void on_click() override { on_click_event.raise(&Owner()); }
    void on_drag(Vec2 delta) override { on_drag_event.raise(&Owner(), delta); }

    Event<Sender, bool> on_hover_event;
    Event<Sender, bool> on_press_event;
    Event<Sender> on_click_event;
    Event<Sender, Vec2> on_drag_event;
};

}  // namespace Engine
