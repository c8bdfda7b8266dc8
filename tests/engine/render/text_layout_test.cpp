#include "engine/render/text/text_layout.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

float width_of(std::string_view text) {
    return TextLayout::make(text, {})->Size().x;
}

TEST(TextLayout, WrapsShrinksOrCutsToStayInItsLimits) {
    constexpr auto TEXT = "one two three four";
    const float room = width_of("three four");

    const auto wrapped = TextLayout::make(TEXT, {.max_width = room});
    EXPECT_EQ(wrapped->LineCount(), 2);
    EXPECT_EQ(wrapped->caret_at(8).x, 0);
    EXPECT_FLOAT_EQ(wrapped->caret_at(8).y, wrapped->LineHeight());
    EXPECT_EQ(wrapped->index_at({-5, wrapped->LineHeight() * 1.5f}), 8u);

    const auto shrunk = TextLayout::make(TEXT, {.max_width = room, .max_height = 32, .shrinks = true});
    EXPECT_EQ(shrunk->LineCount(), 1);
    EXPECT_LE(shrunk->Size().x, room);
    EXPECT_GT(shrunk->Size().x, room * 0.9f);

    const auto cut = TextLayout::make(TEXT, {.max_width = room, .max_lines = 1});
    EXPECT_EQ(cut->Glyphs().rbegin()[1].glyph->code, U'…');

    EXPECT_EQ(TextLayout::make("abc", {.max_width = 1})->LineCount(), 3);
    EXPECT_EQ(TextLayout::make("", {.max_width = 1, .max_lines = 1, .shrinks = true})->Size().x, 0);
}

TEST(TextLayout, ReadsMarkupAndLeavesOtherBracketsAlone) {
    const auto layout = TextLayout::make("[FF0000]a[00FF00]b[-]c[-]d [url=x.y]e[/url]", {});
    const auto& glyphs = layout->Glyphs();
    EXPECT_EQ(glyphs[1].color, Color::from_rgb(0x00FF00));
    EXPECT_EQ(glyphs[2].color, Color::from_rgb(0xFF0000));
    EXPECT_EQ(glyphs[3].color, std::nullopt);
    EXPECT_EQ(layout->link_at(glyphs[5].position + Vec2(2, -2)), "x.y");
    EXPECT_EQ(layout->link_at(glyphs[3].position + Vec2(2, -2)), "");
    EXPECT_EQ(TextLayout::strip_markup("[b][12] [[-]x[/b] ["), "[12] [x [");
}

TEST(TextLayout, KernsPairsAndJoinsPictograms) {
    EXPECT_LT(width_of("AV"), width_of("A") + width_of("V") - 0.5f);
    for (const auto* joined : {"🧑‍🍳", "👍🏽", "🇳🇴", "❤️", "1️⃣"}) {
        const auto layout = TextLayout::make(joined, {});
        ASSERT_EQ(layout->Glyphs().size(), 2u) << joined;
        EXPECT_TRUE(layout->Glyphs()[0].glyph->pictogram) << joined;
    }
}

}  // namespace
}  // namespace Engine
