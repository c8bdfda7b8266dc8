#pragma once

#include "engine/render/raster/draw_list.h"

namespace Engine {

/// Draws a frame without a graphics card, reading back first the pages that only the card holds. SDL's own software
/// renderer neither filters nor blends premultiplied colour.
void paint_in_software(const DrawList& list, Bitmap& target);

}  // namespace Engine
