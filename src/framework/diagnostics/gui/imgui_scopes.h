/*
 * Each class changes the GUI in its constructor and undoes that in its destructor, so nested
 * scopes unwind in reverse order and an early return still restores. An object needs a name, since
 * an unnamed temporary would end with its own statement. Copying is barred because a copy would
 * restore a second time.
 */
#pragma once

#include <optional>

#include "engine/gui/gui_layout.h"

// Changes of the GUI's state that end with their scope.
namespace Ostrik::IMGUIScopes {

class Enabled {
public:
    explicit Enabled(bool enabled) { Engine::Gui::set_is_enabled(enabled); }
    Enabled(const Enabled&) = delete;
    ~Enabled() { Engine::Gui::set_is_enabled(m_saved_enable_state); }

private:
    // Initialised before the constructor's body runs, so it holds the state from before the
    // change.
    bool m_saved_enable_state = Engine::Gui::IsEnabled();
};

class GUIColor {
public:
    // Given no colour, it still brings back the tint at the end, which undoes changes made inside
    // the scope.
    explicit GUIColor(std::optional<Engine::Color> new_color = {}) {
        if (new_color) Engine::Gui::set_tint(*new_color);
    }
    GUIColor(const GUIColor&) = delete;
    ~GUIColor() { Engine::Gui::set_tint(m_saved_gui_color); }

private:
    Engine::Color m_saved_gui_color = Engine::Gui::Tint();
};

class Indent {
public:
    explicit Indent(float amount = 20) {
        Engine::GuiLayout::begin_horizontal();
        Engine::GuiLayout::space(amount);
        Engine::GuiLayout::begin_vertical();
    }
    Indent(const Indent&) = delete;
    ~Indent() {
        // The inner vertical group closes first, then the horizontal one.
        Engine::GuiLayout::end_group();
        Engine::GuiLayout::end_group();
    }
};

/// Given no skin, it ends with the default one.
class Skin {
public:
    explicit Skin(std::shared_ptr<Engine::GuiSkin> new_skin) {
        if (!new_skin) return;
        m_saved_gui_skin = Engine::Gui::SharedSkin();
        Engine::Gui::set_skin(std::move(new_skin));
    }
    Skin(const Skin&) = delete;
    ~Skin() { Engine::Gui::set_skin(m_saved_gui_skin); }

private:
    std::shared_ptr<Engine::GuiSkin> m_saved_gui_skin;
};

}  // namespace Ostrik::IMGUIScopes
