#pragma once

#include <vector>

#include "engine/render/raster/raster_cache.h"

namespace Engine {

/// A parallelogram in window pixels, filled from a rectangle of a page and tinted from its top edge to its bottom.
struct Quad {
    Vec2 origin, across, down;
    Rect texels;
    Pixel top, bottom;
};

/// Quads that one draw call can show.
struct Batch {
    std::shared_ptr<Page> page;
    PixelRect clip;
    std::size_t first = 0, count = 0;
};

/// One frame, back to front.
struct DrawList {
    Color background = Color::BLACK;
    std::vector<Quad> quads;
    std::vector<Batch> batches;
};

}  // namespace Engine
