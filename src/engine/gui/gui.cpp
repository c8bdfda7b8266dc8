#include "engine/gui/gui.h"

#include "engine/gui/gui_pass.h"

namespace Engine {
namespace {

constexpr float DISABLED_ALPHA = 0.5f;

void show(const Rect& rect, std::string_view text, const GuiStyle& style, bool takes_clicks) {
    Color tint = Gui::Tint();
    if (!Gui::IsEnabled()) tint.a *= DISABLED_ALPHA;
    tint.a = std::min(tint.a, 1.0f);
    GuiPass::Instance().add(rect, text, style, tint, takes_clicks, Gui::IsEnabled());
}

/// Draws a bar along the far edge of `view` for axis 0 (x) or 1 (y).
void show_scrollbar(const Rect& view, int axis, float position, float content_length) {
    const GuiSkin& skin = Gui::Skin();
    const float start = view.Size()[axis] * position / content_length;
    const float length = view.Size()[axis] * view.Size()[axis] / content_length;
    if (axis == 0) {
        const float height = skin.horizontal_scrollbar.fixed_height, y = view.Max().y - height;
        Gui::label({view.x, y, view.width, height}, "", skin.horizontal_scrollbar);
        Gui::label({view.x + start, y, length, height}, "", skin.horizontal_scrollbar_thumb);
    } else {
        const float width = skin.vertical_scrollbar.fixed_width, x = view.Max().x - width;
        Gui::label({x, view.y, width, view.height}, "", skin.vertical_scrollbar);
        Gui::label({x, view.y + start, width, length}, "", skin.vertical_scrollbar_thumb);
    }
}

}  // namespace

void Gui::label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    show(rect, text, style, false);
}

bool Gui::button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    show(rect, text, style, true);
    return s_is_enabled && GuiPass::Instance().take_click();
}

bool Gui::toggle(const Rect& rect, bool value, std::string_view text, const GuiStyle& style) {
    return button(rect, text, style) != value;
}

Vec2 Gui::begin_scroll_view(const Rect& view, Vec2 position, const Rect& content, bool scrolls_sideways) {
    GuiPass& pass = GuiPass::Instance();
    const Vec2 room(scrolls_sideways ? std::max(content.width - view.width, 0.0f) : 0,
                    std::max(content.height - view.height, 0.0f));
    position += pass.scroll_over(view);
    position = {std::clamp(position.x, 0.0f, room.x), std::clamp(position.y, 0.0f, room.y)};

    Rect opening = view;
    if (room.x > 0) {
        show_scrollbar(view, 0, position.x, content.width);
        opening.height -= Skin().horizontal_scrollbar.fixed_height;
    }
    if (room.y > 0) {
        show_scrollbar(view, 1, position.y, content.height);
        opening.width -= Skin().vertical_scrollbar.fixed_width;
    }
    pass.push_view(opening, position + content.Min());
    return position;
}

void Gui::end_scroll_view() {
    GuiPass::Instance().pop_view();
}

const std::shared_ptr<GuiSkin>& Gui::SharedSkin() {
    static const auto s_default_skin = std::make_shared<GuiSkin>();
    return s_skin ? s_skin : s_default_skin;
}

void GuiBehaviour::on_enable() {
    GuiPass::Instance().on_gui_event.subscribe(this, &GuiBehaviour::on_gui);
}

void GuiBehaviour::on_disable() {
    GuiPass::Instance().on_gui_event.unsubscribe(this, &GuiBehaviour::on_gui);
}

}  // namespace Engine
