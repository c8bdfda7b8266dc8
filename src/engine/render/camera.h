#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/placement.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class Canvas;
class RenderTexture;

/// A set of layers; in content, their names between commas.
struct LayerMask {
    std::uint32_t bits = ~0u;

    bool has(int layer) const { return layer >= 0 && (bits >> layer & 1); }
    void read_field(const FieldInput& input);
};

/// Looks straight at the x-y plane. Screen points are pixels from the bottom left; viewport points run from 0 to 1.
class Camera : public Component {
public:
    static void describe(TypeInfo<Camera>& type);

    /// The active cameras that draw to the screen, from back to front.
    static std::vector<Ref<Camera>> All();
    /// The one that is marked as main, or else the hindmost.
    static Ref<Camera> Main();
    /// The foremost one that draws the object to the screen.
    static Ref<Camera> seeing(const SceneObject& object);

    /// Brings the render textures up to date, then draws every other camera.
    static void draw_all(Canvas& canvas);

    float Depth() const { return m_depth; }
    void set_depth(float depth) { m_depth = depth; }
    LayerMask CullingMask() const { return m_layers; }
    void set_culling_mask(LayerMask layers) { m_layers = layers; }

    /// Painted over everything behind before it draws.
    void set_background(std::optional<Color> color) { m_background = color; }

    /// Half the height of what it sees, in world units.
    float Size() const { return m_size; }
    void set_size(float size) { m_size = size; }

    /// With a target it sees only what lies under its own parent, and one unit there is one pixel of the target.
    Ref<RenderTexture> TargetTexture() const;
    void set_target_texture(Ref<RenderTexture> target);

    /// Draws into the target now. Nothing is rasterised until the texture is shown.
    void render();

    Vec3 world_to_screen(Vec3 world) const;
    Vec3 screen_to_world(Vec3 screen) const;
    Vec3 world_to_viewport(Vec3 world) const;
    Vec3 viewport_to_world(Vec3 viewport) const;

protected:
    void on_enable() override;
    void on_disable() override;

private:
    Vec2 TargetSize() const { return m_target_size; }
    void set_target_size(Vec2 size);
    Placement placement_of(const SceneObject& object, const Placement& view) const;
    void draw(Canvas& canvas) const;

    float m_depth = 0;
    float m_size = 1;
    LayerMask m_layers;
    std::optional<Color> m_background;
    bool m_is_main = false;
    Ref<RenderTexture> m_target;
    Vec2 m_target_size{0};
    std::shared_ptr<RenderTexture> m_own_target;
};

}  // namespace Engine
