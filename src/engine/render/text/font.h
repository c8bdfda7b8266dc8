#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/named_enum.h"
#include "engine/render/picture.h"
#include "engine/render/raster/raster_cache.h"

namespace Engine {

ENGINE_ENUM(FontWeight, Regular, Medium, SemiBold, Bold, ExtraBold);

class Typeface;

/// One character of a font. Lengths are shares of the font size.
struct Glyph {
    std::uint32_t id = 0;
    char32_t code = 0;
    float advance = 0;
    /// One of these two draws it; a blank has neither.
    Typeface* typeface = nullptr;
    std::shared_ptr<const Picture> pictogram;

    /// White, for a pen that stands `shift` pixels right of a whole pixel, and grown by `outline` pixels all round.
    NewRaster rasterise(float size, float shift, float outline) const;
};

/// The game's typeface in one weight, backed by the colour pictograms and a symbol font. All come from the system.
class Font {
public:
    static constexpr float CAP_HEIGHT = 0.72f;
    static constexpr float PICTOGRAM_SIDE = 1.12f;
    /// Where a long word may break: invisible, unless the line breaks there, where it shows as a hyphen.
    static constexpr char32_t SOFT_HYPHEN = 0xAD;
    /// Where a long word, such as an address, may break: invisible, and it shows nothing where the line breaks.
    static constexpr char32_t WORD_BREAK = 0x200B;

    /// An address that wraps where it does not fit: a word break follows each run of '/', '.', '-' and '_' with more
    /// after it, so that a file's path with long folder names wraps too.
    static std::string breakable_address(std::string_view address);

    /// Throws `Error` when the typeface is not installed.
    static Font& of(FontWeight weight);

    /// The glyph that `text` begins with, which is taken off it. A joined pictogram is one glyph.
    const Glyph& take_glyph(std::string_view& text);
    float kerning(const Glyph& left, const Glyph& right);

    /// The font library keeps each glyph that it drew, large, beside the rasters made of it; this lets go of those,
    /// and the sizes that they were drawn at are opened again when next drawn at.
    static void let_go_of_drawn_glyphs();

    static bool has_pictogram(std::string_view text);
    static Bitmap render_pictogram(const std::string& text);

private:
    explicit Font(Typeface& typeface) : m_typeface(typeface) {}

    Glyph make_glyph(std::string_view cluster) const;

    Typeface& m_typeface;
    std::unordered_map<std::string, Glyph> m_glyphs;
    std::unordered_map<std::uint64_t, float> m_kerning;
};

}  // namespace Engine
