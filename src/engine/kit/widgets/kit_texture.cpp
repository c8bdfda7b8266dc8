/*
 * Draws a texture, or a repeating or partial cut of it, into the widget's rectangle. The texture
 * is resolved anew for each measurement and each draw, so the size and the picture follow the same
 * order of sources. Drawing fits the cut to the rectangle, then lays whole tiles over it and lets
 * the clip trim them.
 */
#include "engine/kit/widgets/kit_texture.h"

#include "engine/core/reflection/type_info.h"
#include "engine/render/camera.h"

namespace Engine {
namespace {

// Bounds the tile loops: at 64 repeats each way with a fractional start, they draw at most 65 by
// 65 tiles.
constexpr float MAX_REPEATS = 64;

}  // namespace

void KitTexture::describe(TypeInfo<KitTexture>& type) {
    type.base<KitWidget>()
        .property("texture", &KitTexture::OwnTexture, &KitTexture::set_main_texture)
        .property("material", &KitTexture::Material, &KitTexture::set_material)
        .field("camera", &KitTexture::m_camera)
        .field("uv", &KitTexture::m_uv)
        .field("fit", &KitTexture::m_fit);
}

Ref<Texture> KitTexture::MainTexture() const {
    if (m_texture) return m_texture;
    // A material without a texture does not end the search; the camera is still asked.
    if (m_material && m_material->MainTexture()) return m_material->MainTexture();
    return m_camera ? m_camera->TargetTexture() : nullptr;
}

void KitTexture::set_main_texture(Ref<Texture> texture) {
    m_texture = texture;
    natural_size_changed();
}

void KitTexture::set_material(Ref<Engine::Material> material) {
    m_material = material;
    natural_size_changed();
}

void KitTexture::make_pixel_perfect() {
    if (MainTexture()) set_size(NaturalSize());
}

Vec2 KitTexture::NaturalSize() const {
    const auto texture = MainTexture();
    return texture ? texture->Size() * m_uv.Size() : KitWidget::NaturalSize();
}

void KitTexture::draw(Canvas& canvas) {
    const auto texture = MainTexture();
    // Written as a negated test so that a NaN size is refused along with zero and negative ones.
    if (!texture || !(m_uv.width > 0 && m_uv.height > 0) || std::max(m_uv.width, m_uv.height) > MAX_REPEATS) return;
    if (m_material) m_material->apply_to(canvas.State());
    canvas.State().is_scaling |= m_size_watch.is_changing(Size());

    const Rect shown = fitted(CanvasRect(), NaturalSize(), m_fit);
    if (m_fit == KitFit::Cover) canvas.clip_to(CanvasRect());
    if (m_uv != Rect{0, 0, 1, 1}) canvas.clip_to(shown);

    const Vec2 tile = shown.Size() / m_uv.Size();
    // Only the fraction matters, as whole repeats look alike; floor turns -0.25 into 0.75.
    const Vec2 start(m_uv.x - std::floor(m_uv.x), m_uv.y - std::floor(m_uv.y));
    for (float row = 0; row < start.y + m_uv.height; ++row) {
        for (float column = 0; column < start.x + m_uv.width; ++column) {
            // With a start of 0.25 and a width of 2, columns 0 to 2 are drawn, the first beginning
            // a quarter tile left of the shown area. Rows are counted up from the bottom edge,
            // against the canvas's y.
            const Vec2 corner(shown.x + (column - start.x) * tile.x, shown.Max().y - (row + 1 - start.y) * tile.y);
            texture->draw(canvas, {corner.x, corner.y, tile.x, tile.y}, FaceShade());
        }
    }
}

}  // namespace Engine
