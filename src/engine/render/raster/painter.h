#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Window;

namespace Engine {

struct DrawList;

/// Shows frames in a window.
class Painter {
public:
    /// Uses the graphics card where there is one.
    static std::unique_ptr<Painter> for_window(SDL_Window& window);
    /// Draws through `renderer`, which it takes over.
    static std::unique_ptr<Painter> with_renderer(SDL_Renderer& renderer);

    virtual ~Painter() = default;
    virtual void present(const DrawList& list, int width, int height) = 0;

    /// Lets the calling thread go of what the painter drew with, so that another thread may paint with it next.
    virtual void let_go() {}
};

}  // namespace Engine
