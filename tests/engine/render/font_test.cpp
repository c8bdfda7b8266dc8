#include "engine/render/text/font.h"

#include <cstring>

#include <gtest/gtest.h>
#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif
#ifdef UNDER_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace Engine {
namespace {

/// Under the address sanitizer its own allocator counts.
std::int64_t heap_in_use() {
#ifdef UNDER_ADDRESS_SANITIZER
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

bool same_pixels(const Bitmap& a, const Bitmap& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && std::memcmp(a.row(0), b.row(0), a.Bytes()) == 0;
}

TEST(Font, LetsGoOfTheGlyphsThatItDrewAndDrawsThemTheSameAfterwards) {
    Font& font = Font::of(FontWeight::Bold);
    std::vector<const Glyph*> glyphs;
    for (std::string_view text = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"; !text.empty();) {
        glyphs.push_back(&font.take_glyph(text));
    }
    // Drawn small and large, so at two of the large sizes that they are drawn at first.
    std::vector<Bitmap> drawn;
    for (const Glyph* glyph : glyphs) {
        for (const float size : {24.0f, 90.0f}) drawn.push_back(glyph->rasterise(size, 0.25f, 0).bitmap);
    }

    const std::int64_t before = heap_in_use();
    Font::let_go_of_drawn_glyphs();
    // Each glyph drawn is kept at its large size, some 5 to 40 KiB.
    EXPECT_GT(before - heap_in_use(), 512 * 1024);

    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_TRUE(same_pixels(glyphs[i]->rasterise(24, 0.25f, 0).bitmap, drawn[2 * i])) << i;
        EXPECT_TRUE(same_pixels(glyphs[i]->rasterise(90, 0.25f, 0).bitmap, drawn[2 * i + 1])) << i;
    }
}

}  // namespace
}  // namespace Engine
