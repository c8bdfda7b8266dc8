/*
 * Sorts the current screen into one shape: a few exact pixel sizes come first, then the first
 * ratio within tolerance, then the nearest ratio. The size is read anew at each call and no result
 * is kept.
 */
#include "framework/foundation/runtime/aspect_ratios.h"

#include "engine/core/console.h"
#include "engine/core/numbers.h"
#include "engine/render/screen.h"

namespace Ostrik {

float AspectRatios::ScreenWidth() {
    return Engine::Screen::Size().x;
}

float AspectRatios::ScreenHeight() {
    return Engine::Screen::Size().y;
}

ScreenAspectRatio AspectRatios::GetAspectRatio() {
    const Engine::Vec2 size(ScreenWidth(), ScreenHeight());
    if (Engine::approximately(size.y, 0)) {
        Engine::Console::error("current_height is 0.0f :(");
        return ScreenAspectRatio::a_240_x_320;
    }
    // Exact sizes go before the table, which would class them differently: 600 by 1024 gives
    // 0.5859, only 0.0234 from 0.5625, and so would pass for 9 by 16.
    if (size == Engine::Vec2(600, 1024) || size == Engine::Vec2(720, 1184)) return ScreenAspectRatio::a_600_x_1024;
    if (size == Engine::Vec2(240, 320)) return ScreenAspectRatio::a_240_x_320;
    if (size == Engine::Vec2(800, 1232)) return ScreenAspectRatio::a_800_x_1232;

    const float ratio = size.x / size.y;
    for (const auto& [value, shape] : RATIOS) {
        if (std::abs(ratio - value) < RATIO_TOLERANCE) return shape;
    }
    return FindNearestAspectRatio(ratio);
}

ScreenAspectRatio AspectRatios::FindNearestAspectRatio(float calculated_aspect_ratio) {
    // Stays the answer only when no difference compares as less, as for a ratio that is not a
    // number.
    auto nearest = ScreenAspectRatio::AspectOthers;
    float least_difference = std::numeric_limits<float>::max();
    for (const auto& [value, shape] : RATIOS) {
        const float difference = std::abs(calculated_aspect_ratio - value);
        if (difference < least_difference) {
            least_difference = difference;
            nearest = shape;
        }
    }
    return nearest;
}

}  // namespace Ostrik
