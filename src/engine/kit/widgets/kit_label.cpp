/*
 * Keeps a text, a localization key and a style, and turns them into a block that is measured and
 * drawn. A new text goes through `show`, which splits it for a second label, drops the old layout
 * and reports the new size. `Layout` builds the block when next asked, from the text and a
 * `Format` that puts the label's own settings before the style's. Measuring, drawing and finding
 * links share that layout.
 */
#include "engine/kit/widgets/kit_label.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/strings.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_root.h"

namespace Engine {

void KitLabel::describe(TypeInfo<KitLabel>& type) {
    type.base<KitWidget>()
        .property("text", &KitLabel::Text, &KitLabel::set_text_quietly)
        .property("key", &KitLabel::NamedKey, &KitLabel::set_named_key)
        .property("style", &KitLabel::NamedStyle, &KitLabel::set_named_style)
        .field("font_size", &KitLabel::m_font_size)
        .field("weight", &KitLabel::m_weight)
        .field("line_spacing", &KitLabel::m_line_spacing)
        .field("outline", &KitLabel::m_outline)
        .field("shadow", &KitLabel::m_shadow)
        .field("effect_color", &KitLabel::m_effect_color)
        .field("align", &KitLabel::m_alignment)
        .field("lines", &KitLabel::m_max_lines)
        .field("shrink", &KitLabel::m_shrinks)
        .field("max_text_scale", &KitLabel::m_max_text_scale)
        .field("markup", &KitLabel::m_has_markup)
        .field("m_line_break", &KitLabel::m_line_break)
        .method("OnLocalize", &KitLabel::OnLocalize);
}

void KitLabel::StyleName::read_field(const FieldInput& input) {
    name = input.text;
    if (!TextStyles::find(name)) input.fail(fmt::format("there is no text style '{}'", name));
}

void KitLabel::KeyName::read_field(const FieldInput& input) {
    name = input.text;
    if (!Localization::Has(name)) input.fail(fmt::format("there is no text key '{}'", name));
}

KitLabel::KitLabel() : m_style(TextStyles::find(TextStyles::DEFAULT).value_or(TextStyle())) {
    // The base setter is used because the label's own would mark the colour as set by hand, and
    // later styles would leave it alone.
    KitWidget::set_color(m_style.color);
}

void KitLabel::set_text(std::string_view text) {
    // Dropped before the comparison, so that even an unchanged text stops following the key;
    // `set_text_quietly` keeps the key in that case.
    m_key.clear();
    if (text == m_text) return;
    show(text);
    Owner().set_active(!m_text.empty());
}

void KitLabel::set_text_quietly(const std::string& text) {
    if (text == m_text) return;
    m_key.clear();
    show(text);
}

void KitLabel::show(std::string_view text) {
    m_text = text;
    // Splits first, so that the size reported below is that of the part which stays here. The
    // layout is dropped by hand, since `Layout` compares formats and not texts.
    exec_line_break();
    m_layout = nullptr;
    natural_size_changed();
}

std::string KitLabel::PlainText() const {
    return m_has_markup ? TextLayout::strip_markup(m_text) : m_text;
}

void KitLabel::set_key(const std::string& key) {
    m_key = key;
    OnLocalize();
}

void KitLabel::OnLocalize() {
    if (m_key.empty()) return;
    if (const std::string text = Localization::Get(m_key); text != m_text) show(text);
}

void KitLabel::on_enable() {
    // Catches up with a language that changed while the label was disabled.
    OnLocalize();
    KitWidget::on_enable();
}

void KitLabel::exec_line_break() {
    if (!m_line_break) return;
    const std::size_t middle = first_characters(m_text, character_count(m_text) / 2).size();
    // The first space from the middle on is taken, an earlier one when there is none: "one two
    // three" has its middle at 6 and splits at 7 into "one two" and "three". Without a space the
    // other label is emptied.
    std::size_t space = m_text.find(' ', middle);
    if (space == m_text.npos) space = m_text.rfind(' ', middle);
    if (space == m_text.npos) return m_line_break->set_text("");

    m_line_break->set_text(m_text.substr(space + 1));
    m_text.resize(space);
    m_layout = nullptr;
}

void KitLabel::start_incrementing(Routine routine) {
    stop_incrementing();
    // Its first step may start another, which then is the one to keep.
    if (RoutineHandle started = start_routine(std::move(routine))) m_incrementing = std::move(started);
}

void KitLabel::stop_incrementing() {
    std::exchange(m_incrementing, {}).stop();
}

void KitLabel::set_style(const std::string& name) {
    const auto style = TextStyles::find(name);
    if (!style) throw ArgumentError(fmt::format("there is no text style '{}'", name));
    m_style_name = name;
    // An alpha that differs from the old style's is kept: faded to 0.4 under a style of 1, the
    // label stays at 0.4. The comparison needs the old `m_style`, so it comes before the
    // assignment.
    if (!m_has_own_color)
        KitWidget::set_color(style->color.with_alpha(Alpha() == m_style.color.a ? style->color.a : Alpha()));
    m_style = *style;
    natural_size_changed();
}

void KitLabel::set_named_style(const StyleName& style) {
    if (!style.name.empty()) set_style(style.name);
}

void KitLabel::set_color(Engine::Color color) {
    m_has_own_color = true;
    KitWidget::set_color(color);
}

void KitLabel::set_font_size(float size) {
    m_font_size = size;
    natural_size_changed();
}

void KitLabel::set_weight(FontWeight weight) {
    m_weight = weight;
    natural_size_changed();
}

void KitLabel::set_max_lines(int lines) {
    m_max_lines = lines;
    natural_size_changed();
}

void KitLabel::set_has_markup(bool has_markup) {
    m_has_markup = has_markup;
    natural_size_changed();
}

TextFormat KitLabel::Format() const {
    // A size of 20 at a window scale of 1.5, capped at 1.2, gives 24. The alignment's x of 0, 0.5
    // or 1 becomes 0, 1 or 2, so `TextAlign` must keep that order. `GivenSize` is used because
    // `Size` can ask for the natural size, which needs the layout and so this format again.
    return {.size = std::max(FontSize() * std::min(KitRoot::TextScale(), m_max_text_scale), 1.0f),
            .weight = Weight(),
            .align = static_cast<TextAlign>(point_of(Alignment()).x * 2),
            .line_spacing = m_line_spacing.value_or(m_style.line_spacing),
            .max_width = std::max(GivenSize().x, 0.0f),
            .max_height = std::max(GivenSize().y, 0.0f),
            .max_lines = m_max_lines,
            .shrinks = m_shrinks,
            .has_markup = m_has_markup};
}

const TextLayout& KitLabel::Layout() const {
    const TextFormat format = Format();
    if (!m_layout || format != m_layout_format) {
        m_layout = TextLayout::make(m_text, format);
        m_layout_format = format;
    }
    return *m_layout;
}

Vec2 KitLabel::TextOrigin() const {
    const Rect rect = LocalRect();
    const Vec2 printed = PrintedSize();
    // With the corner at 0,0, a block of 60 by 20 centred in 100 by 40 starts at x 20 and has its
    // top at 10 + 20 = 30, as y runs upwards.
    return rect.Min() + (rect.Size() - printed) * point_of(Alignment()) + Vec2(0, printed.y);
}

std::string KitLabel::get_url_at_position(Vec3 world_point) const {
    const Vec2 point = Vec2(Owner().inverse_transform_point(world_point)) - TextOrigin();
    // The layout counts y downwards from the block's top, so the sign is turned.
    return Layout().link_at({point.x, -point.y});
}

void KitLabel::draw(Canvas& canvas) {
    if (m_text.empty()) return;
    const Vec2 origin = TextOrigin();
    canvas.draw_text(Layout(), {origin.x, -origin.y},
                     {FaceShade(),
                      EffectColor(),
                      m_outline.value_or(m_style.outline),
                      {0, m_shadow.value_or(m_style.shadow)},
                      m_revealed_share});
}

}  // namespace Engine
