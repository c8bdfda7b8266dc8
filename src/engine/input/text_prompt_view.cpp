/*
 * Draws the open prompt as a bar with a hint, a field and a caret, and lists its text among the
 * visible things. The constructor subscribes `draw` to the window's overlay event. Both paths ask
 * for the current prompt anew and do nothing without one.
 */
#include "engine/input/text_prompt_view.h"

#include "engine/input/text_prompt.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/window.h"

namespace Engine {
namespace {

constexpr Color BAR = Color::from_rgb(0x16233F);
constexpr Color CARET = Color::from_rgb(0x2F8FE8);
constexpr Color FIELD = Color::from_rgb(0xFFFDF7);

/// Everything in the bar is measured in these.
float unit() {
    return Screen::Size().y / 96;
}

Rect field_rect() {
    // In a window 960 high the unit is 10: the field starts at y 900, is 50 high, and leaves 10
    // below and at either side.
    return {unit(), Screen::Size().y - 6 * unit(), Screen::Size().x - 2 * unit(), 5 * unit()};
}

}  // namespace

TextPromptView::TextPromptView() {
    Window::on_draw_overlay_event.subscribe(this, &TextPromptView::draw);
}

void TextPromptView::list_visible(std::vector<VisibleThing>& things) const {
    if (const auto prompt = TextPrompt::Current()) things.push_back({"TextPrompt", prompt->Text(), field_rect()});
}

void TextPromptView::draw(Canvas& canvas) {
    const auto prompt = TextPrompt::Current();
    if (!prompt) return;

    const Canvas::Scope scope(canvas);
    const Rect field = field_rect();
    canvas.draw_box(Rect::between({0, field.y - 3.5f * unit()}, Screen::Size()), BAR);
    canvas.draw_text(*TextLayout::make("Enter accepts, Escape cancels", {.size = 1.5f * unit()}),
                     {2 * unit(), field.y - 2.7f * unit()}, {FIELD});
    canvas.draw_box(field, FIELD, {.radius = unit()});

    // A text longer than the field shows its end.
    const auto text = TextLayout::make(prompt->Text(), {.size = 2.4f * unit(), .has_markup = false});
    // A short text starts one unit inside the field. A wide one makes the second value the
    // smaller, which puts its end one unit before the right edge.
    const float left = std::min(field.x + unit(), field.Max().x - unit() - text->Size().x);
    // Set only now, for the bar and the hint lie outside the field.
    canvas.clip_to(field);
    canvas.draw_text(*text, {left, field.Center().y - text->Size().y / 2}, {BAR});
    canvas.draw_box({left + text->Size().x + 0.2f * unit(), field.y + unit(), 0.2f * unit(), 3 * unit()}, CARET);
}

}  // namespace Engine
