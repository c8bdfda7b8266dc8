/*
 * Draws coloured things of the world: the shared draw puts colour and material into the canvas
 * state, then the subclass's render paints with it. A sprite paints its material's texture if
 * there is one, else its own picture, and both fill the same pivoted rectangle.
 */
#include "engine/render/renderer.h"

#include "engine/core/reflection/type_info.h"
#include "engine/render/draw_order.h"

namespace Engine {

void Renderer::describe(TypeInfo<Renderer>& type) {
    type.base<Drawable>()
        .field("color", &Renderer::m_color)
        .property("alpha", &Renderer::Alpha, &Renderer::set_alpha)
        .property("material", &Renderer::SharedMaterial, &Renderer::set_shared_material);
}

void Renderer::set_shared_material(Ref<Material> material) {
    const int queue_before = ForcedRenderQueue();
    m_material = material;
    // The order is sorted anew only when the forced queue differs; no material counts as -1.
    if (ForcedRenderQueue() != queue_before) DrawOrder::invalidate();
}

Ref<Material> Renderer::InstanceMaterial() {
    // A copy already in use is returned again; a material set since then is copied afresh.
    if (!m_material || m_material.get() != m_own_material.get()) {
        m_own_material = m_material ? m_material->copy() : std::make_shared<Material>();
        m_material = m_own_material;
    }
    return m_material;
}

void Renderer::draw(Canvas& canvas) {
    canvas.State().tint = canvas.State().tint * m_color.with_alpha(1);
    if (m_material) m_material->apply_to(canvas.State());
    render(canvas);
}

void SpriteRenderer::describe(TypeInfo<SpriteRenderer>& type) {
    type.base<Renderer>()
        .field("sprite", &SpriteRenderer::m_sprite)
        .field("size", &SpriteRenderer::m_size)
        .field("pivot", &SpriteRenderer::m_pivot);
}

Ref<Texture> SpriteRenderer::MaterialTexture() const {
    return SharedMaterial() ? SharedMaterial()->MainTexture() : nullptr;
}

Rect SpriteRenderer::LocalRect() const {
    const Vec2 size = m_size.value_or(MaterialTexture() ? MaterialTexture()->Size() : m_sprite.Size());
    // The pivot lands on the origin: 100 by 50 with pivot 0.5 gives -50, -25, 100, 50.
    return {-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
}

void SpriteRenderer::render(Canvas& canvas) {
    const Rect rect = turned_down(LocalRect());
    if (const auto texture = MaterialTexture()) {
        texture->draw(canvas, rect);
    } else {
        m_sprite.draw(canvas, rect);
    }
}

}  // namespace Engine
