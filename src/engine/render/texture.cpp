/*
 * Loads SVG files as texture assets and draws them as pictures, while a render texture replays a
 * recording instead.
 */
#include "engine/render/texture.h"

#include "engine/assets/content_files.h"

namespace Engine {
namespace {

std::shared_ptr<Asset> make_texture(const std::string& file) {
    try {
        return std::make_shared<Texture>(Picture::from_svg(ContentFiles::read_text(file)));
    } catch (const FormatError& error) {
        throw FormatError(file + ": " + error.what());
    }
}

}  // namespace

const AssetKind Texture::KIND{".png", {{"art/", ".svg"}}, &make_texture};

void Texture::draw(Canvas& canvas, const Rect& rect, const Shade& shade) const {
    canvas.draw_picture(*m_picture, rect, shade);
}

void RenderTexture::draw(Canvas& canvas, const Rect& rect, const Shade& shade) const {
    // Nothing is drawn before contents are set or after they are discarded. Of the shade, only
    // `top` reaches a recording.
    if (m_contents) canvas.draw_recording(m_contents, rect, shade.top);
}

}  // namespace Engine
