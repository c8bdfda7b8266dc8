#pragma once

#include "engine/render/atlas.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"

namespace Engine {

/// Draws something of the world. Its depth is its sorting order; among widgets it takes its turn like one of them.
class Renderer : public Drawable {
public:
    static void describe(TypeInfo<Renderer>& type);

    /// Its alpha passes on to what lies below it.
    Engine::Color Color() const { return m_color; }
    void set_color(Engine::Color color) { m_color = color; }
    float Alpha() const { return m_color.a; }
    void set_alpha(float alpha) { m_color.a = alpha; }

    /// The material in use, which others may use too; may be null.
    Ref<Material> SharedMaterial() const { return m_material; }
    void set_shared_material(Ref<Material> material);
    /// Makes the material in use a copy of its own, which goes when the renderer does.
    Ref<Material> InstanceMaterial();

    int ForcedRenderQueue() const override { return m_material ? m_material->RenderQueue() : -1; }
    Inheritance Inherited() const override { return {.alpha = m_color.a}; }
    void draw(Canvas& canvas) final;

protected:
    Renderer() = default;

    virtual void render(Canvas& canvas) = 0;

private:
    Engine::Color m_color;
    Ref<Material> m_material;
    std::shared_ptr<Material> m_own_material;
};

/// One picture in the world.
class SpriteRenderer : public Renderer {
public:
    static void describe(TypeInfo<SpriteRenderer>& type);

    const Engine::Sprite& Sprite() const { return m_sprite; }
    void set_sprite(const Engine::Sprite& sprite) { m_sprite = sprite; }

    /// In the object's space.
    Rect LocalRect() const;

protected:
    void render(Canvas& canvas) override;

private:
    Ref<Texture> MaterialTexture() const;

    Engine::Sprite m_sprite;
    std::optional<Vec2> m_size;
    /// From 0,0 at the bottom left to 1,1 at the top right.
    Vec2 m_pivot{0.5f};
};

}  // namespace Engine
