#include "engine/render/raster/painter.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_opengl.h>

#include "engine/core/error.h"
#include "engine/render/raster/software_painter.h"

namespace Engine {
namespace {

using OwnedRenderer = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;
using OwnedTexture = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

/// The fewest rows of a page's copy on the card.
constexpr int LEAST_CARD_ROWS = 256;
/// A page's copy on the card grows by whole steps of rows.
constexpr int CARD_ROWS_STEP = 64;

SDL_BlendMode premultiplied_blend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Color to_sdl(Pixel pixel) {
    return {static_cast<Uint8>(pixel), static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel >> 16),
            static_cast<Uint8>(pixel >> 24)};
}

OwnedTexture make_texture(SDL_Renderer& renderer, int access, int width, int height) {
    OwnedTexture texture(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ABGR8888, access, width, height),
                         SDL_DestroyTexture);
    if (!texture) throw Error(std::string("Painter: ") + SDL_GetError());
    return texture;
}

bool is_gl(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(&renderer, &info) == 0 && std::string_view(info.name) == "opengl";
}

/// How the pixels of a texture are read again, if they can be.
enum class ReadBack { NONE, FROM_GL, THROUGH_TARGET };

/// A GL renderer keeps a framebuffer for each size that it drew on, which holds on to the last texture drawn on even
/// once it is destroyed: there the texture is read through GL itself. SDL's own renderer keeps textures in memory.
ReadBack read_back_of(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0) return ReadBack::NONE;
    const std::string_view name = info.name;
    if (name == "opengl") return SDL_GL_GetProcAddress("glGetTexImage") ? ReadBack::FROM_GL : ReadBack::NONE;
    return name == "software" && SDL_RenderTargetSupported(&renderer) ? ReadBack::THROUGH_TARGET : ReadBack::NONE;
}

/// On SDL's GL renderer, making a texture, filling it, setting its filter and binding it turn texturing off behind the
/// renderer's back, which believes it still on: drawn by GL's fixed stages, the next quads would come out in their
/// bare colours. Every quad of the painter has a texture, so it is turned on again after each of those.
void texture_again() {
    using Enable = void(APIENTRY*)(GLenum);
    static const auto enable = reinterpret_cast<Enable>(SDL_GL_GetProcAddress("glEnable"));
    if (enable) enable(GL_TEXTURE_2D);
}

void read_from_gl(SDL_Texture& texture, Bitmap& into) {
    using GetTexImage = void(APIENTRY*)(GLenum, GLint, GLenum, GLenum, void*);
    using PixelStore = void(APIENTRY*)(GLenum, GLint);
    static const auto get_tex_image = reinterpret_cast<GetTexImage>(SDL_GL_GetProcAddress("glGetTexImage"));
    static const auto pixel_store = reinterpret_cast<PixelStore>(SDL_GL_GetProcAddress("glPixelStorei"));
    if (SDL_GL_BindTexture(&texture, nullptr, nullptr) != 0) throw Error(std::string("Painter: ") + SDL_GetError());
    pixel_store(GL_PACK_ALIGNMENT, 4);
    pixel_store(GL_PACK_ROW_LENGTH, into.Width());
    get_tex_image(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, into.row(0));
    pixel_store(GL_PACK_ROW_LENGTH, 0);
    SDL_GL_UnbindTexture(&texture);
    texture_again();
}

/// The renderer reads only what it draws on, so the texture is copied onto such a one first, pixel for pixel.
void read_through_target(SDL_Renderer& renderer, SDL_Texture& texture, int width, int rows, Bitmap& into) {
    const OwnedTexture target = make_texture(renderer, SDL_TEXTUREACCESS_TARGET, width, rows);
    SDL_SetTextureBlendMode(&texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(&texture, SDL_ScaleModeNearest);
    const SDL_Rect area{0, 0, width, rows};
    const bool is_read = SDL_SetRenderTarget(&renderer, target.get()) == 0 &&
                         SDL_RenderCopy(&renderer, &texture, &area, &area) == 0 &&
                         SDL_RenderReadPixels(&renderer, &area, SDL_PIXELFORMAT_ABGR8888, into.row(0),
                                              into.Width() * static_cast<int>(sizeof(Pixel))) == 0;
    const std::string error = is_read ? "" : SDL_GetError();
    SDL_SetRenderTarget(&renderer, nullptr);
    SDL_SetTextureBlendMode(&texture, premultiplied_blend());
    SDL_SetTextureScaleMode(&texture, SDL_ScaleModeLinear);
    if (!is_read) throw Error("Painter: " + error);
}

/// Reads all the rows of a texture as wide as `into` into its top ones.
void read_texture(SDL_Renderer& renderer, ReadBack how, SDL_Texture& texture, Bitmap& into) {
    int width = 0, rows = 0;
    SDL_QueryTexture(&texture, nullptr, nullptr, &width, &rows);
    if (how == ReadBack::FROM_GL) return read_from_gl(texture, into);
    if (how == ReadBack::THROUGH_TARGET) return read_through_target(renderer, texture, width, rows, into);
    throw Error("Painter: the card's pixels cannot be read");
}

/// A page's copy on the card holds its rows from the top down to the step that covers those drawn on, and grows as
/// more are: a page of rasters is filled from the top and seldom full, and a texture takes all its room at once.
class CardCopy : public PageOnCard {
public:
    CardCopy(SDL_Renderer& renderer, ReadBack how) : m_renderer(renderer), m_read_back(how) {}

    /// Hands the card what is stale on the page, making its copy or a larger one first where it needs to. Where the
    /// card can be read, the page's bitmap is cleared afterwards, and holds what is drawn on it next until that is
    /// handed over in turn.
    static CardCopy& update(SDL_Renderer& renderer, ReadBack how, Page& page, bool lets_go) {
        const int width = page.bitmap.Width();
        int from = page.bitmap.Height(), to = 0;
        for (const PixelRect& rect : page.stale) {
            from = std::min(from, rect.y);
            to = std::max(to, rect.y + rect.height);
        }
        auto* copy = static_cast<CardCopy*>(page.uploaded.get());
        if (!copy || to > copy->m_rows) {
            auto grown = std::make_shared<CardCopy>(renderer, how);
            const int drawn_to = copy ? copy->m_drawn_to : 0;
            grown->m_rows = rows_for(std::max(to, drawn_to), page.bitmap.Height());
            grown->m_texture = make_texture(renderer, SDL_TEXTUREACCESS_STATIC, width, grown->m_rows);
            SDL_SetTextureBlendMode(grown->m_texture.get(), premultiplied_blend());
            SDL_SetTextureScaleMode(grown->m_texture.get(), SDL_ScaleModeLinear);
            // Only the rows drawn on go up: the card leaves the rest untouched, and clear.
            if (copy && page.is_on_card_only) {
                Bitmap held(width, copy->m_rows);
                read_texture(renderer, how, *copy->m_texture, held);
                grown->put(held, {0, 0, width, drawn_to});
            } else {
                grown->put(page.bitmap, {0, 0, width, drawn_to});
            }
            page.uploaded = grown;
            copy = grown.get();
        }
        if (page.is_on_card_only) {
            for (const PixelRect& rect : page.stale) copy->put(page.bitmap, rect);
        } else {
            copy->put(page.bitmap, {0, from, width, to - from});
        }
        page.stale.clear();
        if (lets_go && how != ReadBack::NONE) {
            page.bitmap.clear_rows(page.is_on_card_only ? from : 0, page.is_on_card_only ? to : page.bitmap.Height());
            page.is_on_card_only = true;
        }
        return *copy;
    }

    void read_back(Page& page) override {
        // A larger copy may take this one's place.
        const std::shared_ptr<PageOnCard> keep = page.uploaded;
        const CardCopy& copy = update(m_renderer, m_read_back, page, false);
        read_texture(m_renderer, m_read_back, *copy.m_texture, page.bitmap);
        page.is_on_card_only = false;
    }

    SDL_Texture* Texture() const { return m_texture.get(); }
    int Rows() const { return m_rows; }

private:
    static int rows_for(int drawn_to, int page_rows) {
        const int steps = (drawn_to + CARD_ROWS_STEP - 1) / CARD_ROWS_STEP;
        return std::min(std::max(LEAST_CARD_ROWS, steps * CARD_ROWS_STEP), page_rows);
    }

    void put(const Bitmap& bitmap, PixelRect area) {
        if (area.width <= 0 || area.height <= 0) return;
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        SDL_UpdateTexture(m_texture.get(), &rect, bitmap.row(area.y) + area.x,
                          bitmap.Width() * static_cast<int>(sizeof(Pixel)));
        m_drawn_to = std::max(m_drawn_to, area.y + area.height);
    }

    SDL_Renderer& m_renderer;
    ReadBack m_read_back;
    OwnedTexture m_texture{nullptr, SDL_DestroyTexture};
    int m_rows = 0;
    /// Rows above this have been drawn on, and none below.
    int m_drawn_to = 0;
};

class CardPainter : public Painter {
public:
    explicit CardPainter(OwnedRenderer renderer)
        : m_renderer(std::move(renderer)), m_read_back(read_back_of(*m_renderer)), m_is_gl(is_gl(*m_renderer)) {}

    void present(const DrawList& list, int, int) override {
        const SDL_Color background = to_sdl(to_pixel(list.background));
        SDL_RenderSetClipRect(m_renderer.get(), nullptr);
        SDL_SetRenderDrawColor(m_renderer.get(), background.r, background.g, background.b, 255);
        SDL_RenderClear(m_renderer.get());
        for (const Batch& batch : list.batches) draw(list, batch);
        SDL_RenderPresent(m_renderer.get());
    }

    /// A GL prepares its programs for a way of drawing the first time that it draws that way, which takes a GL that
    /// draws in software a few milliseconds each time. A quad from a texture of each kind that frames draw from, with
    /// the frames' blending and filtering, has that done before the first frame, on the thread that makes the painter.
    /// The quads are clear, and the first frame clears what they were drawn on anyway. Nothing here fails the painter:
    /// what cannot be drawn now is prepared when first drawn, as it would have been.
    void prepare_to_draw() {
        // The shared pages' sides are powers of two, and a large picture's own page seldom has such sides; a driver
        // may tell the two apart.
        for (const auto [width, height] : {std::pair(4, 4), std::pair(3, 3)}) {
            const OwnedTexture texture(
                SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height),
                SDL_DestroyTexture);
            if (!texture) break;
            SDL_SetTextureBlendMode(texture.get(), premultiplied_blend());
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
            const std::vector<Pixel> clear(static_cast<std::size_t>(width * height), 0);
            SDL_UpdateTexture(texture.get(), nullptr, clear.data(), width * static_cast<int>(sizeof(Pixel)));
            if (m_is_gl) texture_again();
            const SDL_Color white{255, 255, 255, 255};
            const SDL_Vertex corners[] = {
                {{0, 0}, white, {0, 0}}, {{1, 0}, white, {1, 0}}, {{1, 1}, white, {1, 1}}, {{0, 1}, white, {0, 1}}};
            const int indices[] = {0, 1, 2, 0, 2, 3};
            const SDL_Rect clip{0, 0, 1, 1};
            SDL_RenderSetClipRect(m_renderer.get(), &clip);
            SDL_RenderGeometry(m_renderer.get(), texture.get(), corners, 4, indices, 6);
            // Drawn now, while the texture lives.
            SDL_RenderFlush(m_renderer.get());
        }
        SDL_RenderSetClipRect(m_renderer.get(), nullptr);
    }

    void let_go() override {
        // The renderer makes its context current again on the thread that next draws with it.
        if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(nullptr, nullptr);
    }

private:
    void draw(const DrawList& list, const Batch& batch) {
        // Where the card's copy can be read back, the pages keep none of their own.
        const CardCopy& copy = CardCopy::update(*m_renderer, m_read_back, *batch.page, true);
        if (m_is_gl) texture_again();
        const Vec2 texture_size(batch.page->bitmap.Width(), copy.Rows());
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
        SDL_RenderGeometry(m_renderer.get(), copy.Texture(), m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(batch.count * 6));
    }

    OwnedRenderer m_renderer;
    ReadBack m_read_back;
    bool m_is_gl;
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
        for (const Batch& batch : list.batches) batch.page->stale.clear();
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
    // The painter draws nothing but quads of one texture format, tinted by their corners' colours, which GL's fixed
    // stages draw the same as a shader would. With shaders, SDL's GL renderer compiles a program for every format that
    // it might be handed as soon as it is made, and a GL that draws in software holds each of them compiled, some
    // 8 MiB. A setting in the environment still wins.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_OPENGL_SHADERS, "0", SDL_HINT_DEFAULT);
    // Quads drawn back to front test no depth and no stencil: the window's GL surface needs neither buffer, which a GL
    // that draws in software would otherwise keep, the size of the window, and look after at every frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    OwnedRenderer renderer(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED), SDL_DestroyRenderer);
    if (renderer && SDL_SetRenderDrawBlendMode(renderer.get(), premultiplied_blend()) == 0) {
        auto painter = std::make_unique<CardPainter>(std::move(renderer));
        painter->prepare_to_draw();
        return painter;
    }
    return std::make_unique<SurfacePainter>(window);
}

std::unique_ptr<Painter> Painter::with_renderer(SDL_Renderer& renderer) {
    return std::make_unique<CardPainter>(OwnedRenderer(&renderer, SDL_DestroyRenderer));
}

}  // namespace Engine
