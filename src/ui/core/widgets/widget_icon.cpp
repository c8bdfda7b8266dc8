/*
 * Shows a picture from a sprite, a texture or a material and fits it into a box of set width and
 * height. The setters share one path: hide the icon if there is nothing to show, otherwise
 * activate it, assign the picture, call clamp and pass the picture on to the silhouette. clamp
 * fits the size at once or defers it, and clamp_size does the arithmetic from the picture's native
 * size. The async versions wait for a load and then use the plain setters.
 */
#include "ui/core/widgets/widget_icon.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/widgets/kit_root.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "engine/kit/widgets/kit_texture.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/resource_manager.h"

namespace Trel {

using namespace Engine;

void WidgetIcon::describe(TypeInfo<WidgetIcon>& type) {
    type.base<WidgetBase>()
        .field("m_sprite", &WidgetIcon::m_sprite)
        .field("m_texture", &WidgetIcon::m_texture)
        .field("m_silhouette", &WidgetIcon::m_silhouette)
        .field("m_width", &WidgetIcon::m_width)
        .field("m_height", &WidgetIcon::m_height)
        .field("m_small_width", &WidgetIcon::m_small_width)
        .field("m_small_height", &WidgetIcon::m_small_height)
        .field("m_is_clamped", &WidgetIcon::m_is_clamped)
        .field("m_is_free_aspect_ratio", &WidgetIcon::m_is_free_aspect_ratio);
}

// The sprite wins if both are assigned; with neither, the result is null, which callers have to
// check.
Ref<KitWidget> WidgetIcon::picture() const {
    return m_sprite ? Ref<KitWidget>(m_sprite) : Ref<KitWidget>(m_texture);
}

std::string WidgetIcon::SpriteName() const {
    return m_sprite ? m_sprite->SpriteName() : "";
}

std::string WidgetIcon::TextureName() const {
    return m_texture && m_texture->MainTexture() ? m_texture->MainTexture()->Name() : "";
}

bool WidgetIcon::IsAnchored() const {
    return picture() && picture()->IsAnchored();
}

// The child node is created on the first call and reused after that, but its position is worked
// out again each time, as the sprite may have changed size.
WidgetBase::Node WidgetIcon::Center() {
    if (!m_center) m_center = SceneObject::create("Center", &Owner());
    m_center->set_local_position({UIHelper::local_center(m_sprite), 0});
    return m_center;
}

// Chooses per axis, and a small size of zero falls back to the normal one. At text scale 1.5, a
// box of 100 by 80 with small width 60 and small height 0 gives 60 by 80.
Vec2 WidgetIcon::box() const {
    const bool is_small = KitRoot::TextScale() > 1;
    return Vec2(is_small && m_small_width ? m_small_width : m_width,
                is_small && m_small_height ? m_small_height : m_height);
}

// Only an icon with a box of its own for a small window follows the window's text scale.
void WidgetIcon::add_listeners() {
    WidgetBase::add_listeners();
    if (m_small_width || m_small_height) KitRoot::on_text_scale_changed_event.subscribe(this, &WidgetIcon::clamp);
}

void WidgetIcon::remove_listeners() {
    WidgetBase::remove_listeners();
    KitRoot::on_text_scale_changed_event.unsubscribe(this, &WidgetIcon::clamp);
}

// Refits the picture at once or through the deferred path. A width below 1 sets no limit on this
// axis unless the aspect ratio is free.
void WidgetIcon::set_width(int width) {
    m_width = width;
    clamp();
}

void WidgetIcon::set_height(int height) {
    m_height = height;
    clamp();
}

// Returns false so that a setter can hide the icon and report failure in one statement.
bool WidgetIcon::hide() {
    Owner().set_active(false);
    return false;
}

// Logs the problem with the object's path and leaves the icon's visibility alone, unlike hide().
bool WidgetIcon::refuse(std::string_view problem) const {
    Ostrik::DebugManager::log_error(fmt::format("WidgetIcon: [{}] {}\n{}", Name(), problem, Owner().Path()));
    return false;
}

// An empty name counts as "no icon" and hides it, while a missing component, atlas or sprite is
// logged as an error. A given atlas is assigned before the name is looked up, so it stays on the
// sprite even when the lookup fails.
bool WidgetIcon::set_sprite(const std::string& sprite_name, const AtlasRef& atlas) {
    if (sprite_name.empty()) return hide();
    if (!m_sprite) return refuse("has no sprite component to assign");
    if (atlas) m_sprite->set_atlas(atlas);
    if (!m_sprite->Atlas()) return refuse("has a null atlas");
    if (!m_sprite->Atlas()->has_sprite(sprite_name))
        return refuse(fmt::format("unable to find sprite [{}] in {}", sprite_name, m_sprite->Atlas()->Name()));

    Owner().set_active(true);
    m_sprite->set_sprite_name(sprite_name);
    // Has to follow the new name, because the fit starts from the native size of the current
    // sprite.
    clamp();
    // A button on the same object holds its own normal sprite, which must match the icon's.
    if (const auto button = Owner().get_component<KitButton>()) button->set_normal_sprite(sprite_name);
    if (m_silhouette) m_silhouette->set_sprite(sprite_name, atlas);
    return true;
}

// The atlas in the sprite info comes first; the fallback is for an info without one.
bool WidgetIcon::set_sprite(const SpriteInfo& sprite_info, const AtlasRef& fallback_atlas) {
    return set_sprite(sprite_info.SpriteName, sprite_info.Atlas ? sprite_info.Atlas : fallback_atlas);
}

Task<> WidgetIcon::set_sprite_async(Task<SpriteInfo> sprite_info_task, AtlasRef fallback_atlas) {
    const CancellationToken token = CancellationSourceDisable().token();
    const SpriteInfo sprite_info = co_await sprite_info_task;
    // If the token was cancelled during the wait, this throws before the icon is touched.
    token.throw_if_cancelled();
    set_sprite(sprite_info, fallback_atlas);
}

// When the load yields no atlas, the icon stays as it was.
Task<> WidgetIcon::set_sprite_async(std::string sprite_name, LoadHandle<Atlas> atlas_handle) {
    if (const auto atlas = co_await atlas_handle) set_sprite(sprite_name, atlas);
}

// A missing texture component hides the icon here without logging, whereas the overload that takes
// a name logs it.
bool WidgetIcon::set_texture(const Ref<Engine::Texture>& texture) {
    if (!m_texture || !texture) return hide();
    Owner().set_active(true);
    m_texture->set_main_texture(texture);
    clamp();
    if (m_silhouette) m_silhouette->set_texture(texture);
    return true;
}

// Not a coroutine: the checks run during the call, and the name is used before it returns, so the
// reference need not outlive it. The first two cases return an empty task.
Task<> WidgetIcon::set_texture_async(const std::string& texture_name) {
    if (texture_name.empty()) {
        hide();
    } else if (!m_texture) {
        refuse("has no texture component to assign");
    } else {
        return set_texture_async(ResourceManager::load_texture_async(texture_name));
    }
    return {};
}

Task<> WidgetIcon::set_texture_async(LoadHandle<Engine::Texture> texture_handle) {
    const CancellationToken token = CancellationSourceDisable().token();
    const auto texture = co_await texture_handle;
    token.throw_if_cancelled();
    set_texture(texture);
}

// Clears the texture but leaves the icon active and its size unchanged.
void WidgetIcon::unload_texture() {
    if (m_texture) m_texture->set_main_texture(nullptr);
}

bool WidgetIcon::set_material(const Ref<Material>& material) {
    if (!m_texture || !material) return hide();
    Owner().set_active(true);
    // Clears a texture left by an earlier set_texture, so it does not stay assigned alongside the
    // new material.
    m_texture->set_main_texture(nullptr);
    m_texture->set_material(material);
    clamp();
    if (m_silhouette) m_silhouette->set_material(material);
    return true;
}

// A material that fails to load as null hides the icon through set_material.
Task<> WidgetIcon::set_material_async(Trel::ResourceID resource_id) {
    set_material(co_await ResourceManager::load_async<Material>(resource_id));
}

void WidgetIcon::set_alpha(float alpha) {
    UIHelper::set_alpha(std::array<Ref<KitWidget>, 2>{m_sprite, m_texture}, alpha);
}

void WidgetIcon::set_color(Color color) {
    UIHelper::set_color(std::array<Ref<KitWidget>, 2>{m_sprite, m_texture}, color);
}

// An anchored picture in an active hierarchy is resized later through the coroutine helper, so its
// size may still be the old one when a setter returns. In other cases the fit is immediate.
void WidgetIcon::clamp() {
    if (!IsAnchored() || !Owner().IsActiveInHierarchy()) return clamp_size();
    Ostrik::CoroutineHelper::wait_to_call(this, {this, &WidgetIcon::clamp_size}, m_wait_to_clamp_size);
}

// Scales the native size by the tighter of the two limits. A 200 by 100 picture in a 100 by 100
// box gets min(0.5, 1) = 0.5 and ends at 100 by 50. With no limit on either axis the scale is 1.
void WidgetIcon::clamp_size() {
    const auto widget = picture();
    if (!widget) return;
    widget->set_aspect_mode(KitAspect::Free);
    // Brings back the native size first; otherwise each call would scale the result of the last
    // one.
    widget->make_pixel_perfect();
    const Vec2 box = this->box();
    if (m_is_free_aspect_ratio) return set_size(static_cast<int>(box.y), static_cast<int>(box.x));

    const glm::dvec2 native = widget->Size();
    // Guards the divisions below against a picture with no size.
    if (native.x <= 0 || native.y <= 0) return;
    // The huge start value is used just when a limit follows, so at least one of the next two
    // lines replaces it.
    double scale = box.x >= 1 || box.y >= 1 ? std::numeric_limits<double>::max() : 1;
    if (box.x >= 1) scale = std::min(scale, box.x / native.x);
    if (box.y >= 1) scale = std::min(scale, box.y / native.y);
    // A clamped icon may shrink but not grow: a 50 by 50 picture in a 100 by 100 box has scale 2,
    // cut to 1.
    if (m_is_clamped) scale = std::min(scale, 1.0);
    // The side that touches the box must not lose a pixel to rounding.
    const glm::dvec2 size = native * scale + 1e-6;
    // The casts drop the fraction, so a product of 99.9999999 reaches 100 thanks to the small
    // addition instead of falling to 99. Height is the first argument.
    set_size(static_cast<int>(size.y), static_cast<int>(size.x));
}

// Relies on clamp_size having checked that a picture exists. The silhouette takes the numbers as
// its box and fits itself, so its own settings still apply.
void WidgetIcon::set_size(int height, int width) {
    picture()->set_size(Vec2(std::max(width, 0), std::max(height, 0)));
    if (!m_silhouette) return;
    m_silhouette->set_height(height);
    m_silhouette->set_width(width);
}

}  // namespace Trel
