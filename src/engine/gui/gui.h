#pragma once

#include "engine/gui/gui_style.h"
#include "engine/scene/component.h"

namespace Engine {

/// The immediate-mode GUI of the developer tools: a call shows a control for this frame and reports its click.
/// It lies over the game, in window pixels from the top left, and may be used only from `GuiBehaviour::on_gui`.
class Gui {
public:
    static void label(const Rect& rect, std::string_view text, const GuiStyle& style = Skin().label);
    /// True in the frame of a click.
    static bool button(const Rect& rect, std::string_view text, const GuiStyle& style = Skin().button);
    /// `value`, flipped by a click.
    static bool toggle(const Rect& rect, bool value, std::string_view text, const GuiStyle& style = Skin().toggle);

    /// Until the matching end, controls are placed in `content` and seen through `view`. Gives the new `position`.
    static Vec2 begin_scroll_view(const Rect& view, Vec2 position, const Rect& content, bool scrolls_sideways = true);
    static void end_scroll_view();

    /// Disabled controls are drawn faint and ignore clicks.
    static bool IsEnabled() { return s_is_enabled; }
    static void set_is_enabled(bool is_enabled) { s_is_enabled = is_enabled; }

    static Color Tint() { return s_tint; }
    static void set_tint(Color tint) { s_tint = tint; }

    static GuiSkin& Skin() { return *SharedSkin(); }
    static const std::shared_ptr<GuiSkin>& SharedSkin();
    /// Null brings back the default skin.
    static void set_skin(std::shared_ptr<GuiSkin> skin) { s_skin = std::move(skin); }

private:
    static inline bool s_is_enabled = true;
    static inline Color s_tint = Color::WHITE;
    static inline std::shared_ptr<GuiSkin> s_skin;
};

/// A component that takes part in every frame's GUI pass while it is enabled. Later ones lie on top.
class GuiBehaviour : public Component {
public:
    virtual void on_gui() = 0;

protected:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace Engine
