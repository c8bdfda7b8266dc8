#pragma once

#include <optional>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "game/content/resources/resource_id.h"
#include "game/content/resources/sprite_info.h"
#include "game/spine/definitions/unique.h"

namespace Engine {
class KitWidget;
class Texture;
}  // namespace Engine

namespace Trel {

/// What one element shows in each theme.
class ThemeElementDefinition : public IUnique {
public:
    using Token = Engine::CancellationToken;
    /// A widget, or for a resource the object to attach it to.
    using Target = Engine::Ref<Engine::Object>;

    /// Holds for the themes that its pattern matches: a name, a prefix and "*", or "*" alone.
    class ThemeValue : public IUnique {
    public:
        static void describe(Engine::TypeInfo<ThemeValue>& type);

        const std::string& EditorDisplayName() const override { return m_theme; }
        const std::string& UniqueID() const override { return m_theme; }

        bool is_match(std::string_view theme) const;

        /// Names, then prefixes, then "*": the order to write values in, since the first match wins.
        int CompareTo(const ThemeValue& other) const;

        std::string m_theme = "*";
    };

    static void describe(Engine::TypeInfo<ThemeElementDefinition>& type);

    const std::string& EditorDisplayName() const override { return m_id; }
    const std::string& UniqueID() const override { return m_id; }

    /// A target of the wrong kind is left alone. Without a value for the theme, the default theme's is used.
    virtual Engine::Task<> apply_theme_async(Target target, std::string theme, Token token) const = 0;

    template <class Value>
    static const Value* find_match(const std::vector<Value>& values, std::string_view theme) {
        const auto found = std::ranges::find_if(values, [&](const Value& value) { return value.is_match(theme); });
        return found == values.end() ? nullptr : &*found;
    }

protected:
    std::string m_id;
};

class ThemeColorDefinition : public ThemeElementDefinition {
public:
    struct ThemeColor : ThemeValue {
        static void describe(Engine::TypeInfo<ThemeColor>& type);

        Engine::Color m_color = Engine::Color::WHITE;
        Engine::Color m_effect_color = Engine::Color::WHITE;
        bool m_apply_gradient = false;
        Engine::Color m_gradient_top = Engine::Color::WHITE;
        Engine::Color m_gradient_bottom = Engine::Color::WHITE;
    };

    static void describe(Engine::TypeInfo<ThemeColorDefinition>& type);

    ThemeColorDefinition() = default;
    /// The widget's present colour in every theme.
    ThemeColorDefinition(std::string id, const Engine::KitWidget& widget);

    /// Does not fall back to the default theme.
    std::optional<Engine::Color> get_color(std::string_view theme) const;
    Engine::Task<> apply_theme_async(Target target, std::string theme, Token token) const override;

private:
    std::vector<ThemeColor> m_colors;
};

class ThemeSpriteDefinition : public ThemeElementDefinition {
public:
    struct ThemeSprite : ThemeValue {
        static void describe(Engine::TypeInfo<ThemeSprite>& type);

        std::string m_sprite_name;
        /// The atlas; without it, the format is filled with the theme.
        ResourceID m_resource_id;
        std::string m_atlas_path_format;
    };

    static void describe(Engine::TypeInfo<ThemeSpriteDefinition>& type);
    static ResourceID get_atlas_resource_id(const ThemeSprite* theme_sprite, std::string_view theme);

    Engine::Task<SpriteInfo> get_sprite_info_async(std::string theme, Token token) const;
    Engine::Task<> apply_theme_async(Target target, std::string theme, Token token) const override;

private:
    Engine::Task<SpriteInfo> get_sprite_info_internal(std::string theme, Token token) const;

    std::vector<ThemeSprite> m_sprites;
};

class ThemeTextureDefinition : public ThemeElementDefinition {
public:
    struct ThemeTexture : ThemeValue {
        static void describe(Engine::TypeInfo<ThemeTexture>& type);

        /// Without it, the format is filled with the theme.
        ResourceID m_resource_id;
        std::string m_path_format;
    };

    static void describe(Engine::TypeInfo<ThemeTextureDefinition>& type);

    /// These two do not fall back to the default theme.
    ResourceID get_texture_resource_id(std::string_view theme) const;
    Engine::Task<Engine::Ref<Engine::Texture>> get_texture_async(std::string theme, Token token) const;

    Engine::Task<> apply_theme_async(Target target, std::string theme, Token token) const override;

private:
    std::vector<ThemeTexture> m_textures;
};

class ThemeResourceDefinition : public ThemeElementDefinition {
public:
    struct ThemeResource : ThemeValue {
        static void describe(Engine::TypeInfo<ThemeResource>& type);

        ResourceID m_resource_id;
    };

    static void describe(Engine::TypeInfo<ThemeResourceDefinition>& type);

    ThemeResourceDefinition() = default;
    /// That resource in every theme.
    ThemeResourceDefinition(std::string id, ResourceID resource_id);

    ResourceID get_resource_id(std::string_view theme) const;
    Engine::Task<> apply_theme_async(Target target, std::string theme, Token token) const override;

private:
    std::vector<ThemeResource> m_resources;
};

}  // namespace Trel
