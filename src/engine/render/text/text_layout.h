#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/raster/draw_list.h"
#include "engine/render/text/font.h"

namespace Engine {

ENGINE_ENUM(TextAlign, Left, Center, Right);

/// How a text is set. A limit of 0 is no limit.
struct TextFormat {
    float size = 32;
    FontWeight weight = FontWeight::SemiBold;
    TextAlign align = TextAlign::Left;
    /// The distance between lines, in font sizes.
    float line_spacing = 1.25f;
    float max_width = 0;
    float max_height = 0;
    int max_lines = 0;
    /// Makes a text that passes the limits smaller, where otherwise it would end in an ellipsis.
    bool shrinks = false;
    /// Reads [RRGGBB]..[-], [RRGGBBAA]..[-], [b]..[/b], [u]..[/u] and [url=..]..[/url].
    bool has_markup = true;

    bool operator==(const TextFormat&) const = default;
};

/// The quads that one pass over a text's glyphs gave when last drawn, with what they were drawn from.
struct KeptGlyphQuads {
    struct Made {
        Quad quad;
        PixelRect clip;
        /// Of `rasters`.
        std::uint32_t raster = 0;
    };

    /// The canvas's own record of what the quads were drawn from.
    std::vector<float> drawn_from;
    /// The raster cache's, when they were drawn; 0 while nothing is kept.
    std::uint64_t generation = 0;
    /// Each raster that the pass found, those of glyphs cut away by the clip too.
    std::vector<Raster*> rasters;
    std::vector<Made> made;
};

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    /// The pen's place on the baseline.
    Vec2 position{0};
    float width = 0;
    std::optional<Color> color;
    /// Where it begins in the text, in bytes.
    std::size_t index = 0;
    int link = -1;
    bool is_underlined = false;
};

/// A text broken into lines. Positions count from the top left of the printed block, with y down.
class TextLayout : public std::enable_shared_from_this<TextLayout> {
public:
    static std::shared_ptr<const TextLayout> make(std::string_view text, const TextFormat& format);
    static std::string strip_markup(std::string_view text);
    /// How many layouts were made so far.
    static int MadeCount() { return s_made_count; }

    const std::vector<PlacedGlyph>& Glyphs() const { return m_glyphs; }
    Vec2 Size() const { return m_size; }
    /// After shrinking.
    float FontSize() const { return m_font_size; }
    float LineHeight() const { return m_line_height; }
    int LineCount() const { return m_line_count; }

    /// Empty where there is no link.
    std::string link_at(Vec2 point) const;

    /// The top of a caret that stands before byte `index`, and the byte whose caret is nearest to a point.
    Vec2 caret_at(std::size_t index) const;
    std::size_t index_at(Vec2 point) const;

    /// Where the glyphs' rasters were found when the text was last drawn, for each of its passes (shadow, outline,
    /// face): a text drawn again at the same size finds them without a search.
    std::vector<RasterCache::Hint>& RasterHints(std::size_t pass) const {
        auto& hints = m_raster_hints[pass];
        if (hints.size() != m_glyphs.size()) hints.resize(m_glyphs.size());
        return hints;
    }

    /// What each pass drew when the text was last drawn: drawn again the same way, while the raster cache has dropped
    /// and moved nothing, it gives the same quads.
    KeptGlyphQuads& KeptQuads(std::size_t pass) const { return m_kept_quads[pass]; }

private:
    friend class Typesetter;

    float top_of(const PlacedGlyph& glyph) const;

    static inline int s_made_count = 0;

    /// Ends with a blank that marks the end of the text.
    std::vector<PlacedGlyph> m_glyphs;
    std::vector<std::string> m_links;
    Vec2 m_size{0};
    float m_font_size = 0;
    float m_line_height = 0;
    int m_line_count = 0;
    mutable std::array<std::vector<RasterCache::Hint>, 3> m_raster_hints;
    mutable std::array<KeptGlyphQuads, 3> m_kept_quads;
};

}  // namespace Engine
