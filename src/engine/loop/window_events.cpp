/*
 * Turns SDL's event queue into the engine's input and quit requests. A wait leaves the event that
 * ended it in the queue, and the poll then drains the queue: keys, buttons, motion, wheel and text
 * go to `Input` in the order they came, a request to close goes to `Application`. The minimised
 * state is not stored here: the caller passes in the last one and keeps the answer for the next
 * poll.
 */
#include "engine/loop/window_events.h"

#include <string_view>
#include <thread>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/loop/application.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"

namespace Engine {
namespace {

Key key_of(SDL_Keycode code) {
    // SDL's codes below 128 are ASCII, and `Key` uses the same numbers: the A key comes as 97 and
    // stays 97 if `Key` has such a member.
    if (code < 128) return is_enum_member(Key(code)) ? Key(code) : Key::None;
    // Relies on F1 to F12 being consecutive in both enums: F5 is `SDLK_F1` + 4 and so becomes
    // `Key::F1` + 4.
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_MENU:
        case SDLK_APPLICATION: return Key::Menu;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_LGUI: return Key::LeftCommand;
        case SDLK_RGUI: return Key::RightCommand;
        default: return Key::None;
    }
}

Vec2 screen_point(int x, int y) {
    return Screen::flip(Window::mouse_to_pixels({x, y}));
}

void post_button(const SDL_MouseButtonEvent& event) {
    const auto post = [&](MouseButton button) {
        Input::post(InputEvents::Button{button, event.state == SDL_PRESSED, screen_point(event.x, event.y)});
    };
    // A button other than these three, such as a side button, posts nothing.
    if (event.button == SDL_BUTTON_LEFT) post(MouseButton::Left);
    if (event.button == SDL_BUTTON_RIGHT) post(MouseButton::Right);
    if (event.button == SDL_BUTTON_MIDDLE) post(MouseButton::Middle);
}

void post_key(const SDL_KeyboardEvent& event) {
    const Key key = key_of(event.keysym.sym);
    // SDL sends key-down again while a key is held, and each repeat is posted as a press too.
    if (key != Key::None) Input::post(InputEvents::KeyChange{key, event.state == SDL_PRESSED});
}

bool is_minimised_after(const SDL_WindowEvent& event, bool was_minimised) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return false;
        default: return was_minimised;
    }
}

/// After these the window's pixels may be gone or of another size, so the next frame is shown whatever it looks like.
bool needs_a_frame(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return true;
        default: return false;
    }
}

/// Video drivers whose desktop wakes a program that waits for its events. On the others SDL's own wait looks a thousand
/// times a second.
bool can_wait_for_events() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // There is no driver until SDL's video is initialised; the wait then looks at intervals.
    if (!driver) return false;
    const std::string_view name = driver;
    return name == "x11" || name == "wayland" || name == "windows" || name == "cocoa";
}

}  // namespace

// When `until` has already passed, this answers false without a look at the queue; what waits
// there is still found by the next poll.
bool wait_for_window_events(std::chrono::steady_clock::time_point until,
                            std::chrono::steady_clock::duration look_every) {
    using namespace std::chrono;
    const bool can_wait = can_wait_for_events();
    for (auto now = steady_clock::now(); now < until; now = steady_clock::now()) {
        // The timeout is rounded up: with 0.4 ms left, rounding down would make it 0, and the loop
        // would spin until the time came. The null pointer is what leaves the event in the queue.
        if (can_wait) {
            // SDL counts in milliseconds, and may wake a little early: the loop sleeps the rest.
            if (SDL_WaitEventTimeout(nullptr, static_cast<int>(ceil<milliseconds>(until - now).count())) == 1)
                return true;
            continue;
        }
        if (SDL_PollEvent(nullptr) == 1) return true;
        // With 40 ms to go and a look every 16 ms, it looks at 0, 16 and 32 ms, then sleeps the
        // last 8.
        std::this_thread::sleep_until(std::min(until, now + look_every));
    }
    return false;
}

bool poll_window_events(bool was_minimised, bool& has_any) {
    // While the window is opening, the events stay queued for a later poll.
    if (Window::IsOpening()) return was_minimised;
    bool is_minimised = was_minimised;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // Never set to false here, so a true that the caller brings, as for queued input, survives
        // an empty queue.
        has_any = true;
        switch (event.type) {
            case SDL_QUIT: Application::quit(); break;
            case SDL_WINDOWEVENT:
                // Carried from event to event, so the last change counts: minimised and restored
                // within one poll ends as not minimised.
                is_minimised = is_minimised_after(event.window, is_minimised);
                if (needs_a_frame(event.window)) Window::show_next_frame();
                break;
            case SDL_MOUSEMOTION: Input::post(InputEvents::Move{screen_point(event.motion.x, event.motion.y)}); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: post_button(event.button); break;
            case SDL_MOUSEWHEEL: Input::post(InputEvents::Wheel{{event.wheel.preciseX, event.wheel.preciseY}}); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: post_key(event.key); break;
            case SDL_TEXTINPUT: Input::post(InputEvents::Text{event.text.text}); break;
        }
    }
    Window::refresh_size();
    return is_minimised;
}

}  // namespace Engine
