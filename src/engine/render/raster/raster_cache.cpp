/*
 * Packs rasters into pages and drops old ones. A lookup that misses ends in `add`, which decides
 * whether the raster gets a page alone, and `place` then copies it there and marks the spot stale
 * for the painter. Shared pages fill up in shelves, rows of similar height, and only the newest
 * page takes more. Between frames `begin_frame` repacks shared pages and trims large ones;
 * dropping or moving rasters renews the generation, so that kept hints stop matching.
 */
#include "engine/render/raster/raster_cache.h"

#include <algorithm>
#include <atomic>

namespace Engine {
namespace {

constexpr int PAGE_SIZE = 2048;
constexpr int MAX_SHARED_SIDE = 1024;
// Applies together with the side limit: 1024 by 64 still shares a page, 1024 by 65 does not.
constexpr int MAX_SHARED_AREA = 256 * 256;
/// Clear pixels around each raster, so that filtering never picks up a neighbour.
constexpr int MARGIN = 1;
constexpr int SHELF_STEP = 8;

int area_of(const Raster& raster) {
    return (raster.area.width + 2 * MARGIN) * (raster.area.height + 2 * MARGIN);
}

}  // namespace

std::uint32_t RasterKey::new_source() {
    // Counts from 1, so a default key's source 0 is not handed out before the counter wraps.
    static std::atomic<std::uint32_t> s_last = 0;
    return ++s_last;
}

RasterCache& RasterCache::Shared() {
    static RasterCache s_cache;
    return s_cache;
}

void RasterCache::begin_frame(int frames_passed) {
    // Both clean-ups come before the frame number advances, because they compare `last_frame` with
    // `m_frame` to spare what the last frame drew.
    if (m_shared_pages.size() > m_pages_needed) repack_small();
    if (m_large_bytes > LARGE_BUDGET_BYTES) trim_large();
    m_frame += frames_passed;
}

void RasterCache::clear() {
    // Hints still point at the rasters freed below; the new number keeps `find` from following
    // them.
    m_generation = ++s_generations;
    m_rasters.clear();
    m_shared_pages.clear();
    m_shelves.clear();
    m_pages_needed = 1;
    m_large_bytes = 0;
}

std::size_t RasterCache::Bytes() const {
    return m_large_bytes + m_shared_pages.size() * PAGE_SIZE * PAGE_SIZE * sizeof(Pixel);
}

Raster& RasterCache::add(const RasterKey& key, const NewRaster& made) {
    ++m_made_count;
    const int width = made.bitmap.Width();
    const int height = made.bitmap.Height();
    Raster raster{.offset = made.offset};
    raster.is_alone = std::max(width, height) > MAX_SHARED_SIDE || width * height > MAX_SHARED_AREA;
    place(raster, made.bitmap, {0, 0, width, height});
    return m_rasters.insert_or_assign(key, std::move(raster)).first->second;
}

void RasterCache::place(Raster& raster, const Bitmap& source, PixelRect from) {
    const int width = from.width + 2 * MARGIN;
    const int height = from.height + 2 * MARGIN;
    raster.area = {MARGIN, MARGIN, from.width, from.height};
    if (raster.is_alone) {
        raster.page = std::make_shared<Page>(Bitmap(width, height));
        m_large_bytes += raster.page->bitmap.Bytes();
    } else {
        Shelf& shelf = shelf_for(width, height);
        // Read only after `shelf_for`, which may have just added the page that the shelf is on.
        raster.page = m_shared_pages.back();
        raster.area.x += shelf.used_width;
        raster.area.y += shelf.y;
        shelf.used_width += width;
    }

    Page& page = *raster.page;
    page.bitmap.copy(source, from, raster.area.x, raster.area.y);
    // With the clear pixels around it, which filtering reads.
    const PixelRect drawn{raster.area.x - MARGIN, raster.area.y - MARGIN, width, height};
    // A bitmap whose pixels are on the card holds only what is stale, so a rectangle around
    // several would overwrite the card's pixels between them with clear ones.
    if (page.is_on_card_only || page.stale.empty()) return page.stale.push_back(drawn);
    // The bitmap holds all that was drawn, so one rectangle around everything stale will do.
    PixelRect& all = page.stale.front();
    const int right = std::max(all.x + all.width, drawn.x + drawn.width);
    const int bottom = std::max(all.y + all.height, drawn.y + drawn.height);
    all.x = std::min(all.x, drawn.x);
    all.y = std::min(all.y, drawn.y);
    all.width = right - all.x;
    all.height = bottom - all.y;
}

RasterCache::Shelf& RasterCache::shelf_for(int width, int height) {
    height = (height + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
    for (Shelf& shelf : m_shelves) {
        // Limits wasted height: 33 rows round up to 40, which go on a shelf of 40 to 50, but not
        // on one of 56.
        const bool is_snug = shelf.height >= height && shelf.height <= height * 5 / 4;
        if (is_snug && shelf.used_width + width <= PAGE_SIZE) return shelf;
    }
    int top = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
    if (m_shared_pages.empty() || top + height > PAGE_SIZE) {
        m_shared_pages.push_back(std::make_shared<Page>(Bitmap(PAGE_SIZE, PAGE_SIZE)));
        m_shelves.clear();
        top = 0;
    }
    return m_shelves.emplace_back(top, height, 0);
}

// Keeps all that the last frame drew, and of the rest the most recent up to half a page.
void RasterCache::repack_small() {
    std::vector<Raster*> small;
    for (auto& [key, raster] : m_rasters) {
        if (!raster.is_alone) small.push_back(&raster);
    }
    std::ranges::sort(small, std::greater{}, &Raster::last_frame);

    std::vector<Raster*> kept;
    int kept_area = 0;
    for (Raster* raster : small) {
        // Dropped rasters count too, so once the limit is passed, no older raster is kept, however
        // small.
        kept_area += area_of(*raster);
        if (raster->last_frame == m_frame || kept_area < PAGE_SIZE * PAGE_SIZE / 2) {
            kept.push_back(raster);
        } else {
            raster->page = nullptr;
        }
    }

    m_shared_pages.clear();
    m_shelves.clear();
    // Tallest first, so that neighbours in the order tend to fit the same shelves.
    std::ranges::sort(kept, std::greater{}, [](const Raster* raster) { return raster->area.height; });
    for (Raster* raster : kept) {
        // `place` gives the raster a new page, so this holds on to the old one while it is copied
        // from.
        const std::shared_ptr<Page> old_page = raster->page;
        place(*raster, old_page->pixels(), raster->area);
    }
    // A later repack waits until there are more pages than this one left, or frames that need
    // several would repack every time.
    m_pages_needed = std::max<std::size_t>(m_shared_pages.size(), 1);
    m_generation = ++s_generations;
    std::erase_if(m_rasters, [](const auto& entry) { return !entry.second.page; });
}

void RasterCache::trim_large() {
    std::vector<std::pair<std::int64_t, RasterKey>> unused;
    for (const auto& [key, raster] : m_rasters) {
        // Large rasters of the last frame stay, even if that leaves the total over budget.
        if (raster.is_alone && raster.last_frame < m_frame) unused.emplace_back(raster.last_frame, key);
    }
    std::ranges::sort(unused, {}, [](const auto& entry) { return entry.first; });
    if (!unused.empty()) m_generation = ++s_generations;
    for (const auto& [frame, key] : unused) {
        if (m_large_bytes <= LARGE_BUDGET_BYTES) return;
        m_large_bytes -= m_rasters.extract(key).mapped().page->bitmap.Bytes();
    }
}

}  // namespace Engine
