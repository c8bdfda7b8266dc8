/*
 * Turns drawing calls into textured quads in a draw list, or, over a Recording, into steps that
 * are replayed later. A call drops what is hidden, then either records itself or lays out a frame
 * in pixels, takes a raster from the shared cache and passes its quads through add_quad(), which
 * cuts them to the clip, to put_quad(), which batches them. Placement, clip, tint and flags come
 * from m_state, which a Scope restores. Texts also keep their finished quads and replay them while
 * nothing these depend on has changed.
 */
#include "engine/render/canvas.h"

#include <array>
#include <cstring>

#include <glm/common.hpp>

#include "engine/render/picture.h"
#include "engine/render/text/text_layout.h"

namespace Engine {
namespace {

// A picture that would exceed this or the area limit is rasterised smaller and stretched by its
// quad.
constexpr float MAX_RASTER_SIDE = 8000;
constexpr float MAX_RASTER_AREA = 16e6f;
constexpr float MAX_GLYPH_SIZE = 512;
constexpr float MAX_CORNER = 1000;
/// Pen positions and font sizes are told apart to this fraction of a pixel.
constexpr float SUBPIXELS = 4;
// Counted down by ScaleWatch once per frame in which the scale holds still, so that the sharp
// raster is made when a zoom has ended and not during it.
constexpr int FRAMES_TO_SETTLE = 3;

// The number of LookAhead objects alive. As a count and not a flag, it lets them nest.
int s_looking_ahead = 0;

float whole(float value) {
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2. Rounding is therefore the
    // same after a shift by whole pixels, which std::round would not keep across zero.
    return std::floor(value + 0.5f);
}

Vec2 whole(Vec2 value) {
    return {whole(value.x), whole(value.y)};
}

/// The next of a few standard sizes, half an octave apart.
float standard_size(float size) {
    // A size of 100 gives 2 * log2(100) = 13.3, rounded up to 14, and so 2^7 = 128. Rounding up
    // means that a raster is shrunk rather than blown up, and a smooth zoom passes through few
    // sizes.
    return std::exp2(std::ceil(2 * std::log2(std::max(size, 8.0f))) / 2);
}

Rect intersection(const Rect& a, const Rect& b) {
    const Vec2 least = glm::max(a.Min(), b.Min());
    // Where the two do not meet, the inner max gives a rectangle of zero size rather than a
    // negative one.
    return Rect::between(least, glm::max(least, glm::min(a.Max(), b.Max())));
}

Rect texels_of(const Raster& raster) {
    const Vec2 corner(raster.area.x, raster.area.y);
    return {corner.x, corner.y, static_cast<float>(raster.area.width), static_cast<float>(raster.area.height)};
}

Pixel mixed(Pixel from, Pixel to, float share) {
    if (from == to) return from;
    // Callers may ask beyond the ends: glyph parts below the baseline and the soft edge around a
    // box lie outside the gradient and take its end colour.
    share = std::clamp(share, 0.0f, 1.0f);
    Pixel result = 0;
    // Each of the four bytes is blended by itself, and the added half rounds to the nearest level.
    for (int shift = 0; shift < 32; shift += 8) {
        const float level =
            std::lerp(static_cast<float>(from >> shift & 255), static_cast<float>(to >> shift & 255), share);
        result |= static_cast<Pixel>(level + 0.5f) << shift;
    }
    return result;
}

/// The least white box that has the shape: its corners, `reach` pixels inside the edge and `spread` outside, and
/// three pixels between them.
NewRaster rasterise_box(float radius, float rim, float blur, float reach, float spread) {
    const float center = reach + spread + 1.5f;
    // With reach 4 and spread 1 the centre is 6.5 and the side 13: two corners of 5 pixels and 3
    // between them.
    const int side = static_cast<int>(2 * center);
    Bitmap bitmap(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // How far the pixel's middle lies beyond the centre of the nearest corner's circle;
            // negative values are on the inner side.
            const Vec2 out = glm::abs(Vec2(x, y) + 0.5f - center) - (reach + 1.5f - radius);
            const float outside = std::hypot(std::max(out.x, 0.0f), std::max(out.y, 0.0f));
            // The signed distance to the edge, positive inside. The first part measures from the
            // corner's arc, and the last one adds the way inwards where both distances are
            // negative.
            const float depth = radius - outside - std::min(std::max(out.x, out.y), 0.0f);
            // A blur fades over its width to either side of the edge. Otherwise the edge is a ramp
            // one pixel wide: depth 0.5 is full cover, 0 is half and -0.5 is none.
            float cover = blur > 0 ? glm::smoothstep(-blur, blur, depth) : std::clamp(depth + 0.5f, 0.0f, 1.0f);
            // Takes away what lies deeper than the rim, with the same one-pixel ramp, and leaves a
            // ring.
            if (rim > 0) cover *= std::clamp(rim - depth + 0.5f, 0.0f, 1.0f);
            // White with its colour already multiplied by the cover, so the four bytes are equal:
            // a cover of 0.5 gives 0x80808080. The quad's ink supplies the colour.
            bitmap.row(y)[x] = static_cast<Pixel>(cover * 255 + 0.5f) * 0x01010101;
        }
    }
    return {std::move(bitmap)};
}

/// Cuts an upright quad down to `clip`. False when nothing is left.
bool trim(Quad& quad, const Rect& clip) {
    // Either side may be negative in a mirrored quad, which is why the two clip edges are sorted
    // with min and max before use. The results are fractions of the quad from 0 to 1.
    const Vec2 size(quad.across.x, quad.down.y);
    const Vec2 a = (clip.Min() - quad.origin) / size;
    const Vec2 b = (clip.Max() - quad.origin) / size;
    const Vec2 from = glm::max(glm::min(a, b), Vec2(0));
    const Vec2 kept = glm::min(glm::max(a, b), Vec2(1)) - from;
    // Written as a negation so that a NaN also counts as nothing left.
    if (!(kept.x > 0 && kept.y > 0)) return false;

    const Rect& texels = quad.texels;
    // The new quad is built in full from the old one before the assignment, so the reference into
    // its texels stays good. Cutting the left quarter off a quad 100 wide moves the origin by 25,
    // starts the texels a quarter in and keeps 0.75 of both; the inks are blended likewise from
    // top to bottom.
    quad = {quad.origin + size * from,
            quad.across * kept.x,
            quad.down * kept.y,
            {texels.x + texels.width * from.x, texels.y + texels.height * from.y, texels.width * kept.x,
             texels.height * kept.y},
            mixed(quad.top, quad.bottom, from.y),
            mixed(quad.top, quad.bottom, from.y + kept.y)};
    return true;
}

/// One of the three strips of a sliced picture along an axis.
struct Strip {
    float at, length, texel, texel_length;
};

std::array<Strip, 3> strips_of(float at, float length, float before, float after, float texel, float texel_length,
                               float texels_before, float texels_after) {
    // The stretched strip keeps clear of its neighbours, which filtering would smear along it.
    const float middle = texel_length - texels_before - texels_after;
    // A middle of 16 texels is sampled over 13, starting 1.5 in. One of less than 3 texels shrinks
    // to a line through its centre instead of turning negative.
    const float clearance = std::min(1.5f, middle / 2);
    return {{{at, before, texel, texels_before},
             {at + before, length - before - after, texel + texels_before + clearance, middle - 2 * clearance},
             {at + length - after, after, texel + texel_length - texels_after, texels_after}}};
}

}  // namespace

/// One go over a text's glyphs: its shadow, its outline or its face.
struct Canvas::TextPass {
    Shade shade;
    float outline = 0;
    Vec2 offset{0};
    bool is_face = false;
    /// Which of the text's sets of raster hints it keeps: 0 for the shadow, 1 for the outline, 2 for the face.
    std::size_t hints = 0;
};

Canvas::LookAhead::LookAhead() {
    ++s_looking_ahead;
}

Canvas::LookAhead::~LookAhead() {
    --s_looking_ahead;
}

// The list is emptied and its background reset, so a canvas begins a new picture and does not add
// to an old one.
Canvas::Canvas(DrawList& list, int width, int height) : m_list(&list), m_size(width, height) {
    list.background = Color::BLACK;
    list.quads.clear();
    list.batches.clear();
    m_state.clip = Rect::between({0, 0}, m_size);
}

Canvas::Canvas(Recording& recording) : m_recording(&recording), m_size(recording.size) {
    recording.steps.clear();
    m_state.clip = Rect::between({0, 0}, m_size);
}

void Canvas::clip_to(const Rect& rect) {
    // The clip stays upright: for a turned rectangle it is the box around it. Edges are rounded as
    // draw_box() rounds them, so a box and a clip of the same rectangle agree. The clip can only
    // shrink here, and a Scope brings the old one back.
    const Rect bounds = m_state.placement.bounds_of(rect);
    m_state.clip = intersection(m_state.clip, Rect::between(whole(bounds.Min()), whole(bounds.Max())));
}

void Canvas::clear(Color color) {
    // An opaque colour under an empty list becomes the background and saves a quad over the whole
    // canvas. Anything later or translucent is drawn as a box. Both ways pass over the current
    // placement, clip and tint.
    if (m_list && m_list->quads.empty() && color.a >= 1) {
        m_list->background = color;
        return;
    }
    const Scope scope(*this);
    m_state = {.clip = Rect::between({0, 0}, m_size)};
    draw_box(m_state.clip, color);
}

// The margin is in the units of the rectangle and makes room for what is drawn outside it, such as
// a blur or a shadow.
bool Canvas::is_hidden(const Rect& rect, float margin) const {
    if (m_state.tint.a <= 0 || m_state.clip.width <= 0 || m_state.clip.height <= 0) return true;
    const Vec2 pixels = m_state.placement.Scale() * rect.Size();
    // Refuses sides of a tenth of a pixel or less, enormous sizes and, by the negation, NaN. The
    // callers of frame_of() count on this, as it divides by the scale.
    if (!(pixels.x > 0.1f && pixels.y > 0.1f && pixels.x + pixels.y < 1e7f)) return true;
    return !shows({rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin});
}

// Gives the rectangle's corner in pixels, two axes of unit length and its size in pixels along
// them.
Canvas::Frame Canvas::frame_of(const Rect& rect) const {
    const Placement& placement = m_state.placement;
    const Vec2 scale = placement.Scale();
    Frame frame{placement.apply(rect.Min()), placement.x_axis / scale.x, placement.y_axis / scale.y,
                rect.Size() * scale, false};
    // An upright frame, mirrored or not, gets axes of exactly 1 or -1. It counts as on the grid
    // only while the scale holds still, since snapping to whole pixels would make a zoom jerk.
    if (std::abs(frame.across.y) < 1e-4f && std::abs(frame.down.x) < 1e-4f) {
        frame.across = whole(frame.across);
        frame.down = whole(frame.down);
        frame.is_on_grid = !m_state.is_scaling;
    }
    return frame;
}

Canvas::Ink Canvas::ink_of(const Shade& shade) const {
    const auto pixel = [&](const Color& color) {
        const Pixel covering = to_pixel(m_state.is_grey ? greyed(color * m_state.tint) : color * m_state.tint);
        // Without its top byte, the alpha, the colour is added to what lies behind and covers none
        // of it.
        return m_state.is_additive ? covering & 0x00FFFFFF : covering;
    };
    const Pixel top = pixel(shade.top);
    return {top, shade.bottom == shade.top ? top : pixel(shade.bottom)};
}

const Raster& Canvas::raster_of(const Picture& picture, Vec2 size, bool is_exact) const {
    // While the scale changes, a nearby standard size serves many frames, where exact sizes would
    // need a new raster for each.
    if (!is_exact) size = {standard_size(size.x), standard_size(size.y)};
    // Shrinks to the limits and never enlarges. A wanted 8000 by 4000 has an area of 32 million,
    // twice the limit, so both sides are multiplied by 0.707 to give 5657 by 2828.
    size *=
        std::min({1.0f, MAX_RASTER_SIDE / std::max(size.x, size.y), std::sqrt(MAX_RASTER_AREA / (size.x * size.y))});
    size = glm::max(whole(size), Vec2(1));
    // Greyness is part of the key because it changes the raster itself, while tint is left to the
    // quad.
    const RasterKey key{picture.ID(), m_state.is_grey, static_cast<int>(size.x), static_cast<int>(size.y)};
    // Looking ahead must not wait for a raster: the picture is asked to prepare it, and a blank
    // pixel takes its place so that the caller can carry on.
    if (s_looking_ahead > 0 && !RasterCache::Shared().Has(key)) {
        picture.rasterise_meanwhile(key.width, key.height);
        static const Raster s_stand_in{std::make_shared<Page>(Bitmap(1, 1)), {0, 0, 1, 1}};
        return s_stand_in;
    }
    return RasterCache::Shared().find(key, [&] {
        NewRaster made{picture.rasterise(key.width, key.height)};
        if (m_state.is_grey) made.bitmap.make_grey();
        return made;
    });
}

void Canvas::draw_box(const Rect& rect, const Shade& shade, const BoxShape& shape) {
    if (is_hidden(rect, shape.blur) || (shade.top.a <= 0 && shade.bottom.a <= 0)) return;
    if (m_recording) {
        // The state is stored with the step, and the arguments are captured by value, since the
        // replay may come long after the caller's own are gone.
        m_recording->steps.push_back({m_state, [=](Canvas& canvas) { canvas.draw_box(rect, shade, shape); }});
        return;
    }
    Frame frame = frame_of(rect);
    // The smaller of the two scales keeps corners round and fitting when a box is stretched
    // unevenly.
    const float scale = std::min(frame.size.x / rect.width, frame.size.y / rect.height);
    if (frame.is_on_grid) {
        // Each edge is rounded by itself, so that boxes which touch leave no seam.
        const Vec2 far = whole(frame.origin + (frame.across + frame.down) * frame.size);
        frame.origin = whole(frame.origin);
        // At least one pixel each way, so that a thin line does not vanish when both its edges
        // round to the same place.
        frame.size = glm::max(glm::abs(far - frame.origin), Vec2(1));
    }

    // Half the shorter side, so that opposite corners do not overlap: a box 20 by 9 pixels allows
    // 4.
    const float most = std::min(std::floor(std::min(frame.size.x, frame.size.y) / 2), MAX_CORNER);
    const auto pixels = [&](float length) {
        // A length above zero comes to at least one pixel, so a rim of 0.3 is drawn as 1, unless
        // the box is too small for even that.
        return length > 0 ? std::min(std::max(whole(length * scale), 1.0f), most) : 0;
    };
    const float radius = pixels(shape.radius), rim = pixels(shape.rim), blur = pixels(shape.blur);
    const float reach = std::max({radius, rim, blur});
    // The raster reaches past the edge by the blur and one more pixel for the smoothing.
    const float spread = blur + 1;

    // A source number of its own keeps box keys apart from those of pictures and glyphs in the
    // shared cache.
    static const std::uint32_t s_source = RasterKey::new_source();
    const RasterKey key{s_source, static_cast<std::uint32_t>(blur), static_cast<int>(radius), static_cast<int>(rim)};
    const Raster& raster =
        RasterCache::Shared().find(key, [&] { return rasterise_box(radius, rim, blur, reach, spread); });
    // A plain box with its edges on whole pixels needs no smoothing, so one quad samples a single
    // point in the white middle.
    if (reach == 0 && frame.is_on_grid) {
        const Vec2 middle = texels_of(raster).Center();
        add_quad(frame, Rect::between({0, 0}, frame.size), raster, {middle.x, middle.y, 0, 0}, ink_of(shade));
        return;
    }
    const float corner = reach + spread;
    const Insets corners{corner, corner, corner, corner};
    // The area grows by the spread to match the raster, and corners have the same size in texels
    // and pixels, so they are drawn unscaled. A rim leaves the middle slice out, as it would be
    // empty.
    add_slices(frame, Rect::between(Vec2(-spread), frame.size + spread), raster, corners, corners, ink_of(shade),
               rim > 0);
}

void Canvas::draw_picture(const Picture& picture, const Rect& rect, const Shade& shade) {
    if (is_hidden(rect)) return;
    if (m_recording) {
        // The step shares ownership of the picture, which may otherwise be gone before the
        // recording is replayed.
        m_recording->steps.push_back({m_state, [=, kept = picture.shared_from_this()](Canvas& canvas) {
                                          canvas.draw_picture(*kept, rect, shade);
                                      }});
        return;
    }
    Frame frame = frame_of(rect);
    if (frame.is_on_grid) {
        // Rounded up, the size does not change as the picture moves, and tiles overlap rather than leave a seam.
        frame.origin = whole(frame.origin);
        // The small allowance absorbs float error: 64.004 stays 64 and does not become 65.
        frame.size = glm::ceil(frame.size - 0.01f);
    }
    const Raster& raster = raster_of(picture, frame.size, !m_state.is_scaling);
    add_quad(frame, Rect::between({0, 0}, frame.size), raster, texels_of(raster), ink_of(shade));
}

void Canvas::draw_sliced(const Picture& picture, const Insets& border, const Rect& rect, const Shade& shade) {
    if (is_hidden(rect)) return;
    if (m_recording) {
        m_recording->steps.push_back({m_state, [=, kept = picture.shared_from_this()](Canvas& canvas) {
                                          canvas.draw_sliced(*kept, border, rect, shade);
                                      }});
        return;
    }
    Frame frame = frame_of(rect);
    const Vec2 scale = m_state.placement.Scale();
    if (frame.is_on_grid) {
        // Both edges are rounded, as for a box. A side may come to 0 here, and add_slices() then
        // draws nothing.
        const Vec2 far = whole(frame.origin + (frame.across + frame.down) * frame.size);
        frame.origin = whole(frame.origin);
        frame.size = glm::abs(far - frame.origin);
    }
    // The raster is made for the picture's own size at this scale, not for the rectangle's, so
    // that the borders keep their proportions and only the middle stretches.
    const Raster& raster = raster_of(picture, picture.Size() * scale, !m_state.is_scaling);
    const auto border_at = [&](Vec2 factor) {
        // Borders fall on whole texels or pixels: 5 at a factor of 1.5 gives 7. The added 0.01
        // keeps a 7.999 that stands for 8 from dropping to 7.
        const Vec2 before = glm::floor(Vec2(border.left, border.top) * factor + 0.01f);
        const Vec2 after = glm::floor(Vec2(border.right, border.bottom) * factor + 0.01f);
        return Insets{before.x, before.y, after.x, after.y};
    };
    // Measured from the raster that came back, as its size may be a standard one or cut by the
    // limits.
    const Vec2 texel_scale = texels_of(raster).Size() / picture.Size();
    const Vec2 borders = glm::max(Vec2(border.left + border.right, border.top + border.bottom), Vec2(1e-3f));
    // On the grid a border texel covers one pixel. If the rectangle is too small, the borders
    // shrink to fit: 10 and 10 in 15 pixels give a factor of 0.75, and so 7 each with 1 between.
    // The least value of 1e-3 above avoids dividing by zero without borders.
    const Vec2 pixel_scale = glm::min(frame.is_on_grid ? texel_scale : scale, frame.size / borders);
    add_slices(frame, Rect::between({0, 0}, frame.size), raster, border_at(texel_scale), border_at(pixel_scale),
               ink_of(shade), false);
}

void Canvas::add_slices(const Frame& frame, const Rect& area, const Raster& raster, const Insets& texels,
                        const Insets& pixels, Ink ink, bool is_hollow) {
    const Rect source = texels_of(raster);
    const auto columns =
        strips_of(area.x, area.width, pixels.left, pixels.right, source.x, source.width, texels.left, texels.right);
    const auto rows =
        strips_of(area.y, area.height, pixels.top, pixels.bottom, source.y, source.height, texels.top, texels.bottom);
    for (const Strip& row : rows) {
        if (row.length <= 0) continue;
        // Each row gets its own part of the gradient, so that it runs once over the whole frame: a
        // row from 25 to 75 in a height of 100 goes from a quarter to three quarters.
        const Ink row_ink{mixed(ink.top, ink.bottom, row.at / frame.size.y),
                          mixed(ink.top, ink.bottom, (row.at + row.length) / frame.size.y)};
        for (const Strip& column : columns) {
            // The addresses tell the middle slice apart, which a hollow shape leaves out.
            if (column.length <= 0 || (is_hollow && &row == &rows[1] && &column == &columns[1])) continue;
            add_quad(frame, {column.at, row.at, column.length, row.length}, raster,
                     {column.texel, row.texel, column.texel_length, row.texel_length}, row_ink);
        }
    }
}

void Canvas::draw_text(const TextLayout& text, Vec2 top_left, const TextLook& look) {
    const Rect block = Rect::between(top_left, top_left + text.Size());
    // One font size of margin makes room for overhanging glyphs, the outline and the shadow.
    if (is_hidden(block, text.FontSize())) return;
    if (m_recording) {
        m_recording->steps.push_back({m_state, [=, kept = text.shared_from_this()](Canvas& canvas) {
                                          canvas.draw_text(*kept, top_left, look);
                                      }});
        return;
    }
    const Frame frame = frame_of(block);
    // Shadow and outline follow the alpha of the face, so the text fades as one.
    const Color effect = look.effect_color.with_alpha(look.effect_color.a * look.shade.top.a);
    const float count = std::clamp(look.share, 0.0f, 1.0f) * static_cast<float>(text.Glyphs().size());
    // The share is cut to whole glyphs from the start: half of 9 shows 4.
    const auto glyphs = std::span(text.Glyphs()).first(static_cast<std::size_t>(count));
    // A whole pass over the glyphs comes before the next, so no glyph's outline covers its
    // neighbour's face.
    if (look.shadow != Vec2(0)) add_glyphs(text, glyphs, frame, {effect, look.outline, look.shadow, false, 0});
    if (look.outline > 0) add_glyphs(text, glyphs, frame, {effect, look.outline, Vec2(0), false, 1});
    add_glyphs(text, glyphs, frame, {.shade = look.shade, .is_face = true, .hints = 2});

    // At a font size of 28 the line is 2 thick and starts 4 below the baseline.
    const float thickness = text.FontSize() / 14;
    for (const PlacedGlyph& placed : glyphs) {
        if (!placed.is_underlined) continue;
        const Vec2 corner = top_left + placed.position + Vec2(0, 2 * thickness);
        draw_box({corner.x, corner.y, placed.width, thickness}, placed.color.value_or(look.shade.bottom));
    }
}

void Canvas::add_glyphs(const TextLayout& text, std::span<const PlacedGlyph> glyphs, const Frame& block,
                        const TextPass& pass) {
    const Vec2 scale = m_state.placement.Scale();
    const Vec2 size = scale * text.FontSize();
    // Exact glyphs are drawn one texel to a pixel, which takes an upright frame, equal scales both
    // ways and a size within the limit. Others are stretched from the nearest raster size.
    const bool is_exact = block.is_on_grid && std::abs(size.x - size.y) < 0.05f && size.y <= MAX_GLYPH_SIZE;
    const float wanted = m_state.is_scaling ? standard_size(std::max(size.x, size.y)) : std::max(size.x, size.y);
    // Rounded to quarter pixels so that tiny differences share a raster: 17.3 becomes 17.25.
    const float raster_size = std::clamp(whole(wanted * SUBPIXELS) / SUBPIXELS, 1.0f, MAX_GLYPH_SIZE);
    const float outline = whole(pass.outline / text.FontSize() * raster_size * SUBPIXELS) / SUBPIXELS;
    const Vec2 stretch = is_exact ? Vec2(1) : size / raster_size;

    // The first baseline goes onto the grid, so that a text keeps its looks as it moves.
    Frame frame = block;
    // Needs a text with at least one glyph. Pens are measured from this baseline further down, so
    // the shift of the origin cancels out.
    const float first_baseline = text.Glyphs().front().position.y;
    frame.origin += frame.down * first_baseline * scale.y;
    if (is_exact) frame.origin = whole(frame.origin);
    const Vec2 offset = is_exact ? whole(pass.offset * scale) : pass.offset * scale;

    // A text drawn again the same way, as most are from frame to frame, gives the quads that it gave last time.
    KeptGlyphQuads& kept = text.KeptQuads(pass.hints);
    const CanvasState& state = m_state;
    // Whatever affects the quads must be listed here, or a change in it would go unnoticed and old
    // quads be drawn. The count is enough for the glyphs, as they are always the first ones of
    // this text.
    const std::array drawn_from{block.origin.x,
                                block.origin.y,
                                block.across.x,
                                block.across.y,
                                block.down.x,
                                block.down.y,
                                block.size.x,
                                block.size.y,
                                block.is_on_grid ? 1.0f : 0.0f,
                                state.placement.x_axis.x,
                                state.placement.x_axis.y,
                                state.placement.y_axis.x,
                                state.placement.y_axis.y,
                                state.placement.origin.x,
                                state.placement.origin.y,
                                state.clip.x,
                                state.clip.y,
                                state.clip.width,
                                state.clip.height,
                                state.tint.r,
                                state.tint.g,
                                state.tint.b,
                                state.tint.a,
                                state.is_grey ? 1.0f : 0.0f,
                                state.is_additive ? 1.0f : 0.0f,
                                state.is_scaling ? 1.0f : 0.0f,
                                m_size.x,
                                m_size.y,
                                pass.shade.top.r,
                                pass.shade.top.g,
                                pass.shade.top.b,
                                pass.shade.top.a,
                                pass.shade.bottom.r,
                                pass.shade.bottom.g,
                                pass.shade.bottom.b,
                                pass.shade.bottom.a,
                                pass.outline,
                                pass.offset.x,
                                pass.offset.y,
                                pass.is_face ? 1.0f : 0.0f,
                                static_cast<float>(glyphs.size())};
    if (s_looking_ahead > 0) {
        kept.generation = 0;
    } else if (add_kept_glyphs(kept, drawn_from)) {
        return;
    }
    RasterCache& cache = RasterCache::Shared();
    // Read before the first lookup and compared after the last, as a lookup may itself move or
    // drop rasters.
    const std::uint64_t generation = cache.Generation();
    // Made unusable before it is refilled, so a pass that breaks off halfway leaves nothing that
    // could be replayed.
    kept.generation = 0;
    kept.rasters.clear();
    kept.made.clear();
    // While this is set, add_quad() notes each quad that it puts out.
    m_keeping = s_looking_ahead > 0 ? nullptr : &kept;
    // A glyph that fails to rasterise leaves nothing kept, and the next drawing keeps nothing in its place.
    struct StopKeeping {
        Canvas& canvas;
        ~StopKeeping() { canvas.m_keeping = nullptr; }
    } const stop_keeping{*this};

    const Ink plain_ink = ink_of(pass.shade);
    auto& hints = text.RasterHints(pass.hints);
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        const PlacedGlyph& placed = glyphs[index];
        const Glyph& glyph = *placed.glyph;
        Vec2 pen = (placed.position - Vec2(0, first_baseline)) * scale + offset;
        // Across, a pen may stand on quarters of a pixel, which keeps the spacing even; down, it
        // takes whole ones, which keeps the baseline sharp. An x of 10.3 becomes 10.25.
        if (is_exact) pen = {whole(pen.x * SUBPIXELS) / SUBPIXELS, whole(pen.y)};
        // A glyph's own colour counts for the face alone, and takes on the alpha of the text.
        const bool is_marked = pass.is_face && placed.color;
        const Ink ink = is_marked ? ink_of(placed.color->with_alpha(placed.color->a * pass.shade.top.a)) : plain_ink;

        if (glyph.typeface) {
            // The fraction of the pen is drawn into the raster, and the quad starts at the whole
            // pixel before it. At 10.25 the shift is 0.25, the key holds 1 and the corner is
            // reckoned from 10, so texels and pixels line up.
            const float shift = is_exact ? pen.x - std::floor(pen.x) : 0;
            const RasterKey key{glyph.id, static_cast<std::uint32_t>(shift * SUBPIXELS),
                                static_cast<int>(raster_size * SUBPIXELS), static_cast<int>(outline * SUBPIXELS)};
            const Raster& raster =
                cache.find(key, [&] { return glyph.rasterise(raster_size, shift, outline); }, hints[index]);
            // Must come before add_quad(), which ties its quad to the last raster in this list.
            if (m_keeping) m_keeping->rasters.push_back(const_cast<Raster*>(&raster));
            const Rect texels = texels_of(raster);
            const Vec2 corner = pen - Vec2(shift, 0) + raster.offset * stretch;
            const Rect area{corner.x, corner.y, texels.width * stretch.x, texels.height * stretch.y};
            const auto ink_at = [&](float y) {
                // The gradient runs from the height of the capitals, share 0, to the baseline,
                // share 1. Parts above or below take the end colours.
                return mixed(ink.top, ink.bottom, 1 + (y - pen.y) / size.y / Font::CAP_HEIGHT);
            };
            add_quad(frame, area, raster, texels, {ink_at(area.y), ink_at(area.y + area.height)});
        } else if (glyph.pictogram && pass.is_face) {
            Vec2 extent = size * Font::PICTOGRAM_SIDE;
            // Centred across the glyph's advance and, in height, between the baseline and the top
            // of the capitals.
            Vec2 corner = pen + (size * Vec2(glyph.advance, -Font::CAP_HEIGHT) - extent) / 2.0f;
            if (is_exact) {
                extent = whole(extent);
                corner = whole(corner);
            }
            const Raster& raster = raster_of(*glyph.pictogram, extent, !m_state.is_scaling);
            if (m_keeping) m_keeping->rasters.push_back(const_cast<Raster*>(&raster));
            // White ink keeps the pictogram's own colours, and only the alpha of the text applies.
            // It has no shadow or outline, since it is drawn in the face pass alone.
            add_quad(frame, Rect::between(corner, corner + extent), raster, texels_of(raster),
                     ink_of(Color::WHITE.with_alpha(pass.shade.top.a)));
        }
    }
    // Kept only where no raster found on the way has been dropped or moved since.
    if (m_keeping && cache.Generation() == generation) {
        kept.generation = generation;
        kept.drawn_from.assign(drawn_from.begin(), drawn_from.end());
    }
}

bool Canvas::add_kept_glyphs(const KeptGlyphQuads& kept, std::span<const float> drawn_from) {
    RasterCache& cache = RasterCache::Shared();
    // The bytes are compared, not the values: a 0 against a -0 counts as different, which costs a
    // rebuild and nothing more.
    if (kept.generation == 0 || kept.generation != cache.Generation() || kept.drawn_from.size() != drawn_from.size() ||
        std::memcmp(kept.drawn_from.data(), drawn_from.data(), drawn_from.size_bytes()) != 0)
        return false;
    // The rasters are in use in this frame as they would have been when found.
    for (Raster* raster : kept.rasters) raster->last_frame = cache.Frame();
    // These quads were cut to the same clip when they were made, so they skip add_quad().
    for (const KeptGlyphQuads::Made& made : kept.made) put_quad(made.quad, kept.rasters[made.raster]->page, made.clip);
    return true;
}

void Canvas::draw_recording(const std::shared_ptr<const Recording>& recording, const Rect& rect, Color tint) {
    if (is_hidden(rect)) return;
    if (m_recording) {
        m_recording->steps.push_back({m_state, [=](Canvas& canvas) { canvas.draw_recording(recording, rect, tint); }});
        return;
    }
    const Scope scope(*this);
    // Maps the recording's pixels onto the rectangle: shown at half its size, a point at 100 lands
    // 50 from the left.
    m_state.placement = m_state.placement * Placement::fitting(Rect::between({0, 0}, recording->size), rect);
    for (const Recording::Step& step : recording->steps) {
        const Scope step_scope(*this);
        // The step's clip is in the recording's pixels, so it is applied before the step's own
        // placement is multiplied in.
        clip_to(step.state.clip);
        m_state.placement = m_state.placement * step.state.placement;
        // Tints multiply and flags add up, so a grey or additive surrounding also holds for the
        // steps inside.
        m_state.tint = m_state.tint * tint * step.state.tint;
        m_state.is_grey |= step.state.is_grey;
        m_state.is_additive |= step.state.is_additive;
        m_state.is_scaling |= step.state.is_scaling;
        step.draw(*this);
    }
}

// Upright quads are cut here; only a turned one that crosses the clip's edge needs a draw call with that clip.
void Canvas::add_quad(const Frame& frame, const Rect& area, const Raster& raster, const Rect& texels, Ink ink) {
    Quad quad{frame.origin + frame.across * area.x + frame.down * area.y,
              frame.across * area.width,
              frame.down * area.height,
              texels,
              ink.top,
              ink.bottom};
    const Rect bounds = Placement{quad.across, quad.down, quad.origin}.bounds_of({0, 0, 1, 1});
    const Rect& clip = m_state.clip;
    // The whole canvas unless a turned quad needs less, so that upright quads under different
    // clips can share a batch.
    PixelRect batch_clip{0, 0, static_cast<int>(m_size.x), static_cast<int>(m_size.y)};
    const bool is_inside =
        bounds.x >= clip.x && bounds.y >= clip.y && bounds.Max().x <= clip.Max().x && bounds.Max().y <= clip.Max().y;
    if (!is_inside) {
        if (!bounds.overlaps(clip)) return;
        // A turned quad cannot be trimmed along its own sides, so the draw call's clip does the
        // cutting, at the price of a batch of its own.
        if (quad.across.y != 0 || quad.down.x != 0) {
            const Rect cut = intersection(clip, Rect::between({0, 0}, m_size));
            batch_clip = {static_cast<int>(cut.x), static_cast<int>(cut.y), static_cast<int>(cut.width),
                          static_cast<int>(cut.height)};
        } else if (!trim(quad, clip)) {
            return;
        }
    }

    if (m_keeping) {
        // Noted after the cut, with the index of the raster that add_glyphs() has just added.
        m_keeping->made.push_back({quad, batch_clip, static_cast<std::uint32_t>(m_keeping->rasters.size() - 1)});
    }
    put_quad(quad, raster.page, batch_clip);
}

void Canvas::put_quad(const Quad& quad, const std::shared_ptr<Page>& page, const PixelRect& clip) {
    auto& batches = m_list->batches;
    // Only the last batch may be extended: joining an earlier one would change the order in which
    // quads cover each other.
    if (batches.empty() || batches.back().page != page || batches.back().clip != clip) {
        // The new batch starts at the quad that is pushed below.
        batches.push_back({page, clip, m_list->quads.size()});
    }
    ++batches.back().count;
    m_list->quads.push_back(quad);
}

bool ScaleWatch::is_changing(Vec2 size) {
    // Looking ahead answers from the last real drawing and changes nothing, so it does not disturb
    // the count.
    if (s_looking_ahead > 0) return m_frames_to_settle > 0;
    const std::int64_t frame = RasterCache::Shared().Frame();
    const Vec2 change = glm::abs(size - m_size);
    // Not drawn in the frame before, so a new size is no zoom in progress and the sharp raster is
    // used at once.
    if (frame > m_seen_frame + 1) {
        m_frames_to_settle = 0;
    } else if (change.x > size.x * 1e-4f || change.y > size.y * 1e-4f) {
        // A change in frame 10 sets the count to 3. Frames 11 and 12 without a change still answer
        // true, and frame 13 brings it to 0 and answers false.
        m_frames_to_settle = FRAMES_TO_SETTLE;
    } else if (frame != m_seen_frame && m_frames_to_settle > 0) {
        // Taken down once a frame, however often the drawable is drawn in it, as with several
        // cameras.
        --m_frames_to_settle;
    }
    m_size = size;
    m_seen_frame = frame;
    return m_frames_to_settle > 0;
}

}  // namespace Engine
