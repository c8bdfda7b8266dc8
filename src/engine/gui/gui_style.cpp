#include "engine/gui/gui_style.h"

#include <map>

#include "engine/core/text/strings.h"

namespace Engine {
namespace {

constexpr float SCROLLBAR_THICKNESS = 12;
constexpr float SLIDER_THICKNESS = 2;

struct LayoutKey {
    std::string text;
    int font_size;
    int column;
    float max_width;
    bool rich_text;

    auto operator<=>(const LayoutKey&) const = default;
};

struct KeptLayout {
    std::shared_ptr<const TextLayout> layout;
    bool is_used = true;
};

std::map<LayoutKey, KeptLayout> s_layouts;

/// From colour tags to the mark-up that the typesetter reads.
std::string to_markup(std::string_view rich_text) {
    constexpr std::string_view OPENING = "<color=#";
    std::string text = replace_all(rich_text, "</color>", "[-]");
    for (auto start = text.find(OPENING); start != std::string::npos; start = text.find(OPENING, start + 1)) {
        const auto end = text.find('>', start);
        if (end == std::string::npos) break;
        const std::string digits = text.substr(start + OPENING.size(), end - start - OPENING.size());
        if (Color::from_hex(digits)) text.replace(start, end + 1 - start, '[' + digits + ']');
    }
    return text;
}

GuiStyle plain(Color background) {
    return {.background = std::make_shared<GuiTexture>(background), .alignment = TextAnchor::MiddleCenter};
}

}  // namespace

Vec2 GuiStyle::measure(std::string_view text) const {
    const Vec2 size = lay_out(text, 0)->Size();
    return {fixed_width > 0 ? fixed_width : std::ceil(size.x), fixed_height > 0 ? fixed_height : std::ceil(size.y)};
}

float GuiStyle::measure_height(std::string_view text, float width) const {
    return fixed_height > 0 ? fixed_height : std::ceil(lay_out(text, width)->Size().y);
}

std::string GuiStyle::plain_text(std::string_view text) const {
    return rich_text ? TextLayout::strip_markup(to_markup(text)) : std::string(text);
}

std::shared_ptr<const TextLayout> GuiStyle::lay_out(std::string_view text, float width) const {
    const LayoutKey key{std::string(text), font_size, static_cast<int>(alignment) % 3, word_wrap ? width : 0,
                        rich_text};
    KeptLayout& kept = s_layouts[key];
    kept.is_used = true;
    if (!kept.layout) {
        const TextFormat format{.size = static_cast<float>(std::max(font_size, 1)),
                                .align = static_cast<TextAlign>(key.column),
                                .max_width = key.max_width,
                                .has_markup = rich_text};
        kept.layout = TextLayout::make(rich_text ? to_markup(text) : key.text, format);
    }
    return kept.layout;
}

void GuiStyle::forget_unused_layouts() {
    std::erase_if(s_layouts, [](const auto& entry) { return !entry.second.is_used; });
    for (auto& [key, kept] : s_layouts) kept.is_used = false;
}

GuiSkin::GuiSkin() {
    button = toggle = plain(Color::BLACK.with_alpha(0.65f));

    horizontal_slider = vertical_slider = plain(Color::WHITE.with_alpha(0.5f));
    horizontal_slider.fixed_height = vertical_slider.fixed_width = SLIDER_THICKNESS;

    horizontal_scrollbar = vertical_scrollbar = plain(Color::BLACK.with_alpha(0.3f));
    horizontal_scrollbar_thumb = vertical_scrollbar_thumb = plain(Color::WHITE.with_alpha(0.7f));
    horizontal_scrollbar.fixed_height = horizontal_scrollbar_thumb.fixed_height = SCROLLBAR_THICKNESS;
    vertical_scrollbar.fixed_width = vertical_scrollbar_thumb.fixed_width = SCROLLBAR_THICKNESS;
}

}  // namespace Engine
