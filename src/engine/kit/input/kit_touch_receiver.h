#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/input/key.h"

namespace Engine {

/// An enabled component with this interface hears what happens to its object's collider. `KitTouches::Last` has the
/// details of the touch.
class KitTouchReceiver {
public:
    virtual ~KitTouchReceiver() = default;

    /// False for those that only drag or decorate.
    virtual bool TakesTaps() const { return true; }

    virtual void on_hover(bool /*is_over*/) {}
    /// The release goes to the object that was pressed, wherever the pointer is by then.
    virtual void on_press(bool /*is_pressed*/) {}
    /// After a release over the pressed object, unless a drag took the touch.
    virtual void on_click() {}
    /// After the second click.
    virtual void on_double_click() {}

    virtual void on_drag_start() {}
    /// In screen pixels. The first step holds the whole way from the press.
    virtual void on_drag(Vec2 /*delta*/) {}
    virtual void on_drag_end() {}
    /// The held pointer has left the pressed object, or a drag has taken the touch.
    virtual void on_drag_out() {}
    virtual void on_drag_over() {}

    virtual void on_scroll(float /*notches*/) {}

    /// A press selects its object, which then gets the keys and the typed text.
    virtual void on_select(bool /*is_selected*/) {}
    virtual void on_key(Key /*key*/) {}
    virtual void on_text(const std::string& /*text*/) {}
};

}  // namespace Engine
