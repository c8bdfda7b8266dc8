#include "engine/gui/gui_pass.h"

#include <ranges>

#include "engine/core/console.h"
#include "engine/gui/gui_layout.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

constexpr std::string_view SCRIPT_PATH = "Gui";
/// A press that travels further is a drag.
constexpr float CLICK_SLOP = 12;
constexpr float PIXELS_PER_NOTCH = 48;

Rect overlap_of(const Rect& a, const Rect& b) {
    if (!a.overlaps(b)) return {};
    return Rect::between({std::max(a.x, b.x), std::max(a.y, b.y)},
                         {std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)});
}

}  // namespace

GuiPass& GuiPass::Instance() {
    static GuiPass s_instance;
    return s_instance;
}

GuiPass::GuiPass() {
    Scene::on_frame_late_event.subscribe(this, &GuiPass::run);
    Window::on_draw_overlay_event.subscribe(this, &GuiPass::draw);
    ScriptTargets::add_source(this, TargetLayer::Overlay);
}

void GuiPass::run() {
    read_pointer();
    m_controls.clear();
    on_gui_event.for_each([this](const Action<>& listener) {
        // One that threw half-way must not leave its state to the next.
        m_views = {{Rect::between({0, 0}, Screen::Size()), {0, 0}}};
        GuiLayout::reset();
        Gui::set_is_enabled(true);
        Gui::set_tint(Color::WHITE);
        Gui::set_skin(nullptr);
        run_guarded(listener);
    });
    m_views.clear();
    GuiStyle::forget_unused_layouts();
}

void GuiPass::read_pointer() {
    m_clicked_rect.reset();
    m_drag = {0, 0};
    if (Input::Touches().empty()) return m_press_point.reset();

    const Touch& touch = Input::Touches().front();
    const Vec2 point = Screen::flip(touch.position);
    if (touch.phase == TouchPhase::Began) m_press_point = point;
    if (touch.phase == TouchPhase::Moved) m_drag = {touch.delta.x, -touch.delta.y};
    if (touch.phase != TouchPhase::Ended || !m_press_point) return;

    const Vec2 way = point - *m_press_point;
    const Control* control = control_at(point);
    if (control && control == control_at(*m_press_point) && std::hypot(way.x, way.y) <= CLICK_SLOP)
        m_clicked_rect = control->rect;
}

const GuiPass::Control* GuiPass::control_at(Vec2 point) const {
    for (const Control& control : m_controls | std::views::reverse) {
        if (control.is_hit(point)) return &control;
    }
    return nullptr;
}

Rect GuiPass::to_window(const Rect& rect) const {
    if (m_views.empty()) throw StateError("Gui: controls can be shown only during the GUI pass");
    return {rect.x + m_views.back().offset.x, rect.y + m_views.back().offset.y, rect.width, rect.height};
}

void GuiPass::add(const Rect& rect, std::string_view text, const GuiStyle& style, Color tint, bool takes_clicks,
                  bool is_enabled) {
    const Rect place = to_window(rect);
    m_controls.push_back({place, m_views.back().clip, std::string(text), style.lay_out(text, rect.width), style, tint,
                          takes_clicks, is_enabled});
}

bool GuiPass::take_click() {
    if (m_clicked_rect != m_controls.back().rect) return false;
    m_clicked_rect.reset();
    return true;
}

Vec2 GuiPass::scroll_over(const Rect& view) const {
    const Rect place = to_window(view);
    Vec2 way{0};
    if (m_press_point && place.contains(*m_press_point)) way -= m_drag;
    if (place.contains(Screen::flip(Input::MousePosition()))) way -= Input::Wheel() * PIXELS_PER_NOTCH;
    return way;
}

void GuiPass::push_view(const Rect& view, Vec2 corner) {
    const Rect place = to_window(view);
    m_views.push_back({overlap_of(place, m_views.back().clip), place.Min() - corner});
}

void GuiPass::pop_view() {
    if (m_views.size() < 2) throw StateError("Gui: there is no scroll view to end");
    m_views.pop_back();
}

void GuiPass::list_visible(std::vector<VisibleThing>& things) const {
    for (const Control& control : m_controls) {
        if (control.text.empty() || !control.rect.overlaps(control.clip)) continue;
        things.push_back({std::string(SCRIPT_PATH), control.style.plain_text(control.text),
                          overlap_of(control.rect, control.clip), control.takes_clicks ? &control : nullptr});
    }
}

std::optional<TapHit> GuiPass::hit_test(Vec2 window_point) const {
    const Control* control = control_at(window_point);
    if (!control) return std::nullopt;
    return TapHit{std::string(SCRIPT_PATH), control->is_enabled ? control : nullptr};
}

void GuiPass::draw(Canvas& canvas) {
    for (const Control& control : m_controls) {
        const Canvas::Scope scope(canvas);
        canvas.clip_to(control.clip);
        canvas.State().tint = control.tint;
        const GuiStyle& style = control.style;
        if (style.background) canvas.draw_box(control.rect, style.background->get_pixel(0, 0));

        const int anchor = static_cast<int>(style.alignment);
        const Vec2 share = Vec2(anchor % 3, anchor / 3) * 0.5f;
        const Vec2 corner = control.rect.Min() + (control.rect.Size() - control.layout->Size()) * share;
        canvas.draw_text(*control.layout, corner, {style.text_color});
    }
}

}  // namespace Engine
