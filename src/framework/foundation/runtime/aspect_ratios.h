/*
 * Declares the screen shapes and the table of width-to-height ratios that they are matched
 * against. The table's order matters, since neighbouring ratios have overlapping tolerances.
 */
#pragma once

#include <array>

#include "engine/core/named_enum.h"

namespace Ostrik {

// A value joins the two numbers of its name, as 916 for 9 by 16, but a_3_x_5 has 480800, so a
// value cannot be worked out from the name.
ENGINE_ENUM(ScreenAspectRatio, AspectOthers = 0, a_1_x_2 = 12, a_2_x_3 = 23, a_3_x_4 = 34, a_4_x_5 = 45, a_9_x_16 = 916,
            a_10_x_16 = 1016, a_3_x_5 = 480800, a_240_x_320 = 240320, a_600_x_1024 = 6001024, a_600_x_1004 = 6001004,
            a_800_x_1232 = 8001232, a_720_x_1184 = 7201184);

/// Classes the screen by its size and its width over its height.
class AspectRatios {
public:
    // Must stay below 0.025, the gap between 0.6 and 0.625. A wider one would let an exact 3 by 5
    // screen match 10 by 16, which stands earlier in the table.
    static constexpr float RATIO_TOLERANCE = 0.024f;
    static constexpr float ASPECT_3_BY_4_RATIO = 0.75f;
    static constexpr float ASPECT_4_BY_5_RATIO = 0.8f;
    static constexpr float ASPECT_9_BY_16_RATIO = 0.5625f;
    static constexpr float ASPECT_10_BY_16_RATIO = 0.625f;
    static constexpr float ASPECT_2_BY_3_RATIO = 2.0f / 3;
    static constexpr float ASPECT_3_BY_5_RATIO = 0.6f;
    static constexpr float ASPECT_1_BY_2_RATIO = 0.5f;
    static constexpr float ASPECT_600_BY_1024 = 0.5859375f;

    static float ScreenWidth();
    static float ScreenHeight();

    static ScreenAspectRatio GetAspectRatio();
    // Ignores the tolerance, and can give only shapes of the table or AspectOthers.
    static ScreenAspectRatio FindNearestAspectRatio(float calculated_aspect_ratio);

private:
    struct Ratio {
        float value;
        ScreenAspectRatio shape;
    };

    /// Of two that fit, the earlier wins.
    static constexpr std::array<Ratio, 7> RATIOS = {{
        {ASPECT_3_BY_4_RATIO, ScreenAspectRatio::a_3_x_4},
        {ASPECT_4_BY_5_RATIO, ScreenAspectRatio::a_4_x_5},
        {ASPECT_9_BY_16_RATIO, ScreenAspectRatio::a_9_x_16},
        {ASPECT_10_BY_16_RATIO, ScreenAspectRatio::a_10_x_16},
        {ASPECT_2_BY_3_RATIO, ScreenAspectRatio::a_2_x_3},
        {ASPECT_3_BY_5_RATIO, ScreenAspectRatio::a_3_x_5},
        {ASPECT_1_BY_2_RATIO, ScreenAspectRatio::a_1_x_2},
    }};
};

}  // namespace Ostrik
