/*
 * Stores the drawn size, at least 1 by 1 so that Aspect never divides by zero, and announces real
 * changes.
 */
#include "engine/render/screen.h"

#include "engine/core/console.h"

namespace Engine {

void Screen::set_size(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == s_width && height == s_height) return;
    s_width = width;
    s_height = height;
    run_guarded([] { on_resized_event.raise(); });
}

}  // namespace Engine
