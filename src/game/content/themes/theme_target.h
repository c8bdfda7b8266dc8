#pragma once

#include "engine/core/geometry.h"
#include "game/content/themes/theme_follower.h"

namespace Engine {
class Atlas;
class KitButton;
class KitSprite;
class KitTexture;
class KitWidget;
class Texture;
}  // namespace Engine

namespace Trel {

/// Gives a widget its element's colour, sprite or texture in the current theme.
class ThemeTarget : public ThemeFollower {
public:
    static void describe(Engine::TypeInfo<ThemeTarget>& type);

    const Engine::Ref<Engine::KitWidget>& Widget() const { return m_widget; }
    Engine::AsyncHandle<> load_assets_async() override;

protected:
    void on_create() override;
    Engine::Task<> apply_theme_async(std::string theme, Token token) override;

    Engine::Task<> apply_element_async(std::string theme, Token token);
    void fit_to_picture() const;

    Engine::Ref<Engine::KitButton> m_button;

private:
    void find_own_parts();

    Engine::Ref<Engine::KitWidget> m_widget;
    bool m_make_pixel_perfect = false;
};

/// Shows its element as the brand has it, and in a festival lays the brand's overrides over that.
class ThemeTargetBrand : public ThemeTarget {
public:
    struct BrandOverrideColor {
        static void describe(Engine::TypeInfo<BrandOverrideColor>& type);

        std::string m_brand;
        Engine::Color m_color = Engine::Color::WHITE;
    };

    /// In these two, the format is filled with the festival's theme when no asset is named.
    struct BrandOverrideSprite {
        static void describe(Engine::TypeInfo<BrandOverrideSprite>& type);

        std::string m_brand;
        std::string m_sprite_name;
        Engine::Ref<Engine::Atlas> m_atlas;
        std::string m_atlas_path_format;
    };

    struct BrandOverrideTexture {
        static void describe(Engine::TypeInfo<BrandOverrideTexture>& type);

        std::string m_brand;
        Engine::Ref<Engine::Texture> m_texture;
        std::string m_path_format;
    };

    static void describe(Engine::TypeInfo<ThemeTargetBrand>& type);

protected:
    void add_listeners() override;
    void remove_listeners() override;
    Engine::Task<> apply_theme_async(std::string theme, Token token) override;

private:
    WorldType World() const;
    Engine::Task<> apply_sprite_async(Engine::Ref<Engine::KitSprite> sprite, std::string theme, Token token);
    Engine::Task<> apply_texture_async(Engine::Ref<Engine::KitTexture> widget, std::string theme, Token token);
    /// The override's own asset, or the one that its format names in the theme; none without either.
    static Engine::LoadHandle<Engine::Atlas> get_atlas_override_async(const BrandOverrideSprite& entry,
                                                                      const std::string& theme);
    static Engine::LoadHandle<Engine::Texture> get_texture_override_async(const BrandOverrideTexture& entry,
                                                                          const std::string& theme);

    /// The running or the next festival counts, wherever the player is.
    bool m_treat_festival_as_active = false;
    std::vector<BrandOverrideColor> m_color_overrides;
    std::vector<BrandOverrideSprite> m_sprite_overrides;
    std::vector<BrandOverrideTexture> m_texture_overrides;
};

}  // namespace Trel
