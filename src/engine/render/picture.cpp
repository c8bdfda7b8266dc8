/*
 * Turns SVG documents and pictograms of the colour font into bitmaps of the size asked for.
 * `from_svg` checks a document once and keeps its text, which is parsed again for each raster
 * because the size is written into it. One raster can be started ahead on another thread;
 * `rasterise` takes it if the size matches and otherwise makes its own. Pictograms are kept by
 * their text, so asking again gives the same picture and ID.
 */
#include "engine/render/picture.h"

#include <charconv>
#include <future>
#include <sstream>

#include <SDL_rwops.h>
#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/async/jobs.h"
#include "engine/core/error.h"
#include "engine/render/raster/image_library.h"
#include "engine/render/raster/raster_cache.h"
#include "engine/render/text/font.h"

namespace Engine {
namespace {

constexpr float PICTOGRAM_SIZE = 128;

/// The part of its coordinates that a document shows.
Rect view_box_of(pugi::xml_node root) {
    // Width and height stand in where the viewBox is missing or breaks off, because `from_chars`
    // leaves a number alone when it cannot read one.
    Rect box{0, 0, root.attribute("width").as_float(), root.attribute("height").as_float()};
    std::string_view text = root.attribute("viewBox").value();
    for (float* number : {&box.x, &box.y, &box.width, &box.height}) {
        // `min` turns "not found" into the end of the text, where `remove_prefix` would otherwise
        // be given far too much.
        text.remove_prefix(std::min(text.find_first_not_of(" ,"), text.size()));
        text.remove_prefix(std::from_chars(text.data(), text.data() + text.size(), *number).ptr - text.data());
    }
    return box;
}

class SvgPicture : public Picture {
public:
    SvgPicture(Vec2 size, std::string text)
        : Picture(size), m_text(std::make_shared<const std::string>(std::move(text))) {}

    ~SvgPicture() override {
        if (m_coming.raster.valid()) m_coming.raster.wait();
    }

    Bitmap rasterise(int width, int height) const override {
        // The exchange empties the slot whatever the size, so a raster is handed out once at most
        // and one of another size is dropped. `get` waits if the thread is not done yet.
        if (auto coming = std::exchange(m_coming, {});
            coming.raster.valid() && coming.width == width && coming.height == height) {
            return coming.raster.get();
        }
        return rasterise_now(*m_text, width, height);
    }

    void rasterise_meanwhile(int width, int height) const override {
        if (m_coming.raster.valid() && m_coming.width == width && m_coming.height == height) return;
        // The lambda holds its own share of the text and never touches `this`.
        m_coming = {width, height,
                    run_meanwhile([text = m_text, width, height] { return rasterise_now(*text, width, height); })};
    }

private:
    struct Coming {
        int width = 0, height = 0;
        std::future<Bitmap> raster;
    };

    // The loader keeps a document's proportions and rounds its size, so the document itself is given the size wanted.
    static Bitmap rasterise_now(const std::string& text, int width, int height) {
        pugi::xml_document document;
        document.load_buffer(text.data(), text.size());
        pugi::xml_node root = document.document_element();
        // Must come before the attributes are replaced, as it may fall back on the old width and
        // height. A document of 24 by 24 without a viewBox, wanted at 96 by 96, gets the viewBox
        // "0 0 24 24" and so grows fourfold.
        const Rect box = view_box_of(root);
        const auto set = [&](const char* name, const std::string& value) {
            root.remove_attribute(name);
            root.append_attribute(name) = value.c_str();
        };
        set("width", std::to_string(width));
        set("height", std::to_string(height));
        set("viewBox", fmt::format("{} {} {} {}", box.x, box.y, box.width, box.height));
        set("preserveAspectRatio", "none");

        std::ostringstream stream;
        root.print(stream, "", pugi::format_raw);
        const std::string sized = std::move(stream).str();
        // SDL reads straight from `sized` without copying it, so the string must outlive the
        // source; being declared first, it is destroyed last.
        const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(
            SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size())), SDL_RWclose);
        return Bitmap::from_surface(images().load_svg(source.get()));
    }

    /// Shared with the threads that rasterise it: one whose raster is no longer awaited may outlive the picture.
    std::shared_ptr<const std::string> m_text;
    /// Only the main thread asks for rasters; the thread that makes one reads nothing but the text.
    mutable Coming m_coming;
};

class PictogramPicture : public Picture {
public:
    explicit PictogramPicture(std::string_view text) : Picture(Vec2(PICTOGRAM_SIZE)), m_text(text) {}

    Bitmap rasterise(int width, int height) const override {
        const Bitmap full = Font::render_pictogram(m_text);
        const auto side = static_cast<float>(full.Height());
        // Cuts the middle square: from 136 by 128 it takes 128 columns starting at 4. If the
        // bitmap is narrower than high, the square reaches past its sides, and those margins come
        // out clear.
        return full.resampled({(static_cast<float>(full.Width()) - side) / 2, 0, side, side}, width, height);
    }

private:
    std::string m_text;
};

}  // namespace

Picture::Picture(Vec2 size) : m_size(size), m_id(RasterKey::new_source()) {}

std::shared_ptr<const Picture> Picture::from_svg(std::string text) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) throw FormatError(fmt::format("Not an SVG document: {}", parsed.description()));
    const pugi::xml_node root = document.child("svg");
    const Rect box = view_box_of(root);
    const Vec2 size(root.attribute("width").as_float(box.width), root.attribute("height").as_float(box.height));
    // Written as a negated test so that a NaN is refused as well.
    if (!(size.x > 0 && size.y > 0 && box.width > 0 && box.height > 0)) {
        throw FormatError("The SVG document states no size");
    }
    return std::make_shared<SvgPicture>(size, std::move(text));
}

std::shared_ptr<const Picture> Picture::from_pictogram(std::string_view text) {
    static std::map<std::string, std::shared_ptr<const Picture>, std::less<>> s_known;
    if (const auto known = s_known.find(text); known != s_known.end()) return known->second;
    // A text that the font lacks is not remembered, so it is looked up again each time.
    if (!Font::has_pictogram(text)) return nullptr;
    return s_known[std::string(text)] = std::make_shared<PictogramPicture>(text);
}

}  // namespace Engine
