#pragma once

#include "engine/core/event.h"
#include "engine/core/geometry.h"

namespace Engine {

/// The size of what is drawn, in real pixels. Screen points count from the bottom left; window points from the top
/// left.
class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static Vec2 Size() { return {s_width, s_height}; }
    static float Aspect() { return static_cast<float>(s_width) / static_cast<float>(s_height); }

    /// The part that no notch or rounded corner covers: all of a desktop window.
    static Rect SafeArea() { return {0, 0, Size().x, Size().y}; }

    /// Turns a window point into a screen point, and back.
    static Vec2 flip(Vec2 point) { return {point.x, Size().y - point.y}; }

    /// The window calls this; so may a test that has none.
    static void set_size(int width, int height);

    static inline Event<> on_resized_event;

private:
    static inline int s_width = 540;
    static inline int s_height = 960;
};

}  // namespace Engine
