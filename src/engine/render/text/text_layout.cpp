/*
 * Turns a marked-up string into placed glyphs: shaping reads the tags and measures, lines are
 * filled greedily, the size shrinks if the format allows it, what is still too much is cut with an
 * ellipsis, and placing turns widths into pixels. Shaping ends the glyph list with a newline glyph
 * at the text's length, which stops the line breaking and gives the caret a place after the last
 * character. Lines can be broken again at each size because widths stay shares of the font size
 * until placing.
 */
#include "engine/render/text/text_layout.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float LEAST_SHRUNK_SHARE = 0.3f;
constexpr float SHRINK_STEP = 0.95f;
/// A text laid out again in its own measured width must still fit.
constexpr float TOLERANCE = 0.01f;

/// What the tags read so far say about the text that follows.
struct Markup {
    std::vector<Color> colors;
    std::vector<std::string> links;
    bool is_in_link = false, is_bold = false, is_underlined = false;

    /// Takes a leading tag off `text`. Brackets that hold anything else are plain text.
    bool take_tag(std::string_view& text) {
        // The search stops at either bracket, so in "[x[b]" the first bracket stays text and the
        // later "[b]" is still read as a tag.
        const std::size_t end = text.starts_with('[') ? text.find_first_of("[]", 1) : text.npos;
        if (end == text.npos || text[end] != ']' || !apply(text.substr(1, end - 1))) return false;
        text.remove_prefix(end + 1);
        return true;
    }

    // Colours nest, while bold and underline are switches: one "/b" ends bold however often it was
    // opened. Closed links stay listed, since glyphs refer to them by position.
    bool apply(std::string_view tag) {
        if (tag == "-") {
            if (!colors.empty()) colors.pop_back();
        } else if (tag == "b" || tag == "/b") {
            is_bold = tag == "b";
        } else if (tag == "u" || tag == "/u") {
            is_underlined = tag == "u";
        } else if (tag.starts_with("url=") || tag == "/url") {
            is_in_link = tag != "/url";
            if (is_in_link) links.emplace_back(tag.substr(4));
        } else if (const auto color = Color::from_hex(tag)) {
            colors.push_back(*color);
        } else {
            return false;
        }
        return true;
    }
};

// A no-break space has a higher code, so it does not count and no line breaks at it.
bool is_blank(const PlacedGlyph& placed) {
    return placed.glyph->code <= ' ';
}

bool is_soft_hyphen(const PlacedGlyph& placed) {
    return placed.glyph->code == Font::SOFT_HYPHEN;
}

const Glyph& glyph_of(FontWeight weight, std::string_view text) {
    return Font::of(weight).take_glyph(text);
}

}  // namespace

/// Fills a layout. Until `place`, glyph widths are shares of the font size.
class Typesetter {
public:
    Typesetter(TextLayout& layout, const TextFormat& format)
        : m_layout(layout), m_glyphs(layout.m_glyphs), m_format(format), m_size(format.size) {}

    void set(std::string_view text) {
        shape(text);
        break_lines();
        // The size is tested before it shrinks, so the last step may end just under the floor:
        // after 24 steps it is about 0.292 of the size asked for.
        while (m_format.shrinks && !fits() && m_size > m_format.size * LEAST_SHRUNK_SHARE) {
            m_size *= SHRINK_STEP;
            break_lines();
        }
        if (m_lines.size() > line_limit()) cut_short();
        place();
    }

private:
    struct Line {
        std::size_t from, to;
    };

    /// What a soft hyphen shows where a line breaks at it: a hyphen of its own weight, kerned to the letter before.
    struct Hyphen {
        std::size_t index;
        const Glyph* glyph;
        float width;
    };

    void shape(std::string_view text) {
        Markup markup;
        m_glyphs.reserve(text.size() + 1);
        for (std::string_view rest = text; !rest.empty();) {
            if (m_format.has_markup && markup.take_tag(rest)) continue;
            Font& font = Font::of(markup.is_bold ? FontWeight::ExtraBold : m_format.weight);
            PlacedGlyph placed{.index = text.size() - rest.size(), .is_underlined = markup.is_underlined};
            placed.glyph = &font.take_glyph(rest);
            placed.width = placed.glyph->advance;
            if (!markup.colors.empty()) placed.color = markup.colors.back();
            if (markup.is_in_link) placed.link = static_cast<int>(markup.links.size()) - 1;
            if (!m_glyphs.empty()) kern(font, placed);
            if (is_soft_hyphen(placed)) {
                std::string_view hyphen = "-";
                const Glyph& shown = font.take_glyph(hyphen);
                // The soft hyphen is not in the list yet, so the back is the letter before it, and
                // the list's size is the index that it will get.
                const float kerning = m_glyphs.empty() ? 0 : font.kerning(*m_glyphs.back().glyph, shown);
                m_hyphens.push_back({m_glyphs.size(), &shown, shown.advance + kerning});
            }
            m_glyphs.push_back(placed);
        }
        m_glyphs.push_back({.glyph = &glyph_of(m_format.weight, "\n"), .index = text.size()});
        m_layout.m_links = std::move(markup.links);
    }

    // A soft hyphen that is not shown keeps the letters on either side of it kerned as a pair.
    void kern(Font& font, const PlacedGlyph& placed) {
        PlacedGlyph& last = m_glyphs.back();
        const bool is_after_hyphen = is_soft_hyphen(last) && m_glyphs.size() > 1;
        // Kerning goes into the width of the glyph just before, even if that is the soft hyphen.
        // Glyphs of two weights get 0, as their typefaces differ.
        last.width += font.kerning(*m_glyphs[m_glyphs.size() - (is_after_hyphen ? 2 : 1)].glyph, *placed.glyph);
    }

    const Hyphen* hyphen_at(std::size_t index) const {
        const auto found = std::ranges::find(m_hyphens, index, &Hyphen::index);
        return found != m_hyphens.end() ? &*found : nullptr;
    }

    // In shares of the font size, like the widths: 200 pixels at size 20 make about 10. A width of
    // 0 means no limit.
    float room() const {
        return m_format.max_width > 0 ? (m_format.max_width + TOLERANCE) / m_size : std::numeric_limits<float>::max();
    }

    void break_lines() {
        m_lines.clear();
        m_has_split_word = false;
        for (std::size_t from = 0; from < m_glyphs.size(); from = m_lines.back().to) {
            m_lines.push_back({from, end_of_line(from)});
        }
    }

    // Returns the index after the line's last glyph, which is past `from` in every case, so the
    // breaking ends. With glyphs 1 wide and room for 3, "aa bb" overflows at the first b and
    // breaks after the blank. A word that fills the line from its start is split where it
    // overflows, but one glyph stays even if it is too wide. Blanks may stick out.
    std::size_t end_of_line(std::size_t from) {
        std::size_t word_start = from;
        float width = 0;
        for (std::size_t i = from;; ++i) {
            const PlacedGlyph& placed = m_glyphs[i];
            if (placed.glyph->code == '\n') return i + 1;
            width += placed.width;
            if (width > room() && !is_blank(placed)) {
                if (word_start > from) return word_start;
                m_has_split_word = true;
                if (i > from) return i;
            }
            // A hyphen that begins a word is no place to break, so "-5" stays whole.
            const bool is_hyphen = placed.glyph->code == '-' && i > word_start;
            const bool is_word_break = placed.glyph->code == Font::WORD_BREAK;
            if (is_blank(placed) || is_hyphen || is_word_break || breaks_at_soft_hyphen(i, word_start, width)) {
                word_start = i + 1;
            }
        }
    }

    /// Whether the line may end at glyph `i`, a soft hyphen inside a word, with the hyphen that it then shows.
    bool breaks_at_soft_hyphen(std::size_t i, std::size_t word_start, float width) const {
        if (!is_soft_hyphen(m_glyphs[i]) || i <= word_start) return false;
        const Hyphen* hyphen = hyphen_at(i);
        // The soft hyphen's own width holds only the kerning of its neighbours, which no longer
        // meet if the line ends here, so the shown hyphen's width replaces it.
        return hyphen && width - m_glyphs[i].width + hyphen->width <= room();
    }

    // The room above the first line and below the last may stick out.
    std::size_t line_limit() const {
        std::size_t limit = m_format.max_lines > 0 ? m_format.max_lines : m_lines.size();
        if (m_format.max_height > 0) {
            // The first line needs only the font size, further ones a full line height: 50 high at
            // size 20 and spacing 1.5 leaves 30, so two lines fit. The clamp keeps at least one
            // line and the cast in range.
            const float further = (m_format.max_height + TOLERANCE - m_size) / (m_size * m_format.line_spacing);
            limit = std::min(limit, 1 + static_cast<std::size_t>(std::clamp(further, 0.0f, 1e6f)));
        }
        return limit;
    }

    bool fits() const {
        // The line limit is at least 1, so a single line that is too tall must be caught here.
        const bool is_too_tall = m_format.max_height > 0 && m_size > m_format.max_height;
        return !m_has_split_word && !is_too_tall && m_lines.size() <= line_limit();
    }

    void cut_short() {
        m_lines.resize(line_limit());
        Line& last = m_lines.back();
        const Glyph& ellipsis = glyph_of(m_format.weight, "…");
        while (last.to > last.from && (is_blank(m_glyphs[last.to - 1]) || width_of(last) + ellipsis.advance > room())) {
            --last.to;
        }
        // The closing newline is saved before the resize drops it, and keeps its index at the
        // text's length. The ellipsis takes over the first dropped glyph's slot, with its index,
        // colour and link.
        const PlacedGlyph end = m_glyphs.back();
        m_glyphs.resize(last.to + 1);
        m_glyphs.back().glyph = &ellipsis;
        m_glyphs.back().width = ellipsis.advance;
        m_glyphs.push_back(end);
        last.to = m_glyphs.size();
    }

    float width_of(Line line) const {
        while (line.to > line.from && is_blank(m_glyphs[line.to - 1])) --line.to;
        float width = 0;
        for (std::size_t i = line.from; i < line.to; ++i) width += m_glyphs[i].width;
        return width;
    }

    /// A line that breaks at a soft hyphen ends in a hyphen; one that was split just after it, for want of room for
    /// the hyphen, does not.
    void show_hyphens() {
        for (const Line& line : m_lines) {
            const Hyphen* hyphen = line.to > line.from ? hyphen_at(line.to - 1) : nullptr;
            // After a cut, the closing newline may stand where a soft hyphen was noted, so the
            // glyph itself is checked too.
            if (!hyphen || !is_soft_hyphen(m_glyphs[line.to - 1])) continue;
            PlacedGlyph& placed = m_glyphs[line.to - 1];
            if (width_of(line) - placed.width + hyphen->width > room()) continue;
            placed.glyph = hyphen->glyph;
            placed.width = hyphen->width;
        }
    }

    void place() {
        // Hyphens change widths, so they must be in place before the widest line is measured.
        show_hyphens();
        const float line_height = m_size * m_format.line_spacing;
        float widest = 0;
        for (const Line& line : m_lines) widest = std::max(widest, width_of(line));

        const float slack_before = static_cast<float>(m_format.align) / 2;
        // Centres capitals in the line: at size 20 and line height 30 the baseline is at 22.2, and
        // capitals reach up 14.4 to 7.8.
        float baseline = (line_height + Font::CAP_HEIGHT * m_size) / 2;
        for (const Line& line : m_lines) {
            // Measured before the loop below scales this line's widths to pixels; afterwards the
            // factor would count twice.
            float pen = (widest - width_of(line)) * slack_before * m_size;
            for (std::size_t i = line.from; i < line.to; ++i) {
                m_glyphs[i].position = {pen, baseline};
                m_glyphs[i].width *= m_size;
                pen += m_glyphs[i].width;
            }
            baseline += line_height;
        }
        m_layout.m_font_size = m_size;
        m_layout.m_line_height = line_height;
        m_layout.m_line_count = static_cast<int>(m_lines.size());
        m_layout.m_size = {widest * m_size, line_height * static_cast<float>(m_lines.size())};
    }

    TextLayout& m_layout;
    std::vector<PlacedGlyph>& m_glyphs;
    const TextFormat& m_format;
    std::vector<Line> m_lines;
    std::vector<Hyphen> m_hyphens;
    float m_size;
    bool m_has_split_word = false;
};

std::shared_ptr<const TextLayout> TextLayout::make(std::string_view text, const TextFormat& format) {
    ++s_made_count;
    auto layout = std::make_shared<TextLayout>();
    Typesetter(*layout, format).set(text);
    return layout;
}

std::string TextLayout::strip_markup(std::string_view text) {
    Markup markup;
    std::string plain;
    while (!text.empty()) {
        if (markup.take_tag(text)) continue;
        plain += text.front();
        text.remove_prefix(1);
    }
    return plain;
}

float TextLayout::top_of(const PlacedGlyph& glyph) const {
    return glyph.position.y - (m_line_height + Font::CAP_HEIGHT * m_font_size) / 2;
}

std::string TextLayout::link_at(Vec2 point) const {
    for (const PlacedGlyph& placed : m_glyphs) {
        const Rect cell{placed.position.x, top_of(placed), placed.width, m_line_height};
        if (placed.link >= 0 && cell.contains(point)) return m_links[placed.link];
    }
    return {};
}

Vec2 TextLayout::caret_at(std::size_t index) const {
    // Glyphs stand in order of index, as the search needs. An index inside a tag or in text that
    // was cut goes to the next glyph kept.
    const auto found = std::ranges::lower_bound(m_glyphs, index, {}, &PlacedGlyph::index);
    const PlacedGlyph& placed = found != m_glyphs.end() ? *found : m_glyphs.back();
    return {placed.position.x, top_of(placed)};
}

std::size_t TextLayout::index_at(Vec2 point) const {
    const auto distance = [&](const PlacedGlyph& placed) {
        // Pairs compare height first, so the nearest line wins before the nearest glyph in it.
        // Distance runs to a glyph's left edge, so a point in the right half of a letter gives the
        // index after it, if another glyph follows on that line.
        return std::pair(std::abs(top_of(placed) + m_line_height / 2 - point.y), std::abs(placed.position.x - point.x));
    };
    return std::ranges::min_element(m_glyphs, {}, distance)->index;
}

}  // namespace Engine
