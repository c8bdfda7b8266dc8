/*
 * Checks that a text drawn from the quads it kept gives exactly the draw list that a fresh layout
 * gives. `draw` puts a text between two boxes on a new canvas, and `same_frames` compares two
 * resulting lists. Both layouts take their glyphs from the one shared raster cache, so even the
 * pages must match.
 */
#include "engine/render/canvas.h"

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "engine/render/text/text_layout.h"

namespace Engine {
namespace {

constexpr auto TEXT = "Teapots [FF8040]+30[-] [u]today[/u]";
constexpr int WIDTH = 540, HEIGHT = 960;

bool same_frames(const DrawList& a, const DrawList& b) {
    if (a.quads.size() != b.quads.size() || a.batches.size() != b.batches.size()) return false;
    // Compares the quads byte by byte, so a difference in rounding counts too. Empty lists are
    // left out because their `data()` may be null.
    if (!a.quads.empty() && std::memcmp(a.quads.data(), b.quads.data(), a.quads.size() * sizeof(Quad)) != 0)
        return false;
    for (std::size_t i = 0; i < a.batches.size(); ++i) {
        const Batch &x = a.batches[i], &y = b.batches[i];
        if (x.page != y.page || x.clip != y.clip || x.first != y.first || x.count != y.count) return false;
    }
    return true;
}

/// How a text is drawn: where, with what look, on a canvas in what state.
struct Drawing {
    Vec2 at{100.25f, 200};
    TextLook look{.shade = Color::WHITE};
    std::function<void(Canvas&)> set_up = [](Canvas&) {};
    Vec2 canvas_size{WIDTH, HEIGHT};
};

DrawList draw(const TextLayout& text, const Drawing& drawing) {
    DrawList list;
    Canvas canvas(list, static_cast<int>(drawing.canvas_size.x), static_cast<int>(drawing.canvas_size.y));
    // Something before the text, so that its quads go on after others.
    canvas.draw_box({0, 0, 40, 40}, Color::BLACK);
    drawing.set_up(canvas);
    canvas.draw_text(text, drawing.at, drawing.look);
    // A box after the text shows whether drawing from kept quads leaves the list and the canvas
    // fit for what follows.
    canvas.draw_box({0, 0, 10, 10}, Color::WHITE);
    return list;
}

TEST(Canvas, ATextDrawnAgainGivesTheQuadsThatAFreshDrawingWould) {
    // The inner lambda holds `by` by value, as it is stored in a `Drawing` and called after
    // `moved` has returned.
    const auto moved = [](Vec2 by) { return [by](Canvas& canvas) { canvas.State().placement.origin += by; }; };
    const struct {
        const char* change;
        Drawing drawing;
    } cases[] = {
        {"nothing", {}},
        {"moved by a quarter pixel", {.at = {100.5f, 200}}},
        {"moved by its placement", {.set_up = moved({0, 3})}},
        {"scaled", {.set_up = [](Canvas& canvas) { canvas.State().placement.x_axis = {1.5f, 0}; }}},
        {"turned", {.set_up = [](Canvas& canvas) { canvas.State().placement.x_axis = {0.8f, 0.6f}; }}},
        {"clipped through", {.set_up = [](Canvas& canvas) { canvas.clip_to({0, 0, 160, 215}); }}},
        {"clipped away", {.set_up = [](Canvas& canvas) { canvas.clip_to({0, 0, 50, 50}); }}},
        {"tinted", {.set_up = [](Canvas& canvas) { canvas.State().tint = {1, 0.5f, 0.5f, 0.5f}; }}},
        {"greyed", {.set_up = [](Canvas& canvas) { canvas.State().is_grey = true; }}},
        {"added", {.set_up = [](Canvas& canvas) { canvas.State().is_additive = true; }}},
        {"scaling", {.set_up = [](Canvas& canvas) { canvas.State().is_scaling = true; }}},
        {"in another shade", {.look = {.shade = {Color::WHITE, Color::BLACK}}}},
        {"outlined", {.look = {.shade = Color::WHITE, .outline = 2}}},
        {"with a shadow", {.look = {.shade = Color::WHITE, .shadow = {2, 3}}}},
        {"half shown", {.look = {.shade = Color::WHITE, .share = 0.5f}}},
        {"on a smaller canvas", {.canvas_size = {120, 300}}},
    };
    const Drawing first;
    for (const auto& [change, drawing] : cases) {
        SCOPED_TRACE(change);
        // A new layout for each case, so that nothing kept from the case before helps or hinders.
        const auto text = TextLayout::make(TEXT, {});
        // Fills what the text keeps, in the plain state. The drawing after it must then notice
        // whatever the case changed and not reuse quads that no longer fit.
        draw(*text, first);
        EXPECT_TRUE(same_frames(draw(*text, drawing), draw(*TextLayout::make(TEXT, {}), drawing)));
        // The same drawing once more, from what the text kept of it.
        EXPECT_TRUE(same_frames(draw(*text, drawing), draw(*TextLayout::make(TEXT, {}), drawing)));
    }
}

TEST(Canvas, ATextDrawnFromWhatItKeptKeepsItsRastersInUseAndFindsThemAgainOnceTheCacheDropsAny) {
    RasterCache& cache = RasterCache::Shared();
    const auto text = TextLayout::make(TEXT, {});
    const DrawList before = draw(*text, {});
    const KeptGlyphQuads& kept = text->KeptQuads(2);
    ASSERT_NE(kept.generation, 0u);
    // With an empty list the loop below would check nothing and pass.
    ASSERT_FALSE(kept.rasters.empty());

    // A new frame, so that the stamps from the first drawing do not count: only the redraw can
    // bring `last_frame` up to the current one.
    cache.begin_frame();
    EXPECT_TRUE(same_frames(draw(*text, {}), before));
    for (const Raster* raster : kept.rasters) EXPECT_EQ(raster->last_frame, cache.Frame());

    // Dropped and drawn again, the glyphs are on new pages.
    cache.clear();
    // The text still has its kept quads, but the rasters behind them are gone. It has to notice
    // that and go back to the cache.
    const DrawList after = draw(*text, {});
    EXPECT_TRUE(same_frames(after, draw(*TextLayout::make(TEXT, {}), {})));
    // `before` still holds its page, so a new page cannot turn up at the same address and look
    // like the old one.
    EXPECT_NE(after.batches.front().page, before.batches.front().page);
}

}  // namespace
}  // namespace Engine
