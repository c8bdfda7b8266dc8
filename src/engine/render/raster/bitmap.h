#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/geometry.h"

struct SDL_Surface;

namespace Engine {

/// Premultiplied colour in a word: red in the lowest byte, alpha in the highest.
using Pixel = std::uint32_t;

Pixel to_pixel(const Color& color);

/// The colour with its hue taken out, as things that are unavailable are shown.
Color greyed(const Color& color);

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// Pixels in memory, in rows from the top.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = 0);

    /// Takes over and frees what an SDL call returned. Throws SDL's error when that is null.
    static Bitmap from_surface(SDL_Surface* surface);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::size_t Bytes() const { return m_pixels.size() * sizeof(Pixel); }

    Pixel* row(int y) { return m_pixels.data() + static_cast<std::ptrdiff_t>(y) * m_width; }
    const Pixel* row(int y) const { return m_pixels.data() + static_cast<std::ptrdiff_t>(y) * m_width; }
    Color color_at(int x, int y) const;

    void copy(const Bitmap& source, PixelRect from, int to_x, int to_y);
    /// Makes every pixel of the rows clear, handing the system back their room until they are drawn on again.
    void clear_rows(int from, int to);
    void make_grey();

    /// `area` of this one, smoothly scaled. What lies outside the bitmap is clear.
    Bitmap resampled(Rect area, int width, int height) const;

    /// With plain alpha, for the caller to free.
    SDL_Surface* to_surface() const;
    void save_png(const std::filesystem::path& file) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel> m_pixels;
};

}  // namespace Engine
