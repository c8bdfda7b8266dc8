/*
 * Checks text layout mostly against measured widths instead of fixed pixel numbers: a helper lays
 * a string out without limits, and its width becomes the room that a later layout gets. The tests
 * then read lines, caret places, glyphs, links or the font size back from the finished layout.
 * Caret offsets count bytes of the UTF-8 source, so where a text holds invisible characters the
 * offset is taken from the size of a string.
 */
#include "engine/render/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/render/text/font.h"

namespace Engine {
namespace {

float width_of(std::string_view text) {
    return TextLayout::make(text, {})->Size().x;
}

TEST(TextLayout, WrapsShrinksOrCutsToStayInItsLimits) {
    constexpr auto TEXT = "one two three four";
    const float room = width_of("three four");

    // The room holds "three four", so "one two " fills the first line and the second begins at
    // byte 8, the t of "three".
    const auto wrapped = TextLayout::make(TEXT, {.max_width = room});
    EXPECT_EQ(wrapped->LineCount(), 2);
    EXPECT_EQ(wrapped->caret_at(8).x, 0);
    EXPECT_FLOAT_EQ(wrapped->caret_at(8).y, wrapped->LineHeight());
    // A point left of the text, halfway down the second line, gives the first byte of that line.
    EXPECT_EQ(wrapped->index_at({-5, wrapped->LineHeight() * 1.5f}), 8u);

    // The height leaves no room for a second line, so the text has to shrink. The bound of 90 %
    // below shows that it shrinks no further than it must.
    const auto shrunk = TextLayout::make(TEXT, {.max_width = room, .max_height = 32, .shrinks = true});
    EXPECT_EQ(shrunk->LineCount(), 1);
    EXPECT_LE(shrunk->Size().x, room);
    EXPECT_GT(shrunk->Size().x, room * 0.9f);

    const auto cut = TextLayout::make(TEXT, {.max_width = room, .max_lines = 1});
    // The glyph list closes with an entry for the end of the text, so the last visible glyph is
    // the one before it.
    EXPECT_EQ(cut->Glyphs().rbegin()[1].glyph->code, U'…');

    // A line takes at least one glyph even where none fits, so three letters give three lines.
    EXPECT_EQ(TextLayout::make("abc", {.max_width = 1})->LineCount(), 3);
    EXPECT_EQ(TextLayout::make("", {.max_width = 1, .max_lines = 1, .shrinks = true})->Size().x, 0);
}

TEST(TextLayout, BreaksALongWordAtItsSoftHyphenAndShowsAHyphenOnlyThere) {
    constexpr auto WORD = "Förder\u00ADmittel";
    const auto codes = [](const TextLayout& layout) {
        std::u32string found;
        for (const PlacedGlyph& placed : layout.Glyphs()) {
            // A glyph with neither a typeface nor a pictogram draws nothing, like an unused soft
            // hyphen, so skipping it leaves what is seen.
            if (placed.glyph->typeface || placed.glyph->pictogram) found += placed.glyph->code;
        }
        return found;
    };

    // On one line the soft hyphen shows nothing and takes no room.
    const auto whole = TextLayout::make(WORD, {});
    EXPECT_EQ(whole->LineCount(), 1);
    EXPECT_EQ(codes(*whole), U"Fördermittel");
    EXPECT_NEAR(whole->Size().x, width_of("Fördermittel"), 0.5f);

    // Where the word does not fit, it breaks there at its full size, and the first line ends in a hyphen.
    const float room = width_of("Förder-") + 1;
    for (const bool shrinks : {false, true}) {
        const auto broken = TextLayout::make(WORD, {.max_width = room, .max_lines = 2, .shrinks = shrinks});
        EXPECT_EQ(broken->LineCount(), 2) << shrinks;
        EXPECT_EQ(broken->FontSize(), 32) << shrinks;
        EXPECT_EQ(codes(*broken), U"Förder-mittel") << shrinks;
        const Vec2 second_line = broken->caret_at(std::string_view("Förder\u00AD").size());
        EXPECT_EQ(second_line.x, 0);
        EXPECT_FLOAT_EQ(second_line.y, broken->LineHeight());
        EXPECT_LE(broken->Size().x, room);
    }

    // Without room for the part before it and its hyphen, the word is split as any other, with no hyphen.
    const auto split = TextLayout::make(WORD, {.max_width = width_of("Förder") + 0.5f});
    EXPECT_EQ(split->LineCount(), 2);
    EXPECT_EQ(codes(*split), U"Fördermittel");
    EXPECT_LE(split->Size().x, width_of("Förder") + 0.5f);
}

TEST(TextLayout, WrapsAnAddressAfterItsSlashesDotsAndDashesAtItsFullSize) {
    // The breaks are zero-width spaces. A run of marks gets one, after its last mark, and the end
    // of the text gets none: "a..b" breaks once.
    for (const auto& [address, breakable] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"https://www.example.com/a/terms/", "https://\u200Bwww.\u200Bexample.\u200Bcom/\u200Ba/\u200Bterms/"},
             {"help@example.com", "help@example.\u200Bcom"},
             {"a..b", "a..\u200Bb"},
             {"/opt/vorsk-zuvo_1.30/legal", "/\u200Bopt/\u200Bvorsk-\u200Bzuvo_\u200B1.\u200B30/\u200Blegal"},
             {"", ""}}) {
        EXPECT_EQ(Font::breakable_address(address), breakable) << address;
    }

    // Where it does not fit, it breaks after a slash or a dot, at its full size; without the breaks it shrinks. The
    // breaks take no room.
    constexpr auto ADDRESS = "https://www.example.com/vorskzuvo/termsofservice/";
    const float room = width_of("https://www.example.com/") + 1;
    const auto wrapped = TextLayout::make(Font::breakable_address(ADDRESS), {.max_width = room, .shrinks = true});
    EXPECT_EQ(wrapped->FontSize(), 32);
    EXPECT_GE(wrapped->LineCount(), 2);
    EXPECT_LE(wrapped->Size().x, room);
    // Each U+200B takes three bytes, so the offset is measured on the host with its breaks in
    // place.
    EXPECT_EQ(wrapped->caret_at(std::string_view("https://\u200Bwww.\u200Bexample.\u200Bcom/\u200B").size()).x, 0)
        << "the second line starts after the host";
    EXPECT_NEAR(TextLayout::make(Font::breakable_address(ADDRESS), {})->Size().x, width_of(ADDRESS), 0.5f);
    EXPECT_LT(TextLayout::make(ADDRESS, {.max_width = room, .shrinks = true})->FontSize(), 32);
}

TEST(TextLayout, ReadsMarkupAndLeavesOtherBracketsAlone) {
    // A colour holds until its [-], which brings back the one around it: a is red, b green, c red
    // again and d has none. Tags make no glyphs, so e is at index 5.
    const auto layout = TextLayout::make("[FF0000]a[00FF00]b[-]c[-]d [url=x.y]e[/url]", {});
    const auto& glyphs = layout->Glyphs();
    EXPECT_EQ(glyphs[1].color, Color::from_rgb(0x00FF00));
    EXPECT_EQ(glyphs[2].color, Color::from_rgb(0xFF0000));
    EXPECT_EQ(glyphs[3].color, std::nullopt);
    EXPECT_EQ(layout->link_at(glyphs[5].position + Vec2(2, -2)), "x.y");
    EXPECT_EQ(layout->link_at(glyphs[3].position + Vec2(2, -2)), "");
    // A bracket that forms no known tag stays, even right before a real one: of "[[-]x" only "[-]"
    // goes.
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
