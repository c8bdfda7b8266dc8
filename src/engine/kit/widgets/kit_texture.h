#pragma once

#include "engine/kit/widgets/kit_sprite.h"
#include "engine/render/material.h"

namespace Engine {

class Camera;

/// Shows a texture, that of its material, or what a camera renders.
class KitTexture : public KitWidget {
public:
    static void describe(TypeInfo<KitTexture>& type);

    /// Its own; without one, the material's or the camera's.
    Ref<Texture> MainTexture() const;
    void set_main_texture(Ref<Texture> texture);

    Ref<Engine::Material> Material() const { return m_material; }
    void set_material(Ref<Engine::Material> material);

    /// The part that is shown, from 0,0 at the bottom left to 1,1. Past that the texture repeats.
    Rect UVRect() const { return m_uv; }
    void set_uv_rect(Rect uv) { m_uv = uv; }

    void make_pixel_perfect() override;
    void draw(Canvas& canvas) override;

protected:
    Vec2 NaturalSize() const override;

private:
    Ref<Texture> OwnTexture() const { return m_texture; }

    Ref<Texture> m_texture;
    Ref<Engine::Material> m_material;
    Ref<Camera> m_camera;
    Rect m_uv{0, 0, 1, 1};
    KitFit m_fit = KitFit::Stretch;
    ScaleWatch m_size_watch;
};

}  // namespace Engine
