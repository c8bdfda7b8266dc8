#pragma once

#include "engine/gui/gui.h"

namespace Engine {

/// Controls of the immediate-mode GUI that place themselves, in rows and columns. The window is the outermost column.
class GuiLayout {
public:
    static void begin_area(const Rect& area);
    static void begin_horizontal();
    static void begin_vertical();
    /// Closes the group that was begun last.
    static void end_group();

    static void space(float pixels);
    /// Without text it stretches across its group, which makes a rule of a thin style.
    static void label(std::string_view text, const GuiStyle& style = Gui::Skin().label);
    static bool button(std::string_view text, const GuiStyle& style = Gui::Skin().button);

    /// Forgets all groups. The pass does this before each behaviour.
    static void reset();
};

}  // namespace Engine
