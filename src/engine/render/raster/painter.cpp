#include "engine/render/raster/painter.h"

#include <SDL.h>

#include "engine/core/error.h"
#include "engine/render/raster/software_painter.h"

namespace Engine {
namespace {

using OwnedRenderer = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;
using OwnedTexture = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

/// The fewest rows of a page's copy on the card.
constexpr int LEAST_CARD_ROWS = 256;

SDL_BlendMode premultiplied_blend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Color to_sdl(Pixel pixel) {
    return {static_cast<Uint8>(pixel), static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel >> 16),
            static_cast<Uint8>(pixel >> 24)};
}

class CardPainter : public Painter {
public:
    explicit CardPainter(OwnedRenderer renderer) : m_renderer(std::move(renderer)) {}

    void present(const DrawList& list, int, int) override {
        const SDL_Color background = to_sdl(to_pixel(list.background));
        SDL_RenderSetClipRect(m_renderer.get(), nullptr);
        SDL_SetRenderDrawColor(m_renderer.get(), background.r, background.g, background.b, 255);
        SDL_RenderClear(m_renderer.get());
        for (const Batch& batch : list.batches) draw(list, batch);
        SDL_RenderPresent(m_renderer.get());
    }

    void let_go() override {
        // The renderer makes its context current again on the thread that next draws with it.
        if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(nullptr, nullptr);
    }

private:
    /// A page's copy on the card holds its rows from the top down to a power of two that covers those drawn on, and
    /// grows as more are: a page of rasters is filled from the top and seldom full, and a texture takes all its room
    /// at once. Texel positions over a power of two come out the same as over the whole page.
    struct CardCopy {
        OwnedTexture texture{nullptr, SDL_DestroyTexture};
        int rows = 0;
        /// Rows above this have been drawn on, and none below.
        int drawn_to = 0;
    };

    static int rows_for(int drawn_to, int page_rows) {
        int rows = LEAST_CARD_ROWS;
        while (rows < drawn_to) rows *= 2;
        return std::min(rows, page_rows);
    }

    CardCopy& upload(Page& page) {
        const int width = page.bitmap.Width();
        auto* copy = static_cast<CardCopy*>(page.uploaded.get());
        int from = page.stale_from, to = page.stale_to;
        if (!copy || to > copy->rows) {
            const int drawn_to = std::max(to, copy ? copy->drawn_to : 0);
            auto grown = std::make_shared<CardCopy>();
            grown->rows = rows_for(drawn_to, page.bitmap.Height());
            grown->texture.reset(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                                   width, grown->rows));
            if (!grown->texture) throw Error(std::string("Painter: ") + SDL_GetError());
            SDL_SetTextureBlendMode(grown->texture.get(), premultiplied_blend());
            SDL_SetTextureScaleMode(grown->texture.get(), SDL_ScaleModeLinear);
            // Only the rows drawn on go up: the card leaves the rest untouched, and clear.
            if (copy) {
                from = 0;
                to = drawn_to;
            }
            page.uploaded = grown;
            copy = grown.get();
        }
        if (to > from) {
            const SDL_Rect rows{0, from, width, to - from};
            SDL_UpdateTexture(copy->texture.get(), &rows, page.bitmap.row(from),
                              width * static_cast<int>(sizeof(Pixel)));
            copy->drawn_to = std::max(copy->drawn_to, to);
        }
        page.stale_from = page.stale_to = 0;
        return *copy;
    }

    void draw(const DrawList& list, const Batch& batch) {
        const CardCopy& copy = upload(*batch.page);
        const Vec2 texture_size(batch.page->bitmap.Width(), copy.rows);
        m_vertices.clear();
        for (std::size_t i = 0; i < batch.count; ++i) {
            const Quad& quad = list.quads[batch.first + i];
            for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
                const Vec2 at = quad.origin + quad.across * corner.x + quad.down * corner.y;
                const Vec2 uv = (quad.texels.Min() + quad.texels.Size() * corner) / texture_size;
                m_vertices.push_back({{at.x, at.y}, to_sdl(corner.y == 0 ? quad.top : quad.bottom), {uv.x, uv.y}});
            }
        }
        while (m_indices.size() < batch.count * 6) {
            const int first = static_cast<int>(m_indices.size() / 6 * 4);
            for (const int corner : {0, 1, 2, 0, 2, 3}) m_indices.push_back(first + corner);
        }
        const SDL_Rect clip{batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height};
        SDL_RenderSetClipRect(m_renderer.get(), &clip);
        SDL_RenderGeometry(m_renderer.get(), copy.texture.get(), m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(batch.count * 6));
    }

    OwnedRenderer m_renderer;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

class SurfacePainter : public Painter {
public:
    explicit SurfacePainter(SDL_Window& window) : m_window(window) {}

    void present(const DrawList& list, int width, int height) override {
        if (m_frame.Width() != width || m_frame.Height() != height) m_frame = Bitmap(width, height);
        paint_in_software(list, m_frame);
        // Painted from the pages themselves, which have nothing left to hand over.
        for (const Batch& batch : list.batches) batch.page->stale_from = batch.page->stale_to = 0;
        SDL_Surface* surface = SDL_GetWindowSurface(&m_window);
        if (!surface) throw Error(std::string("Painter: ") + SDL_GetError());
        SDL_ConvertPixels(std::min(width, surface->w), std::min(height, surface->h), SDL_PIXELFORMAT_ABGR8888,
                          m_frame.row(0), width * static_cast<int>(sizeof(Pixel)), surface->format->format,
                          surface->pixels, surface->pitch);
        SDL_UpdateWindowSurface(&m_window);
    }

private:
    SDL_Window& m_window;
    Bitmap m_frame;
};

}  // namespace

std::unique_ptr<Painter> Painter::for_window(SDL_Window& window) {
    OwnedRenderer renderer(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED), SDL_DestroyRenderer);
    if (renderer && SDL_SetRenderDrawBlendMode(renderer.get(), premultiplied_blend()) == 0) {
        return std::make_unique<CardPainter>(std::move(renderer));
    }
    return std::make_unique<SurfacePainter>(window);
}

std::unique_ptr<Painter> Painter::with_renderer(SDL_Renderer& renderer) {
    return std::make_unique<CardPainter>(OwnedRenderer(&renderer, SDL_DestroyRenderer));
}

}  // namespace Engine
