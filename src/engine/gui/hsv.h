#pragma once

#include "engine/core/geometry.h"

namespace Engine {

/// A colour as hue, saturation and value, each from 0 to 1.
struct Hsv {
    static Hsv of(Color color);
    /// Opaque.
    Color to_rgb() const;

    float hue = 0, saturation = 0, value = 0;
};

}  // namespace Engine
