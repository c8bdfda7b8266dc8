#include "engine/render/raster/painter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/raster/draw_list.h"

namespace Engine {
namespace {

constexpr Pixel RED = 0xFF0000FF, GREEN = 0xFF00FF00, BLUE = 0xFFFF0000;

/// SDL's own renderer, drawing into pixels in memory.
class CardPainting : public testing::Test {
protected:
    CardPainting() : m_target(SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_ABGR8888)) {
        m_painter = Painter::with_renderer(*SDL_CreateSoftwareRenderer(m_target));
        m_frame.batches.push_back({.page = m_page, .clip = {0, 0, 64, 16}});
    }
    ~CardPainting() override {
        m_painter = nullptr;
        SDL_FreeSurface(m_target);
    }

    /// A square of four pixels on the page, from row `y` down, drawn at `x` in the target.
    void add_square(Pixel colour, int y, int x) {
        Bitmap square(4, 4, colour);
        m_page->bitmap.copy(square, {0, 0, 4, 4}, 0, y);
        m_page->stale.push_back({0, y, 4, 4});
        m_frame.quads.push_back({.origin = Vec2(x, 4),
                                 .across = Vec2(4, 0),
                                 .down = Vec2(0, 4),
                                 .texels = {0, static_cast<float>(y), 4, 4},
                                 .top = 0xFFFFFFFF,
                                 .bottom = 0xFFFFFFFF});
        m_frame.batches.front().count = m_frame.quads.size();
    }

    Pixel shown_at(int x, int y) {
        m_painter->present(m_frame, 64, 16);
        return static_cast<const Pixel*>(m_target->pixels)[y * m_target->pitch / 4 + x];
    }

    SDL_Surface* m_target;
    std::unique_ptr<Painter> m_painter;
    const std::shared_ptr<Page> m_page = std::make_shared<Page>(Bitmap(2048, 2048));
    DrawList m_frame;
};

TEST_F(CardPainting, APageDrawnOnFurtherDownShowsWhatItHeldBeforeAndWhatWasAdded) {
    add_square(RED, 0, 2);
    EXPECT_EQ(shown_at(4, 6), RED);
    // Past the rows that the card held so far, and then far past them.
    add_square(GREEN, 300, 12);
    EXPECT_EQ(shown_at(14, 6), GREEN);
    add_square(BLUE, 1900, 22);
    EXPECT_EQ(shown_at(24, 6), BLUE);
    EXPECT_EQ(shown_at(14, 6), GREEN);
    EXPECT_EQ(shown_at(4, 6), RED);
    EXPECT_EQ(shown_at(40, 6), 0xFF000000);
}

TEST_F(CardPainting, APageKeepsNoPixelsOnceShownAndReadsThemBackFromTheCard) {
    add_square(RED, 0, 2);
    shown_at(0, 0);
    EXPECT_TRUE(m_page->is_on_card_only);
    EXPECT_EQ(m_page->bitmap.row(1)[1], 0u);

    // Added while the card holds the rest, and read before it was shown; then grown on the card, past 256 rows.
    add_square(GREEN, 100, 12);
    EXPECT_EQ(m_page->pixels().row(1)[1], RED);
    EXPECT_EQ(m_page->pixels().row(101)[1], GREEN);
    shown_at(0, 0);
    add_square(BLUE, 600, 22);
    EXPECT_EQ(shown_at(14, 6), GREEN);
    for (const auto& [y, colour] : {std::pair(1, RED), {101, GREEN}, {601, BLUE}, {5, Pixel{0}}}) {
        EXPECT_EQ(m_page->pixels().row(y)[1], colour) << "row " << y;
    }
    EXPECT_FALSE(m_page->is_on_card_only);
    EXPECT_EQ(shown_at(4, 6), RED);
    EXPECT_EQ(m_page->bitmap.row(601)[1], 0u);
}

/// SDL's GL renderer on a window of SDL's offscreen driver, where it can make one, with the painter's own settings.
TEST(GLPainting, QuadsKeepTheirTextureWhenAPageIsFilledOrGrownBetweenThem) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the software GL keeps what it allocates until the process ends, which reads as leaks";
#endif
#endif
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 16, SDL_WINDOW_OPENGL);
    if (!window) GTEST_SKIP() << SDL_GetError();
    auto painter = Painter::for_window(*window);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl")
        GTEST_SKIP() << "no GL renderer";

    // Two pages, so that one is filled, and then grown and read back, while the other's quads are waiting.
    const auto first = std::make_shared<Page>(Bitmap(64, 2048)), second = std::make_shared<Page>(Bitmap(64, 2048));
    DrawList frame;
    const auto add_square = [&](const std::shared_ptr<Page>& page, Pixel colour, int y, int x) {
        page->bitmap.copy(Bitmap(4, 4, colour), {0, 0, 4, 4}, 0, y);
        page->stale.push_back({0, y, 4, 4});
        frame.batches.push_back({.page = page, .clip = {0, 0, 64, 16}, .first = frame.quads.size(), .count = 1});
        frame.quads.push_back({.origin = Vec2(x, 4),
                               .across = Vec2(4, 0),
                               .down = Vec2(0, 4),
                               .texels = {0, static_cast<float>(y), 4, 4},
                               .top = 0xFFFFFFFF,
                               .bottom = 0xFFFFFFFF});
    };
    const auto shown_at = [&](int x, int y) {
        painter->present(frame, 64, 16);
        Pixel pixel = 0;
        const SDL_Rect at{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ABGR8888, &pixel, 4), 0) << SDL_GetError();
        return pixel;
    };
    add_square(first, RED, 0, 2);
    add_square(second, GREEN, 0, 12);
    EXPECT_EQ(shown_at(4, 6), RED);
    EXPECT_EQ(shown_at(14, 6), GREEN);
    add_square(first, BLUE, 600, 22);
    add_square(second, RED, 4, 32);
    for (const auto& [x, colour] : {std::pair(4, RED), {14, GREEN}, {24, BLUE}, {34, RED}}) {
        EXPECT_EQ(shown_at(x, 6), colour) << "at " << x;
    }
    painter = nullptr;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace Engine
