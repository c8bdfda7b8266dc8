/*
 * Jumps a list to its first or last row and fades the two jump buttons in and out. Each frame
 * on_update compares the time of the last drag or button press with the idle threshold, and asks
 * the layout whether the end rows are in view. A jump also plays the scroll bar tween forward, and
 * the layout's stop event plays it back.
 */
#include "ui/core/scroll/ui_quick_scroll.h"

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/tweens/kit_tweener.h"
#include "engine/kit/widgets/kit_widget.h"

namespace Trel {

using Engine::FrameTime;

void UIQuickScroll::describe(Engine::TypeInfo<UIQuickScroll>& type) {
    type.base<Engine::Component>()
        .field("m_scroll_view_layout", &UIQuickScroll::m_scroll_view_layout)
        .field("m_tween_scroll_bar", &UIQuickScroll::m_tween_scroll_bar)
        .field("m_widget_alpha_top", &UIQuickScroll::m_widget_alpha_top)
        .field("m_widget_alpha_bottom", &UIQuickScroll::m_widget_alpha_bottom)
        .method("on_quick_scroll_top_click", &UIQuickScroll::on_quick_scroll_top_click)
        .method("on_quick_scroll_bottom_click", &UIQuickScroll::on_quick_scroll_bottom_click);
}

void UIQuickScroll::on_create() {
    ValidationBehavior::on_create();
    if (m_widget_alpha_top)
        m_button_top = m_widget_alpha_top->Owner().get_component_in_children<Engine::KitButton>(true);
    if (m_widget_alpha_bottom)
        m_button_bottom = m_widget_alpha_bottom->Owner().get_component_in_children<Engine::KitButton>(true);
}

void UIQuickScroll::scroll_to(bool is_top) {
    const auto& rows = m_scroll_view_layout->Data();
    if (rows.empty()) return;
    m_scroll_view_layout->scroll_to_data(is_top ? rows.front() : rows.back());
    if (m_tween_scroll_bar) m_tween_scroll_bar->play_forward();
    m_scroll_view_layout->OnStoppedMoving().subscribe({this, &UIQuickScroll::on_stopped_scrolling});
}

void UIQuickScroll::on_stopped_scrolling() {
    // Listens for one stop only, so that the end of a later drag does not reverse the tween.
    m_scroll_view_layout->OnStoppedMoving().unsubscribe({this, &UIQuickScroll::on_stopped_scrolling});
    if (m_tween_scroll_bar) m_tween_scroll_bar->play_reverse();
}

// A row with no live widget gives a null cast and counts as out of view, so its button fades in.
float UIQuickScroll::get_delta(const ScrollViewLayoutBase::Row& end, float step) const {
    const auto row = dynamic_cast<const IQuickScrollable*>(m_scroll_view_layout->get_widget(end).get());
    return row && row->IsVisible() ? -step : step;
}

void UIQuickScroll::on_update() {
    const auto& rows = m_scroll_view_layout->Data();
    if (rows.empty()) {
        for (const auto& widget : {m_widget_alpha_top, m_widget_alpha_bottom})
            if (widget) widget->set_alpha(0);
        return;
    }
    const auto is_pressed = [](const Engine::Ref<Engine::KitButton>& button) {
        return button && button->State() == Engine::KitButtonState::Pressed;
    };
    if (m_scroll_view_layout->IsDragging() || is_pressed(m_button_top) || is_pressed(m_button_bottom))
        m_last_interaction_time = static_cast<float>(FrameTime::UnscaledTime());

    // FADE_HERTZ is 100, so a frame of 0.0167 seconds gives a step of about 1.67, and the clamp
    // completes the fade within that frame.
    const float step = FrameTime::Delta() * FADE_HERTZ;
    float delta_top = -step, delta_bottom = -step;
    // m_last_interaction_time starts at -3, so at time 0 the difference is 3, which is not below
    // the threshold, and the buttons start out fading.
    if (FrameTime::UnscaledTime() - m_last_interaction_time < IDLE_THRESHOLD) {
        delta_top = get_delta(rows.front(), step);
        delta_bottom = get_delta(rows.back(), step);
    }
    if (m_widget_alpha_top)
        m_widget_alpha_top->set_alpha(std::clamp(m_widget_alpha_top->Alpha() + delta_top, 0.0f, 1.0f));
    if (m_widget_alpha_bottom)
        m_widget_alpha_bottom->set_alpha(std::clamp(m_widget_alpha_bottom->Alpha() + delta_bottom, 0.0f, 1.0f));
}

void UIQuickScroll::on_disable() {
    ValidationBehavior::on_disable();
    // Hidden at once, since on_update does not run on a disabled component to fade them.
    for (const auto& widget : {m_widget_alpha_top, m_widget_alpha_bottom})
        if (widget) widget->set_alpha(0);
}

}  // namespace Trel
