#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/render/text/text_layout.h"

namespace Engine {

/// The background of a style: two by two pixels that can be read back.
class GuiTexture {
public:
    static constexpr int SIDE = 2;

    explicit GuiTexture(Color fill) { m_pixels.fill(fill); }
    /// A shared texture of one colour, as a style's background takes it.
    static std::shared_ptr<const GuiTexture> solid(Color fill) { return std::make_shared<const GuiTexture>(fill); }

    Color get_pixel(int x, int y) const { return m_pixels.at(y * SIDE + x); }
    const std::array<Color, SIDE * SIDE>& Pixels() const { return m_pixels; }

private:
    std::array<Color, SIDE * SIDE> m_pixels;
};

ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight);

/// How a control of the immediate-mode GUI looks. Sizes are window pixels.
struct GuiStyle {
    /// What the text needs without wrapping.
    Vec2 measure(std::string_view text) const;
    float measure_height(std::string_view text, float width) const;

    /// As it reads on screen.
    std::string plain_text(std::string_view text) const;

    /// Kept for as long as every pass asks for it again.
    std::shared_ptr<const TextLayout> lay_out(std::string_view text, float width) const;
    /// Drops the layouts that nobody has asked for since the last call.
    static void forget_unused_layouts();

    std::shared_ptr<const GuiTexture> background;
    Color text_color = Color::WHITE;
    int font_size = 16;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool word_wrap = false;
    /// Reads <color=#RRGGBB>..</color>.
    bool rich_text = false;
    /// Above 0, these replace the measured size.
    float fixed_width = 0, fixed_height = 0;
};

/// The styles that controls use when they are given none.
struct GuiSkin {
    GuiSkin();

    GuiStyle label, button, toggle;
    GuiStyle horizontal_slider, vertical_slider;
    GuiStyle horizontal_scrollbar, horizontal_scrollbar_thumb;
    GuiStyle vertical_scrollbar, vertical_scrollbar_thumb;
};

}  // namespace Engine
