#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/event.h"
#include "engine/core/geometry.h"

namespace Engine {

class Bitmap;
class Canvas;
class Picture;
struct DrawList;

struct WindowOptions {
    std::string title;
    /// 0 picks a portrait size that fits the desktop, or 540 x 960 when headless.
    int width = 0, height = 0;
    bool is_headless = false;
};

/// The program's one window. Until it is opened, and when headless, frames are drawn only for a screenshot.
class Window {
public:
    /// Starts SDL's video unless headless. Throws `Error` when there is no display.
    static void open(const WindowOptions& options);
    static void close();
    static bool IsHeadless();
    /// Whether what shows the frames is still being made, on a thread that has the window to itself meanwhile: the
    /// desktop's events wait until it is done, and the first frame is shown once it is.
    static bool IsOpening();

    static void set_title(const std::string& title);
    static void set_icon(const Picture& picture);
    static void resize(int width, int height);

    /// Brings `Screen` up to date with the window's size. Call it each frame, after polling events.
    static void refresh_size();

    /// The window pixel under a mouse position, which differs from it on a dense display.
    static Vec2 mouse_to_pixels(Vec2 position);

    /// Draws every camera and the overlays, and shows the result without waiting for the display, unless it looks
    /// just as the frame that the window shows: then the window keeps that one. Nothing when headless.
    static void draw_frame();

    /// Shows the next frame even if it looks the same, as after the window's pixels were lost.
    static void show_next_frame();

    /// How many frames the window has shown.
    static std::int64_t FramesShown();

    /// Batches the present state without showing it. The list is good until the next frame is drawn.
    /// In a still, even what is being scaled is drawn at its exact size.
    static const DrawList& compose(bool is_still = false);

    /// Starts rasterising, on threads of their own, the pictures that the present state shows and that are not
    /// rasterised yet, so that the next frame finds them sooner. Nothing when headless.
    static void look_ahead();

    /// Draws the present state into memory.
    static Bitmap capture();

    /// Throws `Error` when the file cannot be written.
    static void save_screenshot(const std::filesystem::path& file);

    /// Raised last in every drawn frame, for what covers the game. The canvas is in window pixels.
    static inline Event<Canvas&> on_draw_overlay_event;
};

}  // namespace Engine
