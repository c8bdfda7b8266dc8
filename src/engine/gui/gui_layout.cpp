#include "engine/gui/gui_layout.h"

#include "engine/core/error.h"
#include "engine/render/screen.h"

namespace Engine {
namespace {

constexpr int ACROSS = 0, DOWN = 1;

struct Group {
    /// All the room that it may take.
    Rect area;
    int axis = DOWN;
    bool is_in_flow = true;
    Vec2 used{0};

    Rect Remaining() const {
        Vec2 corner = area.Min();
        corner[axis] += used[axis];
        return Rect::between(corner, {std::max(corner.x, area.Max().x), std::max(corner.y, area.Max().y)});
    }

    void take(Vec2 size) {
        used[axis] += size[axis];
        used[1 - axis] = std::max(used[1 - axis], size[1 - axis]);
    }
};

std::vector<Group> s_groups;

Group& current_group() {
    if (s_groups.empty()) s_groups.push_back({.area = Rect::between({0, 0}, Screen::Size())});
    return s_groups.back();
}

Rect place(std::string_view text, const GuiStyle& style) {
    Group& group = current_group();
    Rect rect = group.Remaining();
    const Vec2 size = style.measure(text);
    if (group.axis == ACROSS || style.fixed_width > 0) rect.width = size.x;
    rect.height = text.empty() && group.axis == ACROSS && style.fixed_height <= 0
                      ? group.used.y
                      : style.measure_height(text, rect.width);
    group.take(rect.Size());
    return rect;
}

}  // namespace

void GuiLayout::begin_area(const Rect& area) {
    current_group();
    s_groups.push_back({.area = area, .is_in_flow = false});
}

void GuiLayout::begin_horizontal() {
    s_groups.push_back({.area = current_group().Remaining(), .axis = ACROSS});
}

void GuiLayout::begin_vertical() {
    s_groups.push_back({.area = current_group().Remaining(), .axis = DOWN});
}

void GuiLayout::end_group() {
    if (s_groups.size() < 2) throw StateError("GuiLayout: there is no group to end");
    const Group ended = s_groups.back();
    s_groups.pop_back();
    if (ended.is_in_flow) s_groups.back().take(ended.used);
}

void GuiLayout::space(float pixels) {
    Group& group = current_group();
    group.used[group.axis] += pixels;
}

void GuiLayout::label(std::string_view text, const GuiStyle& style) {
    Gui::label(place(text, style), text, style);
}

bool GuiLayout::button(std::string_view text, const GuiStyle& style) {
    return Gui::button(place(text, style), text, style);
}

void GuiLayout::reset() {
    s_groups.clear();
}

}  // namespace Engine
