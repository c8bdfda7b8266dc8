/*
 * Hands out shared one-colour textures from a growing list, flips points and rectangles between
 * top-down and bottom-up coordinates, and draws separators.
 */
#include "framework/diagnostics/gui/imgui_helper.h"

#include <cmath>

#include "engine/gui/gui_layout.h"
#include "engine/render/screen.h"

namespace Ostrik {

using namespace Engine;

IMGUIHelper::Texture IMGUIHelper::make_gui_texture(Color color) {
    // The first near match wins, so the texture may differ from the colour asked for by up to 0.01
    // in each channel.
    for (const Texture& texture : CreatedTextures) {
        if (texture && is_texture_equivalent(color, *texture)) return texture;
    }
    return CreatedTextures.emplace_back(std::make_shared<GuiTexture>(color));
}

bool IMGUIHelper::is_texture_equivalent(Color color, const GuiTexture& texture) {
    const Color pixel = texture.get_pixel(0, 0);
    return std::max({std::abs(pixel.r - color.r), std::abs(pixel.g - color.g), std::abs(pixel.b - color.b),
                     std::abs(pixel.a - color.a)}) <= COLOR_DIFFERENCE_EPSILON;
}

Vec2 IMGUIHelper::convert_screen_coordinates_ul_to_ll(Vec2 point) {
    return Screen::flip(point);
}

Rect IMGUIHelper::convert_screen_coordinates_ul_to_ll(const Rect& rect) {
    // The flipped rectangle starts at its other edge: on a screen 1080 high, y 100 with height 50
    // gives 1080 - 150 = 930, and flipping that gives 100 again.
    return {rect.x, Screen::Size().y - (rect.y + rect.height), rect.width, rect.height};
}

void IMGUIHelper::draw_separator(bool horizontal) {
    GuiLayout::label("", horizontal ? Gui::Skin().horizontal_slider : Gui::Skin().vertical_slider);
}

}  // namespace Ostrik
