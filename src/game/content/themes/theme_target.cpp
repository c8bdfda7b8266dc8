/*
 * Applies a theme to one widget in two layers. The base path asks ThemeManager to dress the widget
 * for its element, then brings the button's normal sprite and the widget's size in line with the
 * result. The brand variant runs that path with the branding theme and, outside the main world,
 * puts colour, sprite and texture overrides chosen by brand on top. The steps are coroutines that
 * share the widget and a cancellation token, which is tested after a wait so that a cancelled
 * application stops changing the widget.
 */
#include "game/content/themes/theme_target.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "engine/kit/widgets/kit_texture.h"
#include "engine/render/texture.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/events/festivals/festival_manager.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {
namespace {

using Engine::KitSprite;
using Engine::KitTexture;
using Engine::Ref;
using Engine::Task;
using Engine::TypeInfo;

// Returns the first entry whose m_brand equals the branding theme, or null; later duplicates are
// ignored. The pointer leads into the vector, and apply_sprite_async reads it again after a wait,
// so the override list must not change while an application runs.
template <class Override>
const Override* find_for_brand(const std::vector<Override>& overrides) {
    const auto found = std::ranges::find(overrides, ThemeManagerTrel::BrandingTheme(), &Override::m_brand);
    return found == overrides.end() ? nullptr : &*found;
}

}  // namespace

void ThemeTarget::describe(TypeInfo<ThemeTarget>& type) {
    type.base<ThemeFollower>()
        .field("m_widget", &ThemeTarget::m_widget)
        .field("m_button", &ThemeTarget::m_button)
        .field("m_make_pixel_perfect", &ThemeTarget::m_make_pixel_perfect);
}

void ThemeTarget::on_create() {
    ThemeFollower::on_create();
    find_own_parts();
}

// Fills only references that are still empty, so parts assigned through the described fields win
// over those found on the owner, and the repeated call in load_assets_async replaces nothing.
void ThemeTarget::find_own_parts() {
    if (!m_widget) m_widget = Owner().get_component<Engine::KitWidget>();
    if (!m_button) m_button = Owner().get_component<Engine::KitButton>();
}

Engine::AsyncHandle<> ThemeTarget::load_assets_async() {
    find_own_parts();
    return start_operation("ThemeTarget.load_assets_async");
}

Task<> ThemeTarget::apply_theme_async(std::string theme, Token token) {
    // The first theme is announced while the manager still applies nothing.
    if (ThemeManager::IsSetup()) m_current_theme = theme;
    return apply_element_async(std::move(theme), std::move(token));
}

Task<> ThemeTarget::apply_element_async(std::string theme, Token token) {
    co_await ThemeManager::apply_theme_async(ID(), m_widget, theme, token);
    token.throw_if_cancelled();

    const auto sprite = m_widget.as<KitSprite>();
    // The button holds a normal sprite of its own. It takes the new name here only if it tweens
    // this very object; a button that drives another object is left alone.
    if (sprite && m_button && m_button->TweenTarget().get() == &Owner())
        m_button->set_normal_sprite(sprite->SpriteName());
    fit_to_picture();
}

// Has to follow the change of picture, because the size depends on what the widget shows at that
// moment. The brand variant therefore calls it a second time after its overrides.
void ThemeTarget::fit_to_picture() const {
    if (m_make_pixel_perfect && (m_widget.as<KitSprite>() || m_widget.as<KitTexture>())) m_widget->make_pixel_perfect();
}

void ThemeTargetBrand::BrandOverrideColor::describe(TypeInfo<BrandOverrideColor>& type) {
    type.field("m_brand", &BrandOverrideColor::m_brand).field("m_color", &BrandOverrideColor::m_color);
}

void ThemeTargetBrand::BrandOverrideSprite::describe(TypeInfo<BrandOverrideSprite>& type) {
    type.field("m_brand", &BrandOverrideSprite::m_brand)
        .field("m_sprite_name", &BrandOverrideSprite::m_sprite_name)
        .field("m_atlas", &BrandOverrideSprite::m_atlas)
        .field("m_atlas_path_format", &BrandOverrideSprite::m_atlas_path_format);
}

void ThemeTargetBrand::BrandOverrideTexture::describe(TypeInfo<BrandOverrideTexture>& type) {
    type.field("m_brand", &BrandOverrideTexture::m_brand)
        .field("m_texture", &BrandOverrideTexture::m_texture)
        .field("m_path_format", &BrandOverrideTexture::m_path_format);
}

void ThemeTargetBrand::describe(TypeInfo<ThemeTargetBrand>& type) {
    type.base<ThemeTarget>()
        .field("m_treat_festival_as_active", &ThemeTargetBrand::m_treat_festival_as_active)
        .field("m_color_overrides", &ThemeTargetBrand::m_color_overrides)
        .field("m_sprite_overrides", &ThemeTargetBrand::m_sprite_overrides)
        .field("m_texture_overrides", &ThemeTargetBrand::m_texture_overrides);
}

void ThemeTargetBrand::add_listeners() {
    ThemeTarget::add_listeners();
    ThemeManagerTrel::on_brand_changed_event.subscribe(this, &ThemeTargetBrand::on_brand_changed_listener);
}

void ThemeTargetBrand::remove_listeners() {
    ThemeTarget::remove_listeners();
    ThemeManagerTrel::on_brand_changed_event.unsubscribe(this, &ThemeTargetBrand::on_brand_changed_listener);
}

// With the flag set, a running festival wins and the next one fills in when CurrentFestival() is
// Invalid; otherwise the current world decides.
WorldType ThemeTargetBrand::World() const {
    if (!m_treat_festival_as_active) return WorldManager::CurrentWorld();
    const WorldType running = FestivalManager::CurrentFestival();
    return running != WorldType::Invalid ? running : FestivalManager::NextFestival();
}

Task<> ThemeTargetBrand::apply_theme_async(std::string, Token token) {
    co_await apply_element_async(ThemeManagerTrel::BrandingTheme(), token);
    const WorldType world = World();
    if (world == WorldType::Main || !Widget()) co_return;

    // Two names are in play from here: the branding theme picks the override entry, this one fills
    // the path formats.
    const std::string theme = ThemeManagerTrel::get_theme(world);
    if (const auto* color = find_for_brand(m_color_overrides)) Widget()->set_color(color->m_color);
    if (const auto sprite = Widget().as<KitSprite>()) co_await apply_sprite_async(sprite, theme, token);
    if (const auto texture = Widget().as<KitTexture>()) co_await apply_texture_async(texture, theme, token);
    fit_to_picture();
}

// Takes its arguments by value, since a reference could dangle once the coroutine is suspended.
Task<> ThemeTargetBrand::apply_sprite_async(Ref<KitSprite> sprite, std::string theme, Token token) {
    const auto* entry = find_for_brand(m_sprite_overrides);
    if (!entry) co_return;

    const auto atlas = co_await get_atlas_override_async(*entry, theme);
    token.throw_if_cancelled();
    // The widget may have been destroyed during the load.
    if (!sprite) co_return;
    // The atlas goes first, so that the name is set against the atlas it belongs to. Without an
    // atlas override the sprite keeps its present one.
    if (atlas) sprite->set_atlas(atlas);
    sprite->set_sprite_name(entry->m_sprite_name);
    if (m_button) m_button->set_normal_sprite(entry->m_sprite_name);
}

Task<> ThemeTargetBrand::apply_texture_async(Ref<KitTexture> widget, std::string theme, Token token) {
    const auto* entry = find_for_brand(m_texture_overrides);
    if (!entry) co_return;

    const auto texture = co_await get_texture_override_async(*entry, theme);
    token.throw_if_cancelled();
    if (widget) widget->set_main_texture(texture);
}

// Each branch returns a handle, so the caller waits in the same way for a ready asset and for a
// load. With the format "Atlases/{0}" and the theme "Winter", the last branch loads
// "Atlases/Winter".
Engine::LoadHandle<Engine::Atlas> ThemeTargetBrand::get_atlas_override_async(const BrandOverrideSprite& entry,
                                                                             const std::string& theme) {
    if (entry.m_atlas) return Engine::Operations::completed(entry.m_atlas);
    if (entry.m_atlas_path_format.empty()) return Engine::Operations::completed(Ref<Engine::Atlas>());
    return ResourceManager::load_atlas_async(Engine::format(entry.m_atlas_path_format, theme));
}

Engine::LoadHandle<Engine::Texture> ThemeTargetBrand::get_texture_override_async(const BrandOverrideTexture& entry,
                                                                                 const std::string& theme) {
    if (entry.m_texture) return Engine::Operations::completed(entry.m_texture);
    if (entry.m_path_format.empty()) return Engine::Operations::completed(Ref<Engine::Texture>());
    return ResourceManager::load_texture_async(Engine::format(entry.m_path_format, theme));
}

}  // namespace Trel
