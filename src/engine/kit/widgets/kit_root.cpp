/*
 * Fits the outermost panel to the window and keeps it fitted. Enabling subscribes to the screen's
 * resize event, and each resize runs the same fitting step: scale first, then clipping and size,
 * then the text scale that all roots share. Drawing relies on the clipping flag set there to
 * decide whether side bars are needed.
 */
#include "engine/kit/widgets/kit_root.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/render/screen.h"

namespace Engine {

void KitRoot::describe(TypeInfo<KitRoot>& type) {
    type.base<KitPanel>()
        .field("design_size", &KitRoot::m_design_size)
        .field("max_width", &KitRoot::m_max_width)
        .field("min_text_scale", &KitRoot::m_min_text_scale)
        .field("bar_color", &KitRoot::m_bar_color);
}

// With a design of 1080 by 1920, a 1080 by 2400 window has aspect 0.45, and 1080 / 0.45 gives
// 2400. A 1920 by 1080 window would give about 607, so 1920 stands.
float KitRoot::ActiveHeight() const {
    return std::max(m_design_size.y, m_design_size.x / Screen::Aspect());
}

float KitRoot::PixelSizeAdjustment() const {
    return ActiveHeight() / Screen::Size().y;
}

void KitRoot::on_enable() {
    KitTouches::start();
    KitPanel::on_enable();
    Screen::on_resized_event.subscribe(this, &KitRoot::fit_screen);
    // The event only tells of later resizes, so the present size is applied here.
    fit_screen();
}

void KitRoot::on_disable() {
    KitPanel::on_disable();
    Screen::on_resized_event.unsubscribe(this, &KitRoot::fit_screen);
}

void KitRoot::fit_screen() {
    const float height = ActiveHeight();
    const float width = height * Screen::Aspect();
    Owner().set_local_scale(Vec3(2 / height));
    set_is_clipping(width > m_max_width);
    // Rounded up, so that what fills the root leaves no line of pixels at its edge.
    set_size({std::ceil(std::min(width, m_max_width) - 0.01f), std::ceil(height - 0.01f)});
    // A 960 pixel high window showing 1920 design pixels has an adjustment of 2; a minimum of 0.75
    // then gives texts 1.5 times their size.
    const float text_scale = std::max(1.0f, m_min_text_scale * PixelSizeAdjustment());
    if (text_scale == s_text_scale) return;
    s_text_scale = text_scale;
    // Labels measure again at their next layout.
    for (const auto& label : Owner().get_components_in_children<KitLabel>(true)) label->refresh_text_scale();
    on_text_scale_changed_event.raise();
}

void KitRoot::draw(Canvas& canvas) {
    if (!IsClipping()) return;
    const Rect stage = LocalRect();
    // Each bar is as wide as the whole screen, which covers the gap whatever its width.
    const float bar = ActiveHeight() * Screen::Aspect();
    canvas.draw_box({stage.x - bar, stage.y, bar, stage.height}, m_bar_color);
    canvas.draw_box({stage.Max().x, stage.y, bar, stage.height}, m_bar_color);
}

}  // namespace Engine
