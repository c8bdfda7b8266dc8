#pragma once

#include "engine/assets/catalogue/async_handle.h"
#include "game/content/resources/sprite_info.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitTexture;
class Material;
class Texture;
}  // namespace Engine

namespace Trel {

/// Shows a sprite, a texture or a material, fitted into a box. Given nothing to show, it hides.
/// What is still loading when the icon is disabled is dropped.
class WidgetIcon : public WidgetBase {
public:
    using AtlasRef = Engine::Ref<Engine::Atlas>;

    static void describe(Engine::TypeInfo<WidgetIcon>& type);

    const Engine::Ref<Engine::KitSprite>& Sprite() const { return m_sprite; }
    const Engine::Ref<Engine::KitTexture>& Texture() const { return m_texture; }
    std::string SpriteName() const;
    std::string TextureName() const;
    bool IsAnchored() const;
    /// A child in the middle of the sprite, for hints and flyoffs to aim at.
    Node Center();

    /// Below 1, a side of the box is open. On a small window, where texts are drawn larger (as for `KitSmallWindow`), a
    /// side that has a small size of its own takes that one, so that a picture with a text on it grows with the text.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool HasSmallBox() const { return m_small_width || m_small_height; }
    void set_width(int width);
    void set_height(int height);

    /// Without an atlas, the sprite keeps its own.
    bool set_sprite(const std::string& sprite_name, const AtlasRef& atlas = nullptr);
    bool set_sprite(const SpriteInfo& sprite_info, const AtlasRef& fallback_atlas = nullptr);
    Engine::Task<> set_sprite_async(Engine::Task<SpriteInfo> sprite_info_task, AtlasRef fallback_atlas = nullptr);
    Engine::Task<> set_sprite_async(std::string sprite_name, Engine::LoadHandle<Engine::Atlas> atlas_handle);

    bool set_texture(const Engine::Ref<Engine::Texture>& texture);
    Engine::Task<> set_texture_async(const std::string& texture_name);
    Engine::Task<> set_texture_async(const Trel::ResourceID& resource_id) {
        return set_texture_async(resource_id.FilePath());
    }
    Engine::Task<> set_texture_async(Engine::LoadHandle<Engine::Texture> texture_handle);
    void unload_texture();

    bool set_material(const Engine::Ref<Engine::Material>& material);
    Engine::Task<> set_material_async(Trel::ResourceID resource_id);

    void set_alpha(float alpha);
    void set_color(Engine::Color color);

    /// Fits the picture into the box; one that is anchored, a frame later.
    void clamp();

    bool is_active(const Engine::RoutineHandle& handle) const override {
        return (handle && handle == m_wait_to_clamp_size) || WidgetBase::is_active(handle);
    }

protected:
    void add_listeners() override;
    void remove_listeners() override;

private:
    Engine::Ref<Engine::KitWidget> picture() const;
    /// The box in force: the small one's sides on a small window.
    Engine::Vec2 box() const;
    bool hide();
    bool refuse(std::string_view problem) const;
    void clamp_size();
    void set_size(int height, int width);

    Engine::Ref<Engine::KitSprite> m_sprite;
    Engine::Ref<Engine::KitTexture> m_texture;
    /// Shows whatever this icon does.
    Engine::Ref<WidgetIcon> m_silhouette;
    int m_width = 0, m_height = 0;
    /// The box on a small window; 0 leaves that side as written.
    int m_small_width = 0, m_small_height = 0;
    /// Never larger than the picture's own size.
    bool m_is_clamped = false;
    bool m_is_free_aspect_ratio = false;

    Node m_center;
    Engine::RoutineHandle m_wait_to_clamp_size;
};

}  // namespace Trel
