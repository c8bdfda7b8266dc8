#include "engine/render/text/font.h"

#include <cstdlib>

#include <SDL_ttf.h>

#include "engine/core/files.h"
#include "engine/core/text/strings.h"

namespace Engine {
namespace {

/// Glyphs are measured at this size, large enough for whole pixels to be exact.
constexpr int MEASURING_SIZE = 2000;
constexpr int PICTOGRAM_FONT_SIZE = 109;
constexpr char32_t JOINER = 0x200D;
constexpr char32_t AS_PICTOGRAM = 0xFE0F;
constexpr SDL_Color WHITE{255, 255, 255, 255};

std::filesystem::path find_font_file(const std::string& name) {
    const char* setting = std::getenv("XDG_DATA_DIRS");
    const std::string folders = fmt::format("{}:/usr/local/share:/usr/share", setting ? setting : "");
    for (const std::string& folder : split(folders, ':', EmptyPieces::Drop)) {
        const auto found = Files::list(Path(folder) / "fonts", name, Files::Depth::Recursive);
        if (found && !found->empty()) return found->front();
    }
    throw Error("The font " + name + " is not installed; see packages.txt");
}

char32_t take_code(std::string_view& text) {
    std::size_t length = 0;
    const char32_t code = next_character(text, length);
    text.remove_prefix(length);
    return code;
}

bool is_flag_letter(char32_t code) {
    return code >= 0x1F1E6 && code <= 0x1F1FF;
}

/// Presentation selectors, the keycap, skin tones and flag tags.
bool modifies_pictogram(char32_t code) {
    return code == AS_PICTOGRAM || code == 0xFE0E || code == 0x20E3 || (code >= 0x1F3FB && code <= 0x1F3FF) ||
           (code >= 0xE0020 && code <= 0xE007F);
}

std::string_view take_cluster(std::string_view& text) {
    const std::string_view whole = text;
    char32_t last = take_code(text);
    for (int count = 1; !text.empty(); ++count) {
        std::string_view rest = text;
        const char32_t next = take_code(rest);
        const bool ends_flag = count == 1 && is_flag_letter(last) && is_flag_letter(next);
        if (!modifies_pictogram(next) && next != JOINER && last != JOINER && !ends_flag) break;
        last = next;
        text = rest;
    }
    return whole.substr(0, whole.size() - text.size());
}

// The marks that part an address's names, and the words of a file's or folder's name, after which it may break.
bool is_address_mark(char c) {
    return c == '/' || c == '.' || c == '-' || c == '_';
}

}  // namespace

/// One font file, opened once for each size that it is used at.
class Typeface {
public:
    static Typeface& named(const std::string& file_name) {
        return all().try_emplace(file_name, file_name).first->second;
    }
    /// The font library keeps every glyph that it drew at a size until that size is closed.
    static void close_drawing_sizes() {
        for (auto& [name, typeface] : all()) {
            std::erase_if(typeface.m_sizes, [](const auto& size) { return size.first != MEASURING_SIZE; });
        }
    }
    static TTF_Font* Pictograms() { return named("NotoColorEmoji.ttf").at(PICTOGRAM_FONT_SIZE); }

    explicit Typeface(const std::string& file_name) : m_file(find_font_file(file_name)) {}

    TTF_Font* at(int size) {
        auto& font = m_sizes[size];
        if (font) return font.get();
        if (!TTF_WasInit()) TTF_Init();
        TTF_Font* opened = TTF_OpenFont(m_file.c_str(), size);
        if (!opened) throw Error("Cannot open " + m_file.string() + ": " + SDL_GetError());
        TTF_SetFontHinting(opened, TTF_HINTING_NONE);
        font.reset(opened, TTF_CloseFont);
        return opened;
    }

    bool has(char32_t code) { return TTF_GlyphIsProvided32(at(MEASURING_SIZE), code) != 0; }

    float advance_of(char32_t code) {
        int advance = 0;
        TTF_GlyphMetrics32(at(MEASURING_SIZE), code, nullptr, nullptr, nullptr, nullptr, &advance);
        return static_cast<float>(advance) / MEASURING_SIZE;
    }

    /// Between blanks, so that ink which overhangs the ends does not count.
    float width_of(const std::string& text) {
        int width = 0;
        TTF_SizeUTF8(at(MEASURING_SIZE), (' ' + text + ' ').c_str(), &width, nullptr);
        return static_cast<float>(width) / MEASURING_SIZE;
    }

private:
    static std::map<std::string, Typeface>& all() {
        static std::map<std::string, Typeface> s_typefaces;
        return s_typefaces;
    }

    std::filesystem::path m_file;
    std::map<int, std::shared_ptr<TTF_Font>> m_sizes;
};

// The font library knows only whole sizes and positions, so the glyph is drawn large and averaged down.
NewRaster Glyph::rasterise(float size, float shift, float outline) const {
    const int large_size = size <= 40 ? 160 : size <= 130 ? 400 : 800;
    const float ratio = static_cast<float>(large_size) / size;
    const int grown = static_cast<int>(std::lround(outline * ratio));

    TTF_Font* font = typeface->at(large_size);
    int left = 0, right = 0, bottom = 0, top = 0;
    TTF_GlyphMetrics32(font, code, &left, &right, &bottom, &top, nullptr);
    if (right <= left) return {};
    const Vec2 pen(std::max(-left, 0) + grown, std::max(TTF_FontAscent(font), top) + grown);

    if (grown > 0) TTF_SetFontOutline(font, grown);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, code, WHITE);
    if (grown > 0) TTF_SetFontOutline(font, 0);

    const Vec2 least = Vec2(left - grown, -top - grown) / ratio + Vec2(shift, 0);
    const Vec2 most = Vec2(right + grown, -bottom + grown) / ratio + Vec2(shift, 0);
    const Vec2 corner(std::floor(least.x), std::floor(least.y));
    const Vec2 extent = Vec2(std::ceil(most.x), std::ceil(most.y)) - corner;
    const Vec2 from = pen + (corner - Vec2(shift, 0)) * ratio;
    return {Bitmap::from_surface(surface).resampled(Rect::between(from, from + extent * ratio),
                                                    static_cast<int>(extent.x), static_cast<int>(extent.y)),
            corner};
}

Font& Font::of(FontWeight weight) {
    static std::map<FontWeight, Font> s_fonts;
    if (const auto known = s_fonts.find(weight); known != s_fonts.end()) return known->second;
    return s_fonts.emplace(weight, Font(Typeface::named(fmt::format("Manrope-{}.ttf", weight)))).first->second;
}

std::string Font::breakable_address(std::string_view address) {
    std::string breakable;
    for (std::size_t i = 0; i < address.size(); ++i) {
        breakable += address[i];
        const bool ends_run = i + 1 < address.size() && !is_address_mark(address[i + 1]);
        if (is_address_mark(address[i]) && ends_run) breakable += "\u200B";
    }
    return breakable;
}

const Glyph& Font::take_glyph(std::string_view& text) {
    const std::string cluster(take_cluster(text));
    const auto known = m_glyphs.find(cluster);
    return known != m_glyphs.end() ? known->second : m_glyphs.emplace(cluster, make_glyph(cluster)).first->second;
}

Glyph Font::make_glyph(std::string_view cluster) const {
    std::string_view rest = cluster;
    Glyph glyph{.id = RasterKey::new_source(), .code = take_code(rest)};
    const bool is_break = glyph.code == Font::SOFT_HYPHEN || glyph.code == Font::WORD_BREAK;
    if (glyph.code <= ' ' || glyph.code == 0xA0 || glyph.code == 0x202F || is_break) {
        // The breaks within a word have no width of their own: the layout shows a hyphen in a soft hyphen's place
        // where a line breaks there.
        const bool is_control = (glyph.code < ' ' && glyph.code != '\t') || is_break;
        glyph.advance = is_control ? 0 : m_typeface.advance_of(' ') * (glyph.code == '\t' ? 4 : 1.2f);
        return glyph;
    }
    if (!rest.empty() || !m_typeface.has(glyph.code)) glyph.pictogram = Picture::from_pictogram(cluster);
    if (glyph.pictogram) {
        glyph.advance = PICTOGRAM_SIDE + 0.1f;
        return glyph;
    }
    glyph.typeface = m_typeface.has(glyph.code) ? &m_typeface : &Typeface::named("DejaVuSans-Bold.ttf");
    glyph.advance = glyph.typeface->advance_of(glyph.code);
    return glyph;
}

// The font keeps its kerning where only shaping finds it, so a pair is measured against its two halves.
float Font::kerning(const Glyph& left, const Glyph& right) {
    if (left.typeface != &m_typeface || right.typeface != &m_typeface) return 0;
    const auto [entry, is_new] = m_kerning.try_emplace(std::uint64_t{left.code} << 32 | right.code);
    if (!is_new) return entry->second;

    // The non-joiner keeps a pair from turning into a ligature.
    std::string first, second;
    append_character(first, left.code);
    append_character(second, right.code);
    const float apart = m_typeface.width_of(first) + m_typeface.width_of(second) - m_typeface.width_of("");
    return entry->second = m_typeface.width_of(first + "\u200C" + second) - apart;
}

void Font::let_go_of_drawn_glyphs() {
    Typeface::close_drawing_sizes();
}

bool Font::has_pictogram(std::string_view text) {
    std::string_view rest = text;
    if (text.empty() || take_cluster(rest) != text) return false;
    rest = text;
    const char32_t code = take_code(rest);
    // The colour font lists the digits too, for the keycaps.
    if (code < 0x80 && rest.empty()) return false;
    return TTF_GlyphIsProvided32(Typeface::Pictograms(), code) != 0;
}

Bitmap Font::render_pictogram(const std::string& text) {
    return Bitmap::from_surface(TTF_RenderUTF8_Blended(Typeface::Pictograms(), text.c_str(), WHITE));
}

}  // namespace Engine
