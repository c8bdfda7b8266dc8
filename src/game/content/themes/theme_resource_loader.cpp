/*
 * Swaps the resource instance under the owner object when a theme is applied. Each application
 * first hands the previous instance back to its pool, then resolves the element's ID in the theme
 * to a resource, attaches it and remembers its ResourceBase for the next release or for
 * on_disable. The brand variant runs the same path with the branding theme and also reacts to
 * brand changes.
 */
#include "game/content/themes/theme_resource_loader.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/scene/component_extensions.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/themes/theme_manager_trel.h"

namespace Trel {

void ThemeResourceLoader::describe(Engine::TypeInfo<ThemeResourceLoader>& type) {
    type.base<ThemeFollower>();
}

void ThemeResourceLoader::on_disable() {
    ThemeFollower::on_disable();
    release_resource();
}

void ThemeResourceLoader::release_resource() {
    // The member is emptied before the call, so a second release, such as on_disable after a new
    // theme has begun, finds null and does nothing.
    if (const auto resource = std::exchange(m_resource, nullptr)) resource->return_to_pool(true);
}

Engine::Task<> ThemeResourceLoader::apply_theme_async(std::string theme, Token token) {
    release_resource();
    const ResourceID id = ThemeManager::get_resource_id(ID(), theme);
    if (id.IsNull()) {
        Ostrik::ComponentExtensions::destroy_children(&Owner());
        co_return;
    }

    const auto attachment = ResourceManager::attach_resource_async(id, &Owner());
    const auto object = co_await attachment;
    // It arrived too late to be among the children that a later application cleared.
    if (token.is_cancelled() && object) object->destroy();
    // Cancellation is tested before failure, so a cancelled application ends as cancelled even if
    // its load failed too.
    token.throw_if_cancelled();
    if (attachment.Failure()) std::rethrow_exception(attachment.Failure());
    if (!object) co_return;

    object->set_active(true);
    m_resource = object->get_component<ResourceBase>();
}

void ThemeResourceLoaderBrand::describe(Engine::TypeInfo<ThemeResourceLoaderBrand>& type) {
    type.base<ThemeResourceLoader>();
}

void ThemeResourceLoaderBrand::add_listeners() {
    ThemeResourceLoader::add_listeners();
    ThemeManagerTrel::on_brand_changed_event.subscribe(this, &ThemeResourceLoaderBrand::on_brand_changed_listener);
}

void ThemeResourceLoaderBrand::remove_listeners() {
    ThemeResourceLoader::remove_listeners();
    ThemeManagerTrel::on_brand_changed_event.unsubscribe(this, &ThemeResourceLoaderBrand::on_brand_changed_listener);
}

Engine::Task<> ThemeResourceLoaderBrand::apply_theme_async(std::string, Token token) {
    return ThemeResourceLoader::apply_theme_async(ThemeManagerTrel::BrandingTheme(), std::move(token));
}

}  // namespace Trel
