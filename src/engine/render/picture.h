#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/raster/bitmap.h"

namespace Engine {

/// Something that can be turned into pixels at any size.
class Picture : public std::enable_shared_from_this<Picture> {
public:
    /// Throws `FormatError` unless the text is an SVG document that states its size.
    static std::shared_ptr<const Picture> from_svg(std::string text);
    /// A character of the colour font, or several joined into one. Null when the font has no such picture.
    static std::shared_ptr<const Picture> from_pictogram(std::string_view text);

    virtual ~Picture() = default;

    /// In design pixels.
    Vec2 Size() const { return m_size; }
    std::uint32_t ID() const { return m_id; }

    virtual Bitmap rasterise(int width, int height) const = 0;
    /// Starts rasterising at that size on a thread of its own, for the call of `rasterise` that comes next: a picture
    /// that can be drawn only on the main thread does nothing.
    virtual void rasterise_meanwhile(int /*width*/, int /*height*/) const {}

protected:
    explicit Picture(Vec2 size);

private:
    Vec2 m_size;
    std::uint32_t m_id;
};

}  // namespace Engine
