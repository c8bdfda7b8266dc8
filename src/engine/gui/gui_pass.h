#pragma once

#include "engine/core/event.h"
#include "engine/gui/gui_style.h"
#include "engine/script/script_targets.h"

namespace Engine {

class Canvas;

/// Runs the GUI once a frame, with or without a window, and keeps what it showed for drawing, clicks and scripts.
class GuiPass : public TargetSource {
public:
    static GuiPass& Instance();

    void add(const Rect& rect, std::string_view text, const GuiStyle& style, Color tint, bool takes_clicks,
             bool is_enabled);
    /// Whether this frame's click is for the control that was added last. A click is given out once.
    bool take_click();

    /// How far this frame's drag and wheel move the content of `view`.
    Vec2 scroll_over(const Rect& view) const;
    /// The point `corner` of what follows lies at the top left of `view`.
    void push_view(const Rect& view, Vec2 corner);
    void pop_view();

    void list_visible(std::vector<VisibleThing>& things) const override;
    std::optional<TapHit> hit_test(Vec2 window_point) const override;

    Event<> on_gui_event;

private:
    struct Control {
        bool is_hit(Vec2 point) const { return takes_clicks && rect.contains(point) && clip.contains(point); }

        Rect rect, clip;
        std::string text;
        std::shared_ptr<const TextLayout> layout;
        GuiStyle style;
        Color tint;
        bool takes_clicks, is_enabled;
    };
    struct View {
        Rect clip;
        Vec2 offset;
    };

    GuiPass();

    void run();
    void read_pointer();
    const Control* control_at(Vec2 point) const;
    Rect to_window(const Rect& rect) const;
    void draw(Canvas& canvas);

    std::vector<Control> m_controls;
    std::vector<View> m_views;
    std::optional<Vec2> m_press_point;
    Vec2 m_drag{0};
    /// Controls have no identity but their place.
    std::optional<Rect> m_clicked_rect;
};

}  // namespace Engine
