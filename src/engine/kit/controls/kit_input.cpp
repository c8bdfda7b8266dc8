/*
 * Edits a string by typed text, keys and clicks, and keeps a label, a placeholder and a caret in
 * step with it. Edits go through `replace`, which filters and limits what comes in, moves the
 * caret, refreshes the look and then runs `onChange`. The caret is a byte index into `m_text`; a
 * password's label holds dots instead, so `ShownCaret` and `put_caret_at` convert between the two.
 * `KitTouches` holds the selection, and `on_select` applies it here and to a counter that all
 * fields share.
 */
#include "engine/kit/controls/kit_input.h"

#include <glm/common.hpp>

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/characters.h"
#include "engine/core/text/strings.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/widgets/kit_label.h"

namespace Engine {
namespace {

constexpr std::string_view PASSWORD_DOT = "•";
constexpr double BLINK_SECONDS = 1;

// Steps back by a character, not a byte: in "aé", index 3 holds two characters before it, and the
// first of them ends at 1.
std::size_t before(std::string_view text, std::size_t index) {
    return index == 0 ? 0 : first_characters(text, character_count(text.substr(0, index)) - 1).size();
}

std::size_t after(std::string_view text, std::size_t index) {
    if (index < text.size()) next_character(text, index);
    return index;
}

}  // namespace

void KitInput::describe(TypeInfo<KitInput>& type) {
    type.base<KitControl>()
        .field("text", &KitInput::m_text)
        .field("label", &KitInput::m_label)
        .field("placeholder", &KitInput::m_placeholder)
        .field("caret", &KitInput::m_caret)
        .field("focus", &KitInput::m_focus_look)
        .field("multi_line", &KitInput::m_is_multi_line)
        .field("password", &KitInput::m_is_password)
        .field("limit", &KitInput::m_limit)
        .field("change", &KitInput::onChange)
        .field("submit", &KitInput::onSubmit);
}

void KitInput::set_is_input_active(bool is_active) {
    // A count rather than a flag, so that one field can be selected before another is let go. It
    // stays at 0 when a surplus call would take it lower.
    s_is_input_active_counter = std::max(s_is_input_active_counter + (is_active ? 1 : -1), 0);
}

void KitInput::set_text(std::string_view text) {
    // An equal text leaves the caret where it is; any other puts it at the end of what was set.
    if (text != m_text) replace(0, m_text.size(), text);
}

std::string KitInput::DefaultText() const {
    return m_placeholder ? m_placeholder->Text() : "";
}

void KitInput::set_default_text(const std::string& text) {
    if (m_placeholder) m_placeholder->set_text_quietly(text);
}

void KitInput::set_is_selected(bool is_selected) {
    if (is_selected) return KitTouches::set_selected(&Owner());
    // Gives up the selection only if it is this object's, so as not to take it from another field.
    if (KitTouches::Selected() == &Owner()) KitTouches::set_selected(nullptr);
}

void KitInput::on_select(bool is_selected) {
    // Repeats stop here, so that the shared counter gets one step down for each step up.
    if (std::exchange(m_is_selected, is_selected) == is_selected) return;
    m_caret_index = m_text.size();
    refresh();
    set_is_input_active(is_selected);
}

void KitInput::on_disable() {
    set_is_selected(false);
    // Makes sure that the counter is released; if the line above has already led here, this does
    // nothing.
    on_select(false);
}

void KitInput::on_update() {
    if (!m_is_selected || !m_caret) return;
    // Shown for the first half of each period. `refresh` restarts the period, so the caret is
    // visible right after an edit or a move.
    const double phase = std::fmod(FrameTime::UnscaledTime() - m_blink_start, BLINK_SECONDS);
    m_caret->set_alpha(phase < BLINK_SECONDS / 2 ? 1 : 0);
}

void KitInput::on_click() {
    const Vec2 point = Vec2(m_label->Owner().inverse_transform_point(KitTouches::LastWorldPosition()));
    // The layout's y grows downwards and the label's upwards, hence the flip.
    put_caret_at((point - m_label->TextOrigin()) * Vec2(1, -1));
    refresh();
}

void KitInput::on_text(const std::string& text) {
    replace(m_caret_index, m_caret_index, text);
}

void KitInput::on_key(Key key) {
    switch (key) {
        case Key::Backspace: return replace(before(m_text, m_caret_index), m_caret_index, "");
        case Key::Delete: return replace(m_caret_index, after(m_text, m_caret_index), "");
        case Key::V: return Input::IsControlHeld() ? on_text(Clipboard::Text()) : void();
        case Key::Escape: return leave(false);
        case Key::Return:
        case Key::KeypadEnter:
            if (!m_is_multi_line) return leave(true);
            Input::consume_keys();
            return on_text("\n");
        default: return move_caret(key);
    }
}

// The key that ends the typing must not close or confirm the view as well.
void KitInput::leave(bool submits) {
    Input::consume_keys();
    set_is_selected(false);
    if (submits) KitEventDelegate::execute(onSubmit);
}

void KitInput::replace(std::size_t from, std::size_t to, std::string_view text) {
    // Only whole characters come in, so that the limit counts what shows and the caret never stands inside one.
    std::string added = without_malformed(text);
    std::erase_if(added, [&](unsigned char c) { return c < ' ' && !(c == '\n' && m_is_multi_line); });
    std::string result = m_text;
    result.erase(from, to - from);
    // A limit of 0 means none. With a limit of 5, "abcd" in the field and "xyz" pasted, there is
    // room for 1 and only "x" goes in. The replaced range is already gone, so its room can be used
    // again.
    if (m_limit > 0) {
        const int room = std::max(m_limit - static_cast<int>(character_count(result)), 0);
        added.resize(first_characters(added, room).size());
    }
    result.insert(from, added);

    // The exchange yields the old text to compare with. Callbacks run last, once text, caret and
    // label agree.
    const bool has_changed = std::exchange(m_text, result) != result;
    m_caret_index = from + added.size();
    refresh();
    if (has_changed) KitEventDelegate::execute(onChange);
}

void KitInput::move_caret(Key key) {
    if (key == Key::LeftArrow) m_caret_index = before(m_text, m_caret_index);
    if (key == Key::RightArrow) m_caret_index = after(m_text, m_caret_index);
    if (key == Key::Home) m_caret_index = 0;
    if (key == Key::End) m_caret_index = m_text.size();
    if (m_is_multi_line && (key == Key::UpArrow || key == Key::DownArrow)) {
        const TextLayout& layout = m_label->Layout();
        // Measured from the top of the caret's line to the middle of the line aimed at: with a top
        // of 40 and a line height of 20, Up aims at 30 and Down at 70.
        const float lines = key == Key::UpArrow ? -0.5f : 1.5f;
        put_caret_at(layout.caret_at(ShownCaret()) + Vec2(0, lines * layout.LineHeight()));
    }
    refresh();
}

std::size_t KitInput::ShownCaret() const {
    // A dot takes three bytes in UTF-8, so a caret behind "aé", at byte 3 of the text, stands at
    // byte 6 of the label.
    return m_is_password ? character_count(m_text.substr(0, m_caret_index)) * PASSWORD_DOT.size() : m_caret_index;
}

void KitInput::put_caret_at(Vec2 layout_point) {
    const std::size_t index = m_label->Layout().index_at(layout_point);
    // The way back: byte 6 of the dots makes two characters, which end at byte 3 of "aé".
    m_caret_index =
        m_is_password ? first_characters(m_text, index / PASSWORD_DOT.size()).size() : std::min(index, m_text.size());
}

void KitInput::refresh() {
    std::string dots;
    for (std::size_t count = m_is_password ? character_count(m_text) : 0; count > 0; --count) dots += PASSWORD_DOT;
    m_label->set_has_markup(false);
    m_label->set_text_quietly(m_is_password ? dots : m_text);
    if (m_placeholder) m_placeholder->Owner().set_active(m_text.empty());
    if (m_focus_look) m_focus_look->set_active(m_is_selected);
    if (m_caret) m_caret->Owner().set_active(m_is_selected);
    // Without the focus the text goes back to its unscrolled place.
    if (!m_is_selected || !m_caret) return m_label->set_pixel_offset(Vec2(0));

    const TextLayout& layout = m_label->Layout();
    const Vec2 top = m_label->TextOrigin() + layout.caret_at(ShownCaret()) * Vec2(1, -1);
    m_caret->set_height(static_cast<int>(layout.LineHeight()));
    m_caret->set_pivot(KitSide::TopLeft);
    m_caret->Owner().set_local_position({top, 0});
    m_blink_start = FrameTime::UnscaledTime();
    if (const auto view = m_label->Container()) keep_in_view(m_caret->bounds_in(view->Owner()));
}

void KitInput::keep_in_view(const Rect& caret) {
    const Rect view = m_label->Container()->LocalRect();
    // The smallest move that brings the caret into view: for a view from 0 to 100 and a caret from
    // 105 to 107, it is -7.
    const Vec2 shift = glm::max(view.Min() - caret.Min(), Vec2(0)) + glm::min(view.Max() - caret.Max(), Vec2(0));
    const Vec2 offset = m_label->PixelOffset() + shift;
    // The caret's width is added so that it still fits behind the last character.
    const Vec2 overflow = glm::max(m_label->PrintedSize() + Vec2(caret.width, 0) - view.Size(), Vec2(0));
    // A single line scrolls left only and many lines up only. A text of 150 with a caret of 2 in a
    // view of 100 moves between -52 and 0, and the clamp pulls it back as the text shrinks.
    m_label->set_pixel_offset(m_is_multi_line ? Vec2(0, std::clamp(offset.y, 0.0f, overflow.y))
                                              : Vec2(std::clamp(offset.x, -overflow.x, 0.0f), 0));
}

}  // namespace Engine
