#include "engine/gui/hsv.h"

#include <cmath>

namespace Engine {

Hsv Hsv::of(Color color) {
    const float most = std::max({color.r, color.g, color.b});
    const float range = most - std::min({color.r, color.g, color.b});
    if (range == 0) return {0, 0, most};

    float sixths = 4 + (color.r - color.g) / range;
    if (most == color.g) sixths = 2 + (color.b - color.r) / range;
    if (most == color.r) sixths = (color.g - color.b) / range;
    return {(sixths < 0 ? sixths + 6 : sixths) / 6, range / most, most};
}

Color Hsv::to_rgb() const {
    const auto channel = [this](float start) {
        const float sixths = std::fmod(start + hue * 6, 6.0f);
        return value * (1 - saturation * std::clamp(std::min(sixths, 4 - sixths), 0.0f, 1.0f));
    };
    return {channel(5), channel(3), channel(1), 1};
}

}  // namespace Engine
