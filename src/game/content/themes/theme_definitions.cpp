/*
 * Picks the value that fits a theme from a definition's list and puts it on a target. Colours are
 * applied at once, while sprites, textures and resources first wait for ResourceManager. Lookups
 * take the first matching value in list order, and applying falls back to the default theme, for
 * sprites and textures also when the asset could not be had. Coroutines take the theme by value,
 * since a reference could dangle once they are suspended.
 */
#include "game/content/themes/theme_definitions.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "engine/kit/widgets/kit_texture.h"
#include "engine/render/texture.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/themes/theme_manager.h"

namespace Trel {
namespace {

using Engine::Ref;
using Engine::Task;
using Engine::TypeInfo;

// The fallback is reached only when nothing matches, so a "*" value in the list rules it out. Null
// when the default theme has no match either. The pointer leads into the given vector.
template <class Value>
const Value* find_match_or_default(const std::vector<Value>& values, std::string_view theme) {
    const Value* value = ThemeElementDefinition::find_match(values, theme);
    return value ? value : ThemeElementDefinition::find_match(values, ThemeManager::Default());
}

// A named id wins over the format. With neither, the null id is returned for the caller to test.
// For the theme "Moon", the format is filled with "Moon" and the extension is kept separately in
// the id.
ResourceID named_or_formatted(const ResourceID& named, std::string_view path_format, std::string_view theme,
                              std::string_view extension) {
    if (!named.IsNull() || path_format.empty()) return named;
    return {Engine::format(path_format, theme), extension};
}

}  // namespace

void ThemeElementDefinition::ThemeValue::describe(TypeInfo<ThemeValue>& type) {
    type.field("m_theme", &ThemeValue::m_theme);
}

// "Moon*" matches "Moon" and "MoonBase", but not "moon", as case counts. "*" leaves an empty
// prefix, which every theme starts with. A pattern without a final star must equal the theme.
bool ThemeElementDefinition::ThemeValue::is_match(std::string_view theme) const {
    const std::string_view pattern = m_theme;
    return pattern.ends_with('*') ? theme.starts_with(pattern.substr(0, pattern.size() - 1)) : theme == pattern;
}

int ThemeElementDefinition::ThemeValue::CompareTo(const ThemeValue& other) const {
    // Counts 0 for "Moon", 1 for "Moon*" and 2 for "*", so the difference sorts exact names first.
    // Equal counts are ordered by their text.
    const auto breadth = [](const std::string& pattern) { return pattern.ends_with('*') + (pattern == "*"); };
    const int difference = breadth(m_theme) - breadth(other.m_theme);
    return difference != 0 ? difference : m_theme.compare(other.m_theme);
}

void ThemeElementDefinition::describe(TypeInfo<ThemeElementDefinition>& type) {
    type.field("m_id", &ThemeElementDefinition::m_id);
}

// Colours

void ThemeColorDefinition::ThemeColor::describe(TypeInfo<ThemeColor>& type) {
    // The base is registered too, because m_theme is described there and not here.
    type.base<ThemeValue>()
        .field("m_color", &ThemeColor::m_color)
        .field("m_effect_color", &ThemeColor::m_effect_color)
        .field("m_apply_gradient", &ThemeColor::m_apply_gradient)
        .field("m_gradient_top", &ThemeColor::m_gradient_top)
        .field("m_gradient_bottom", &ThemeColor::m_gradient_bottom);
}

void ThemeColorDefinition::describe(TypeInfo<ThemeColorDefinition>& type) {
    type.base<ThemeElementDefinition>().field("m_colors", &ThemeColorDefinition::m_colors);
}

ThemeColorDefinition::ThemeColorDefinition(std::string id, const Engine::KitWidget& widget) {
    m_id = std::move(id);
    // The new entry keeps its default pattern "*", which is why it fits every theme. Only the main
    // colour is copied; the effect colour stays white and the gradient off.
    m_colors.emplace_back().m_color = widget.Color();
}

std::optional<Engine::Color> ThemeColorDefinition::get_color(std::string_view theme) const {
    const auto* value = find_match(m_colors, theme);
    return value ? std::optional(value->m_color) : std::nullopt;
}

// Not a coroutine: the work is finished on return, so there is no wait for the token to cut short.
Task<> ThemeColorDefinition::apply_theme_async(Target target, std::string theme, Token) const {
    const auto widget = target.as<Engine::KitWidget>();
    const auto* value = widget && !theme.empty() ? find_match_or_default(m_colors, theme) : nullptr;
    if (!value) return {};

    widget->set_color(value->m_color);
    const auto label = widget.as<Engine::KitLabel>();
    if (label) label->set_effect_color(value->m_effect_color);
    // Other widgets take the main colour alone. The gradient's colours go in before its switch, so
    // that turning it on does not show the old ones.
    if (label || widget.as<Engine::KitSprite>()) {
        widget->set_gradient_bottom(value->m_gradient_bottom);
        widget->set_gradient_top(value->m_gradient_top);
        widget->set_has_gradient(value->m_apply_gradient);
    }
    return {};
}

// Sprites

void ThemeSpriteDefinition::ThemeSprite::describe(TypeInfo<ThemeSprite>& type) {
    type.base<ThemeValue>()
        .field("m_sprite_name", &ThemeSprite::m_sprite_name)
        .field("m_resource_id", &ThemeSprite::m_resource_id)
        .field("m_atlas_path_format", &ThemeSprite::m_atlas_path_format);
}

void ThemeSpriteDefinition::describe(TypeInfo<ThemeSpriteDefinition>& type) {
    type.base<ThemeElementDefinition>().field("m_sprites", &ThemeSpriteDefinition::m_sprites);
}

ResourceID ThemeSpriteDefinition::get_atlas_resource_id(const ThemeSprite* theme_sprite, std::string_view theme) {
    // Accepts null so that the result of find_match can be passed on untested.
    if (!theme_sprite) return {};
    return named_or_formatted(theme_sprite->m_resource_id, theme_sprite->m_atlas_path_format, theme, ".asset");
}

Task<SpriteInfo> ThemeSpriteDefinition::get_sprite_info_internal(std::string theme, Token token) const {
    // Points into m_sprites and is read again after the wait, so the definition must outlive the
    // task and the list must not change meanwhile.
    const auto* value = find_match(m_sprites, theme);
    const ResourceID atlas_id = get_atlas_resource_id(value, theme);
    // The empty info is not valid, which sends get_sprite_info_async on to the default theme.
    if (atlas_id.IsNull()) co_return {};

    const auto atlas = co_await ResourceManager::load_async<Engine::Atlas>(atlas_id);
    token.throw_if_cancelled();
    co_return SpriteInfo{atlas, value->m_sprite_name};
}

Task<SpriteInfo> ThemeSpriteDefinition::get_sprite_info_async(std::string theme, Token token) const {
    SpriteInfo info = co_await get_sprite_info_internal(theme, token);
    // Covers a missing match, a missing atlas and an empty sprite name alike. The second pass also
    // fills the path format with the default theme's name: if a "*" value yields no atlas for
    // "Moon", the same value is tried with the default name.
    if (!info.IsValid()) info = co_await get_sprite_info_internal(ThemeManager::Default(), token);
    token.throw_if_cancelled();
    co_return info;
}

Task<> ThemeSpriteDefinition::apply_theme_async(Target target, std::string theme, Token token) const {
    const auto sprite = target.as<Engine::KitSprite>();
    if (!sprite || theme.empty()) co_return;

    const SpriteInfo info = co_await get_sprite_info_async(theme, token);
    // Tested again because the sprite may have been destroyed during the wait.
    if (!sprite) co_return;
    // If the default theme gave nothing either, the empty atlas and name are still set.
    sprite->set_atlas(info.Atlas);
    sprite->set_sprite_name(info.SpriteName);
}

// Textures

void ThemeTextureDefinition::ThemeTexture::describe(TypeInfo<ThemeTexture>& type) {
    type.base<ThemeValue>()
        .field("m_resource_id", &ThemeTexture::m_resource_id)
        .field("m_path_format", &ThemeTexture::m_path_format);
}

void ThemeTextureDefinition::describe(TypeInfo<ThemeTextureDefinition>& type) {
    type.base<ThemeElementDefinition>().field("m_textures", &ThemeTextureDefinition::m_textures);
}

ResourceID ThemeTextureDefinition::get_texture_resource_id(std::string_view theme) const {
    const auto* value = find_match(m_textures, theme);
    return value ? named_or_formatted(value->m_resource_id, value->m_path_format, theme, ".png") : ResourceID();
}

Task<Ref<Engine::Texture>> ThemeTextureDefinition::get_texture_async(std::string theme, Token token) const {
    // Without a match the id is null; for an id with no path, load_async returns an invalid
    // handle, and that is what is awaited.
    const auto texture = co_await ResourceManager::load_async<Engine::Texture>(get_texture_resource_id(theme));
    token.throw_if_cancelled();
    co_return texture;
}

Task<> ThemeTextureDefinition::apply_theme_async(Target target, std::string theme, Token token) const {
    const auto widget = target.as<Engine::KitTexture>();
    if (!widget || theme.empty()) co_return;

    auto texture = co_await get_texture_async(theme, token);
    // Runs when no value matched and also when one did but gave no texture. A cancelled token
    // throws inside the call, before the widget is touched.
    if (!texture) texture = co_await get_texture_async(ThemeManager::Default(), token);
    if (widget) widget->set_main_texture(texture);
}

// Resources

void ThemeResourceDefinition::ThemeResource::describe(TypeInfo<ThemeResource>& type) {
    type.base<ThemeValue>().field("m_resource_id", &ThemeResource::m_resource_id);
}

void ThemeResourceDefinition::describe(TypeInfo<ThemeResourceDefinition>& type) {
    type.base<ThemeElementDefinition>().field("m_resources", &ThemeResourceDefinition::m_resources);
}

ThemeResourceDefinition::ThemeResourceDefinition(std::string id, ResourceID resource_id) {
    m_id = std::move(id);
    // The default pattern "*" makes this single entry fit every theme.
    m_resources.emplace_back().m_resource_id = std::move(resource_id);
}

ResourceID ThemeResourceDefinition::get_resource_id(std::string_view theme) const {
    // Falls back only when nothing matches. A matching value with a null id is returned as it is,
    // and apply_theme_async then attaches nothing.
    const auto* value = find_match_or_default(m_resources, theme);
    return value ? value->m_resource_id : ResourceID();
}

Task<> ThemeResourceDefinition::apply_theme_async(Target target, std::string theme, Token) const {
    const auto node = target.as<Engine::SceneObject>();
    const ResourceID id = get_resource_id(theme);
    // Must come before the attachment, which destroys the node's children first: without an id the
    // present ones stay.
    if (!node || theme.empty() || id.IsNull()) co_return;

    const auto attachment = ResourceManager::attach_resource_async(id, node);
    co_await attachment;
    // Rethrown so that this task fails with the attachment's own exception.
    if (attachment.Failure()) std::rethrow_exception(attachment.Failure());
}

}  // namespace Trel
