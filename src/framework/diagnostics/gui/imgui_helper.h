#pragma once

#include <memory>
#include <vector>

#include "engine/gui/gui_style.h"

namespace Ostrik {

/// What the developer overlays share.
class IMGUIHelper {
public:
    using Texture = std::shared_ptr<const Engine::GuiTexture>;

    static constexpr float COLOR_DIFFERENCE_EPSILON = 0.01f;

    static inline std::vector<Texture> CreatedTextures;

    /// One texture for each colour, kept for the rest of the run.
    static Texture make_gui_texture(Engine::Color color);
    static bool is_texture_equivalent(Engine::Color color, const Engine::GuiTexture& texture);

    /// Between the GUI's coordinates and those of touches. Each is its own inverse.
    static Engine::Vec2 convert_screen_coordinates_ul_to_ll(Engine::Vec2 point);
    static Engine::Rect convert_screen_coordinates_ul_to_ll(const Engine::Rect& rect);

    static void draw_separator(bool horizontal = true);
};

}  // namespace Ostrik
