/*
 * Holds pixels whose colours are already multiplied by their alpha, and converts, copies, greys,
 * resamples and saves them. SDL surfaces carry plain colours, so `from_surface` multiplies on the
 * way in and `to_surface` divides on the way out. Everything in between relies on the multiplied
 * form, which lets resampling average all four channels alike. Large clear areas are zeroed by
 * returning whole pages to the system, with only the ragged ends written by hand.
 */
#include "engine/render/raster/bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/core/error.h"
#include "engine/render/raster/image_library.h"

namespace Engine {
namespace {

using OwnedSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Channels = std::array<float, 4>;

/// From this size a clear bitmap hands the system back its whole pages until something is drawn on them.
constexpr std::size_t LAZY_BYTES = 1 << 20;

/// The pages that lie wholly inside, once more as the system gives them: zero, and taking no room until written.
/// Returns where they begin and end, which is the same place when there are none.
std::pair<std::byte*, std::byte*> give_back_pages(void* memory, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    // Rounds the start up and the end down, since a page covered in part holds other data too.
    // With pages of 4096, 10000 bytes from address 5000 give 8192 to 12288, one page. `min` and
    // `max` keep both bounds inside the block when no whole page fits.
    const auto begin = std::min((start + page - 1) / page * page, start + bytes);
    const auto end = std::max((start + bytes) / page * page, begin);
    // Relies on the memory being private and anonymous, for which Linux supplies zeros at the next
    // access.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    return {reinterpret_cast<std::byte*>(begin), reinterpret_cast<std::byte*>(end)};
}

constexpr Pixel pack(unsigned r, unsigned g, unsigned b, unsigned a) {
    // Red sits in the lowest byte and alpha in the highest; `channel` counts in the same order.
    return r | g << 8 | b << 16 | a << 24;
}

constexpr unsigned channel(Pixel pixel, int index) {
    return pixel >> 8 * index & 255;
}

OwnedSurface own(SDL_Surface* surface) {
    // Every surface that SDL makes passes through here, so a null one becomes an error with SDL's
    // own reason.
    if (!surface) throw Error(std::string("Bitmap: ") + SDL_GetError());
    return {surface, SDL_FreeSurface};
}

Pixel* row_of(SDL_Surface& surface, int y) {
    // Rows are stepped by the pitch, which may be wider than the visible pixels.
    return static_cast<Pixel*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * (surface.pitch / 4);
}

/// The source pixels that make up one scaled pixel along an axis.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

/// Each new pixel averages the span that it covers; a span of at least one pixel makes enlarging linear.
std::vector<Taps> taps_for(float start, float length, int source_size, int size) {
    const float step = length / static_cast<float>(size);
    const float span = std::max(step, 1.0f);
    std::vector<Taps> all(size);
    for (int i = 0; i < size; ++i) {
        // Shrinking 4 pixels to 2 gives a step and span of 2, so each new pixel weighs two old
        // ones by 0.5. Enlarging 2 to 4 gives a step of 0.5 and a span of 1: the second new pixel
        // covers 0.25 to 1.25 and weighs the two by 0.75 and 0.25.
        const float from = start + (static_cast<float>(i) + 0.5f) * step - span / 2;
        const float to = from + span;
        all[i].first = std::max(0, static_cast<int>(std::floor(from)));
        for (int at = all[i].first; at < source_size && static_cast<float>(at) < to; ++at) {
            const float edge = static_cast<float>(at);
            // Divided by the whole span even where it sticks out of the source, so weights at the
            // border may add up to less than 1 and the edge fades towards clear.
            all[i].weights.push_back((std::min(to, edge + 1) - std::max(from, edge)) / span);
        }
    }
    return all;
}

}  // namespace

Pixel to_pixel(const Color& color) {
    const float alpha = color.a > 0 ? std::min(color.a, 1.0f) * 255 : 0;
    const auto level = [&](float value) {
        // The tests against 0 send NaN to 0 too, which matters because converting it to an integer
        // is undefined. Half opaque white becomes 128 in all four channels.
        return static_cast<unsigned>((value > 0 ? std::min(value, 1.0f) : 0) * alpha + 0.5f);
    };
    return pack(level(color.r), level(color.g), level(color.b), level(1));
}

Color greyed(const Color& color) {
    const float light = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    return {light, light, light, color.a};
}

Bitmap::Bitmap(int width, int height, Pixel fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, fill) {
    // A page of rasters is filled from the top, and may never be full.
    if (fill == 0 && Bytes() >= LAZY_BYTES) give_back_pages(m_pixels.data(), Bytes());
}

Bitmap Bitmap::from_surface(SDL_Surface* surface) {
    // Takes the surface over, so it is freed even when the conversion throws.
    OwnedSurface source = own(surface);
    if (source->format->format != SDL_PIXELFORMAT_ABGR8888) {
        source = own(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    }
    Bitmap bitmap(source->w, source->h);
    for (int y = 0; y < source->h; ++y) {
        std::transform(row_of(*source, y), row_of(*source, y) + source->w, bitmap.row(y), [](Pixel plain) {
            // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100.
            const auto level = [&](int index) { return (channel(plain, index) * channel(plain, 3) + 127) / 255; };
            return pack(level(0), level(1), level(2), channel(plain, 3));
        });
    }
    return bitmap;
}

Color Bitmap::color_at(int x, int y) const {
    const Pixel pixel = m_pixels.at(static_cast<std::size_t>(y) * m_width + x);
    const auto alpha = static_cast<float>(channel(pixel, 3));
    // A clear pixel has no colour left to recover, and dividing by its alpha would fail.
    if (alpha == 0) return Color::CLEAR;
    const auto level = [&](int index) { return static_cast<float>(channel(pixel, index)) / alpha; };
    return {level(0), level(1), level(2), alpha / 255};
}

void Bitmap::copy(const Bitmap& source, PixelRect from, int to_x, int to_y) {
    // Nothing is clipped: the rectangle must lie inside the source, and its target inside this
    // bitmap.
    for (int y = 0; y < from.height; ++y)
        std::copy_n(source.row(from.y + y) + from.x, from.width, row(to_y + y) + to_x);
}

void Bitmap::clear_rows(int from, int to) {
    if (to <= from) return;
    auto* const start = reinterpret_cast<std::byte*>(row(from));
    const std::size_t bytes = static_cast<std::size_t>(to - from) * m_width * sizeof(Pixel);
    const auto [begin, end] = give_back_pages(start, bytes);
    // The first and last pages may be shared with neighbouring rows, so only the bytes of these
    // rows are zeroed there. When no whole page fits, the two fills cover everything.
    std::fill(start, begin, std::byte{0});
    std::fill(end, start + bytes, std::byte{0});
}

void Bitmap::make_grey() {
    for (Pixel& pixel : m_pixels) {
        // The weights add up to 256, so white stays 255 after the shift. As a weighted mean of
        // multiplied colours, the result needs no division by alpha.
        const unsigned light = (77 * channel(pixel, 0) + 151 * channel(pixel, 1) + 28 * channel(pixel, 2)) >> 8;
        pixel = pack(light, light, light, channel(pixel, 3));
    }
}

Bitmap Bitmap::resampled(Rect area, int width, int height) const {
    const auto columns = taps_for(area.x, area.width, m_width, width);
    const auto rows = taps_for(area.y, area.height, m_height, height);
    Bitmap result(width, height);
    // Rows are blended first, into one line as wide as the source, and columns after that. The
    // line stays in floats, so rounding happens only once, at the end.
    std::vector<Channels> blended(m_width);
    for (int y = 0; y < height; ++y) {
        std::ranges::fill(blended, Channels{});
        for (int source_y = rows[y].first; const float weight : rows[y].weights) {
            const Pixel* source = row(source_y++);
            for (int x = 0; x < m_width; ++x) {
                // A clear pixel is zero in every channel and would add nothing.
                if (!source[x]) continue;
                for (int c = 0; c < 4; ++c) blended[x][c] += weight * static_cast<float>(channel(source[x], c));
            }
        }
        for (int x = 0; x < width; ++x) {
            Channels sum{};
            for (int source_x = columns[x].first; const float weight : columns[x].weights) {
                for (int c = 0; c < 4; ++c) sum[c] += weight * blended[source_x][c];
                ++source_x;
            }
            const auto level = [&](int index) { return std::min(255u, static_cast<unsigned>(sum[index] + 0.5f)); };
            result.row(y)[x] = pack(level(0), level(1), level(2), level(3));
        }
    }
    return result;
}

SDL_Surface* Bitmap::to_surface() const {
    OwnedSurface surface = own(SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ABGR8888));
    for (int y = 0; y < m_height; ++y) {
        std::transform(row(y), row(y) + m_width, row_of(*surface, y), [](Pixel pixel) {
            const unsigned alpha = channel(pixel, 3);
            // Runs only when alpha is not 0. A stored 100 at alpha 128 gives 199, so a plain 200
            // comes back one lower after a round trip; `min` holds back colours stronger than
            // their alpha.
            const auto level = [&](int index) { return std::min(255u, channel(pixel, index) * 255 / alpha); };
            return alpha == 0 ? 0 : pack(level(0), level(1), level(2), alpha);
        });
    }
    // Ownership passes to the caller, who must free the surface.
    return surface.release();
}

void Bitmap::save_png(const std::filesystem::path& file) const {
    // The temporary surface lives until the whole condition has been evaluated, so it outlasts the
    // saving.
    if (images().save_png(own(to_surface()).get(), file.c_str()) != 0) {
        throw Error("Cannot write " + file.string() + ": " + SDL_GetError());
    }
}

}  // namespace Engine
