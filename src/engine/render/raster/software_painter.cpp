#include "engine/render/raster/software_painter.h"

#include <cmath>

namespace Engine {
namespace {

constexpr Pixel WHITE = 0xFFFFFFFF;
constexpr Pixel EVEN_BYTES = 0x00FF00FF;

/// `share` runs from 0 to 256.
Pixel scaled(Pixel pixel, unsigned share) {
    return ((pixel & EVEN_BYTES) * share >> 8 & EVEN_BYTES) | ((pixel >> 8 & EVEN_BYTES) * share & ~EVEN_BYTES);
}

Pixel mixed(Pixel from, Pixel to, unsigned share) {
    const Pixel even = (from & EVEN_BYTES) * (256 - share) + (to & EVEN_BYTES) * share;
    const Pixel odd = (from >> 8 & EVEN_BYTES) * (256 - share) + (to >> 8 & EVEN_BYTES) * share;
    return (even >> 8 & EVEN_BYTES) | (odd & ~EVEN_BYTES);
}

Pixel tinted(Pixel pixel, Pixel tint) {
    if (tint == WHITE || pixel == 0) return pixel;
    if (pixel == WHITE) return tint;
    Pixel result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        result |= ((pixel >> shift & 255) * (tint >> shift & 255) + 127) / 255 << shift;
    }
    return result;
}

// Added light has more colour than alpha, so the sum must saturate.
void blend(Pixel source, Pixel& target) {
    if (source == 0) return;
    if (source >> 24 == 255) {
        target = source;
        return;
    }
    const Pixel behind = scaled(target, 256 - (source >> 24));
    const auto sum = [](Pixel a, Pixel b) {
        const Pixel both = (a & EVEN_BYTES) + (b & EVEN_BYTES);
        return (both | (both >> 8 & 0x00010001) * 255) & EVEN_BYTES;
    };
    target = sum(source, behind) | sum(source >> 8, behind >> 8) << 8;
}

/// The two rows of texels nearest to a height on the page, in 256ths of a texel.
struct TexelRows {
    TexelRows(const Bitmap& page, float v)
        : y(static_cast<int>(v * 256 - 127.5f)), upper(page.row(y >> 8)), width(page.Width()) {}

    /// Filtered between the four nearest texels. Every raster has a margin, so those are always on the page.
    Pixel sample(float u) const {
        const int x = static_cast<int>(u * 256 - 127.5f);
        const Pixel* above = upper + (x >> 8);
        if (((x | y) & 255) == 0) return above[0];
        const Pixel* below = above + width;
        return mixed(mixed(above[0], above[1], x & 255), mixed(below[0], below[1], x & 255), y & 255);
    }

    int y;
    const Pixel* upper;
    int width;
};

/// The first pixel whose centre lies at or past `edge`, kept within a range.
int pixel_from(float edge, int least, int most) {
    return static_cast<int>(std::ceil(std::clamp(edge - 0.5f, static_cast<float>(least), static_cast<float>(most))));
}

/// Narrows a row's span to where `start + slope * x` lies between 0 and 1.
void narrow(float start, float slope, int& from, int& to) {
    if (slope == 0) {
        if (start < 0 || start >= 1) to = from;
        return;
    }
    const float at_zero = -start / slope;
    const float at_one = (1 - start) / slope;
    from = pixel_from(std::min(at_zero, at_one), from, to);
    to = pixel_from(std::max(at_zero, at_one), from, to);
}

void paint_quad(const Quad& quad, const Bitmap& page, PixelRect clip, Bitmap& target) {
    const float area = quad.across.x * quad.down.y - quad.across.y * quad.down.x;
    if (std::abs(area) < 1e-4f) return;
    // How far across and down the quad one pixel's step in x and in y goes.
    const Vec2 per_x = Vec2(quad.down.y, -quad.across.y) / area;
    const Vec2 per_y = Vec2(-quad.down.x, quad.across.x) / area;

    const float top = quad.origin.y + std::min(quad.across.y, 0.0f) + std::min(quad.down.y, 0.0f);
    const float bottom = top + std::abs(quad.across.y) + std::abs(quad.down.y);
    const int last_row = pixel_from(bottom, clip.y, clip.y + clip.height);
    for (int y = pixel_from(top, clip.y, last_row); y < last_row; ++y) {
        const Vec2 start = per_y * (static_cast<float>(y) + 0.5f - quad.origin.y) - per_x * quad.origin.x;
        int from = clip.x;
        int to = clip.x + clip.width;
        narrow(start.x, per_x.x, from, to);
        narrow(start.y, per_x.y, from, to);
        if (from >= to) continue;

        const Rect& texels = quad.texels;
        const auto tint_at = [&](float down) {
            return quad.top == quad.bottom ? quad.top : mixed(quad.top, quad.bottom, static_cast<unsigned>(down * 256));
        };
        const auto across_at = [&](int x) {
            return std::clamp(start.x + per_x.x * (static_cast<float>(x) + 0.5f), 0.0f, 1.0f);
        };
        Pixel* row = target.row(y);
        if (per_x.y == 0) {
            // Upright: the whole span lies at one height of the quad, so its tint and texel rows are the same.
            const float down = std::clamp(start.y, 0.0f, 1.0f);
            const Pixel tint = tint_at(down);
            const TexelRows rows(page, texels.y + down * texels.height);
            if (texels.width == 0) {
                const Pixel color = tinted(rows.sample(texels.x), tint);
                for (int x = from; x < to; ++x) blend(color, row[x]);
            } else {
                for (int x = from; x < to; ++x)
                    blend(tinted(rows.sample(texels.x + across_at(x) * texels.width), tint), row[x]);
            }
            continue;
        }
        for (int x = from; x < to; ++x) {
            const Vec2 at = start + per_x * (static_cast<float>(x) + 0.5f);
            const float down = std::clamp(at.y, 0.0f, 1.0f);
            const TexelRows rows(page, texels.y + down * texels.height);
            blend(tinted(rows.sample(texels.x + across_at(x) * texels.width), tint_at(down)), row[x]);
        }
    }
}

}  // namespace

void paint_in_software(const DrawList& list, Bitmap& target) {
    std::fill(target.row(0), target.row(target.Height()), to_pixel(list.background));
    for (const Batch& batch : list.batches) {
        const Bitmap& page = batch.page->pixels();
        for (std::size_t i = 0; i < batch.count; ++i) paint_quad(list.quads[batch.first + i], page, batch.clip, target);
    }
}

}  // namespace Engine
