#include "engine/render/window.h"

#include <algorithm>
#include <cstring>
#include <future>

#include <SDL.h>

#include "engine/async/jobs.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/picture.h"
#include "engine/render/raster/painter.h"
#include "engine/render/raster/software_painter.h"
#include "engine/render/screen.h"

namespace Engine {
namespace {

constexpr int HEADLESS_WIDTH = 540, HEADLESS_HEIGHT = 960;
constexpr int LEAST_WIDTH = 180, LEAST_HEIGHT = 320;
constexpr int ICON_SIZE = 128;
/// The loading scene's two pictures.
constexpr int FIRST_FRAME_JOB_THREADS = 2;

std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> s_window(nullptr, SDL_DestroyWindow);
std::unique_ptr<Painter> s_painter;
/// The painter while it is made on a thread of its own. Until it is taken, that thread has the window to itself.
std::future<std::unique_ptr<Painter>> s_painter_coming;
DrawList s_frame;
/// What the window shows, to tell whether a new frame differs.
DrawList s_shown;
bool s_must_show = true;
std::int64_t s_frames_shown = 0;

/// Nine by sixteen, with room to spare for the title bar.
std::pair<int, int> size_that_fits() {
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return {HEADLESS_WIDTH, HEADLESS_HEIGHT};
    const int unit = std::min({desktop.h * 9 / 10 / 16, desktop.w / 9, 120});
    return {9 * unit, 16 * unit};
}

// Unasked, SDL falls back on drivers that show nothing.
void start_video() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error(std::string("There is no display: ") + SDL_GetError());
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("There is no display");
    }
}

/// A renderer on the graphics card takes a good part of the start to make: on X11 it is made meanwhile, while the
/// scene opens and its first frame is composed, as nothing else of the window's is used until that frame is shown.
bool makes_painter_meanwhile() {
    const char* renderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return std::string_view(SDL_GetCurrentVideoDriver()) == "x11" &&
           !(renderer && SDL_strcasecmp(renderer, "software") == 0);
}

/// The window is the main thread's again once this returns.
void take_painter() {
    if (s_painter_coming.valid()) s_painter = s_painter_coming.get();
}

bool same_quads(const std::vector<Quad>& a, const std::vector<Quad>& b) {
    static_assert(sizeof(Quad) == 10 * sizeof(float) + 2 * sizeof(Pixel), "a quad has no padding");
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Quad)) == 0);
}

bool same_batches(const std::vector<Batch>& a, const std::vector<Batch>& b) {
    return std::ranges::equal(a, b, [](const Batch& x, const Batch& y) {
        return x.page == y.page && x.first == y.first && x.count == y.count && x.clip == y.clip;
    });
}

/// The same quads from the same pages, none of which has been drawn on since.
bool looks_the_same(const DrawList& frame, const DrawList& shown) {
    return frame.background == shown.background && same_batches(frame.batches, shown.batches) &&
           std::ranges::none_of(frame.batches, [](const Batch& batch) { return !batch.page->stale.empty(); }) &&
           same_quads(frame.quads, shown.quads);
}

}  // namespace

void Window::open(const WindowOptions& options) {
    close();
    const bool has_size = options.width > 0 && options.height > 0;
    if (options.is_headless) {
        Screen::set_size(has_size ? options.width : HEADLESS_WIDTH, has_size ? options.height : HEADLESS_HEIGHT);
        return;
    }

    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SDL's software renderer draws into the window's surface, which SDL would back with a texture of a hardware
    // renderer: on X11 that loads the whole GL stack, over 60 MiB resident, only to show a bitmap.
    if (const char* renderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        renderer && SDL_strcasecmp(renderer, "software") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    start_video();
    const auto [width, height] = has_size ? std::pair(options.width, options.height) : size_that_fits();
    s_window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!s_window) throw Error(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(s_window.get(), LEAST_WIDTH, LEAST_HEIGHT);
    refresh_size();
    if (!makes_painter_meanwhile()) {
        s_painter = Painter::for_window(*s_window);
        return refresh_size();
    }
    // Making a thread waits while the renderer's library loads: the threads that rasterise the first frame's pictures
    // meanwhile are made before it.
    make_job_threads(FIRST_FRAME_JOB_THREADS);
    s_painter_coming = std::async(std::launch::async, [window = s_window.get()] {
        auto painter = Painter::for_window(*window);
        painter->let_go();
        return painter;
    });
}

void Window::close() {
    if (!s_window) return;
    take_painter();
    // The pages hold textures of the painter.
    s_frame = {};
    s_shown = {};
    s_must_show = true;
    RasterCache::Shared().clear();
    s_painter = nullptr;
    s_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::IsHeadless() {
    return !s_window;
}

bool Window::IsOpening() {
    if (!s_painter_coming.valid()) return false;
    if (s_painter_coming.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
    take_painter();
    return false;
}

void Window::set_title(const std::string& title) {
    take_painter();
    if (s_window) SDL_SetWindowTitle(s_window.get(), title.c_str());
}

void Window::set_icon(const Picture& picture) {
    if (!s_window) return;
    take_painter();
    SDL_Surface* icon = picture.rasterise(ICON_SIZE, ICON_SIZE).to_surface();
    SDL_SetWindowIcon(s_window.get(), icon);
    SDL_FreeSurface(icon);
}

void Window::resize(int width, int height) {
    if (!s_window) return Screen::set_size(width, height);
    take_painter();
    SDL_SetWindowSize(s_window.get(), width, height);
    refresh_size();
}

void Window::refresh_size() {
    // Until then the window keeps the size that it was opened at.
    if (!s_window || IsOpening()) return;
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(s_window.get(), &width, &height);
    Screen::set_size(width, height);
}

Vec2 Window::mouse_to_pixels(Vec2 position) {
    if (!s_window) return position;
    take_painter();
    int width = 1, height = 1;
    SDL_GetWindowSize(s_window.get(), &width, &height);
    return position * Screen::Size() / Vec2(width, height);
}

void Window::draw_frame() {
    if (!s_painter && !s_painter_coming.valid()) return;
    const DrawList& frame = compose();
    take_painter();
    if (!s_must_show && looks_the_same(frame, s_shown)) return;
    s_painter->present(frame, Screen::Width(), Screen::Height());
    s_must_show = false;
    ++s_frames_shown;
    // The next frame is composed into the buffers of the one shown before.
    std::swap(s_frame, s_shown);
}

void Window::show_next_frame() {
    s_must_show = true;
}

std::int64_t Window::FramesShown() {
    return s_frames_shown;
}

const DrawList& Window::compose(bool is_still) {
    // A gap in the frame numbers tells every `ScaleWatch` that nothing is in motion.
    RasterCache::Shared().begin_frame(is_still ? 2 : 1);
    Canvas canvas(s_frame, Screen::Width(), Screen::Height());
    Camera::draw_all(canvas);
    for (const auto& overlay : on_draw_overlay_event.Listeners()) {
        const Canvas::Scope scope(canvas);
        run_guarded([&] { overlay(canvas); });
    }
    return s_frame;
}

void Window::look_ahead() {
    if (IsHeadless()) return;
    const Canvas::LookAhead looking;
    DrawList list;
    Canvas canvas(list, Screen::Width(), Screen::Height());
    Camera::draw_all(canvas);
}

Bitmap Window::capture() {
    Bitmap bitmap(Screen::Width(), Screen::Height());
    paint_in_software(compose(true), bitmap);
    return bitmap;
}

void Window::save_screenshot(const std::filesystem::path& file) {
    capture().save_png(file);
}

}  // namespace Engine
