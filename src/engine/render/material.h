#pragma once

#include "engine/render/texture.h"

namespace Engine {

/// A way of drawing: the key "X.mat" is the file materials/X.xml.
class Material : public Asset {
public:
    static const AssetKind KIND;

    static void describe(TypeInfo<Material>& type);

    std::shared_ptr<Material> copy() const;

    /// Stands in for the picture of whatever uses the material; may be null.
    Ref<Texture> MainTexture() const { return m_texture; }
    void set_main_texture(Ref<Texture> texture) { m_texture = texture; }

    /// The tint, "_Color" in content.
    Engine::Color Color() const { return m_color; }
    void set_color(Engine::Color color) { m_color = color; }

    /// -1 leaves the order of drawing to depths and the hierarchy.
    int RenderQueue() const { return m_render_queue; }
    void set_render_queue(int queue);

    void apply_to(CanvasState& state) const;

private:
    Ref<Texture> m_texture;
    Engine::Color m_color;
    int m_render_queue = -1;
    bool m_is_grey = false;
    bool m_is_additive = false;
};

}  // namespace Engine
