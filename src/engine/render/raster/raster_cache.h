#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/raster/bitmap.h"

namespace Engine {

struct Page;

/// The graphics card's copy of a page, made by the painter.
class PageOnCard {
public:
    virtual ~PageOnCard() = default;

    /// Hands the card what is stale, and fills the page's bitmap again with all that the card holds of it.
    virtual void read_back(Page& page) = 0;
};

/// A bitmap that holds one large raster or many small ones.
struct Page {
    /// Once the card has a copy, the painter may clear it, to save the room, until the pixels are read again: then
    /// it holds only what is stale.
    Bitmap bitmap;
    /// What was drawn on since the graphics card last got it, each with the clear margin around it.
    std::vector<PixelRect> stale;
    std::shared_ptr<PageOnCard> uploaded;
    bool is_on_card_only = false;

    /// The bitmap with all that was drawn on it.
    const Bitmap& pixels() {
        if (is_on_card_only) uploaded->read_back(*this);
        return bitmap;
    }
};

/// One source at one size.
struct RasterKey {
    std::uint32_t source = 0;
    std::uint32_t variant = 0;
    int width = 0, height = 0;

    /// A number that no other source has.
    static std::uint32_t new_source();

    bool operator==(const RasterKey&) const = default;
};

struct NewRaster {
    Bitmap bitmap;
    /// Where its top left corner lies from the point that it is drawn at.
    Vec2 offset{0};
};

struct Raster {
    std::shared_ptr<Page> page;
    PixelRect area;
    Vec2 offset{0};
    std::int64_t last_frame = 0;
    bool is_alone = false;
};

/// Keeps what was rasterised, the small things side by side so that one draw call serves them all.
class RasterCache {
public:
    static constexpr std::size_t LARGE_BUDGET_BYTES = 96 << 20;

    static RasterCache& Shared();

    /// Where a key was found: what draws the same rasters every frame keeps one for each, so as not to look
    /// them up again while the cache has dropped nothing.
    struct Hint {
        RasterKey key;
        Raster* raster = nullptr;
        std::uint64_t generation = 0;
    };

    RasterCache() : m_generation(++s_generations) {}

    /// The result is good until the next `begin_frame`.
    template <class Make>
    const Raster& find(const RasterKey& key, const Make& make) {
        // A frame asks for the same few hundred keys as the last: where each was found is kept in a slot of its
        // own, which is quicker to look in than the map.
        Hint& recent = m_recent[KeyHash{}(key) % m_recent.size()];
        if (!recent.raster || recent.generation != m_generation || !(recent.key == key)) {
            const auto found = m_rasters.find(key);
            Raster* raster = found != m_rasters.end() ? &found->second : &add(key, make());
            recent = {key, raster, m_generation};
        }
        recent.raster->last_frame = m_frame;
        return *recent.raster;
    }

    /// The same, through `hint`, which it then updates.
    template <class Make>
    const Raster& find(const RasterKey& key, const Make& make, Hint& hint) {
        if (hint.raster && hint.generation == m_generation && hint.key == key) {
            hint.raster->last_frame = m_frame;
            return *hint.raster;
        }
        const Raster& raster = find(key, make);
        hint = {key, const_cast<Raster*>(&raster), m_generation};
        return raster;
    }

    bool Has(const RasterKey& key) const { return m_rasters.contains(key); }

    /// Makes room by dropping what has gone unused for longest.
    void begin_frame(int frames_passed = 1);
    void clear();

    std::int64_t Frame() const { return m_frame; }
    /// Changes whenever a raster is dropped or moved: until then, what was found stays where it was found.
    std::uint64_t Generation() const { return m_generation; }
    std::size_t Bytes() const;
    /// How often something had to be rasterised.
    int MadeCount() const { return m_made_count; }

private:
    struct KeyHash {
        std::size_t operator()(const RasterKey& key) const noexcept {
            return ((key.source * std::size_t{8191} + key.width) * 8191 + key.height) * 131 + key.variant;
        }
    };
    struct Shelf {
        int y, height, used_width;
    };

    Raster& add(const RasterKey& key, const NewRaster& made);
    void place(Raster& raster, const Bitmap& source, PixelRect from);
    Shelf& shelf_for(int width, int height);
    void repack_small();
    void trim_large();

    /// Each cache's, renewed whenever it drops a raster, so that no two are alike.
    static inline std::uint64_t s_generations = 0;

    std::unordered_map<RasterKey, Raster, KeyHash> m_rasters;
    std::array<Hint, 256> m_recent{};
    std::uint64_t m_generation;
    std::vector<std::shared_ptr<Page>> m_shared_pages;
    /// Those of the newest shared page.
    std::vector<Shelf> m_shelves;
    std::size_t m_pages_needed = 1;
    std::size_t m_large_bytes = 0;
    std::int64_t m_frame = 0;
    int m_made_count = 0;
};

}  // namespace Engine
