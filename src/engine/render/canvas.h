#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/render/placement.h"
#include "engine/render/raster/draw_list.h"

namespace Engine {

class Canvas;
class Picture;
class TextLayout;
struct KeptGlyphQuads;
struct PlacedGlyph;

/// A colour, or a blend of two from top to bottom.
struct Shade {
    Shade(Color color = Color::WHITE) : top(color), bottom(color) {}
    Shade(Color top, Color bottom) : top(top), bottom(bottom) {}

    Color top, bottom;
};

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const Insets&) const = default;
};

struct BoxShape {
    /// At most half the shorter side takes effect.
    float radius = 0;
    /// Above 0, only a rim this thick is drawn.
    float rim = 0;
    /// How far the edge fades, inwards and outwards.
    float blur = 0;
};

struct TextLook {
    Shade shade;
    Color effect_color = Color::BLACK;
    float outline = 0;
    Vec2 shadow{0};
    /// The share of the glyphs that is drawn, from the first on.
    float share = 1;
};

/// What holds for everything drawn next.
struct CanvasState {
    /// From the coordinates of the drawing calls, whose y runs down, to pixels.
    Placement placement;
    /// In pixels.
    Rect clip;
    Color tint;
    bool is_grey = false;
    /// Adds light instead of covering.
    bool is_additive = false;
    /// While something grows or shrinks it is drawn from a raster of a nearby size, off the pixel grid.
    bool is_scaling = false;
};

/// Drawing calls kept to be drawn later, at any size.
struct Recording {
    struct Step {
        CanvasState state;
        std::function<void(Canvas&)> draw;
    };

    Vec2 size{0};
    std::vector<Step> steps;
};

/// Turns drawing calls into batched quads, rasterising each thing at the size that it covers on the screen.
class Canvas {
public:
    /// Puts the state back as it was when the scope ends.
    class Scope {
    public:
        explicit Scope(Canvas& canvas) : m_canvas(canvas), m_saved(canvas.m_state) {}
        Scope(const Scope&) = delete;
        ~Scope() { m_canvas.m_state = m_saved; }

    private:
        Canvas& m_canvas;
        CanvasState m_saved;
    };

    /// While one lives, canvases draw only to look ahead at the next frame, and what they draw is thrown away: they
    /// start rasterising the pictures that it will need on threads of their own, and nothing that watches the frames
    /// takes what they draw for one.
    class LookAhead {
    public:
        LookAhead();
        LookAhead(const LookAhead&) = delete;
        ~LookAhead();
    };

    /// Both empty what they are given.
    Canvas(DrawList& list, int width, int height);
    explicit Canvas(Recording& recording);

    Vec2 Size() const { return m_size; }
    CanvasState& State() { return m_state; }

    void clip_to(const Rect& rect);
    bool shows(const Rect& rect) const { return m_state.placement.bounds_of(rect).overlaps(m_state.clip); }

    /// Paints over everything drawn so far.
    void clear(Color color);
    void draw_box(const Rect& rect, const Shade& shade, const BoxShape& shape = {});
    void draw_picture(const Picture& picture, const Rect& rect, const Shade& shade = {});
    /// The corners, `border` design pixels large, keep their size, and the rest stretches.
    void draw_sliced(const Picture& picture, const Insets& border, const Rect& rect, const Shade& shade = {});
    void draw_text(const TextLayout& text, Vec2 top_left, const TextLook& look);
    void draw_recording(const std::shared_ptr<const Recording>& recording, const Rect& rect, Color tint = {});

private:
    /// A rectangle in pixels, with the directions of its sides.
    struct Frame {
        Vec2 origin, across, down, size;
        bool is_on_grid;
    };
    struct Ink {
        Pixel top, bottom;
    };
    struct TextPass;

    bool is_hidden(const Rect& rect, float margin = 0) const;
    Frame frame_of(const Rect& rect) const;
    Ink ink_of(const Shade& shade) const;
    const Raster& raster_of(const Picture& picture, Vec2 size, bool is_exact) const;

    void add_slices(const Frame& frame, const Rect& area, const Raster& raster, const Insets& texels,
                    const Insets& pixels, Ink ink, bool is_hollow);
    void add_glyphs(const TextLayout& text, std::span<const PlacedGlyph> glyphs, const Frame& frame,
                    const TextPass& pass);
    bool add_kept_glyphs(const KeptGlyphQuads& kept, std::span<const float> drawn_from);
    void add_quad(const Frame& frame, const Rect& area, const Raster& raster, const Rect& texels, Ink ink);
    void put_quad(const Quad& quad, const std::shared_ptr<Page>& page, const PixelRect& clip);

    DrawList* m_list = nullptr;
    /// While a text's glyphs are drawn, what they give is also kept here.
    KeptGlyphQuads* m_keeping = nullptr;
    Recording* m_recording = nullptr;
    Vec2 m_size;
    CanvasState m_state;
};

/// Tells whether a thing's size on the screen is changing from frame to frame.
class ScaleWatch {
public:
    bool is_changing(Vec2 size);

private:
    Vec2 m_size{0};
    std::int64_t m_seen_frame = -2;
    int m_frames_to_settle = 0;
};

}  // namespace Engine
