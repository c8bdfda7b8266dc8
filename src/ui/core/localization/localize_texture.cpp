/*
 * Picks the texture for a language and shows it, at each enabling and whenever OnLocalize is
 * called. Both go through set_language_async, which uses a texture at hand or loads one by its id,
 * and hands it to set_texture when ready. m_language decides which of several overlapping requests
 * may still show its result.
 */
#include "ui/core/localization/localize_texture.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_texture.h"
#include "game/content/resources/async_operation_helper.h"
#include "game/content/resources/resource_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

using namespace Engine;

void LocalizeTexture::LocalizedTexture::describe(TypeInfo<LocalizedTexture>& type) {
    type.field("language", &LocalizedTexture::language)
        .field("texture", &LocalizedTexture::texture)
        .field("texture_id", &LocalizedTexture::texture_id);
}

void LocalizeTexture::describe(TypeInfo<LocalizeTexture>& type) {
    type.base<Component>()
        .field("m_textures", &LocalizeTexture::m_textures)
        .field("m_default_texture", &LocalizeTexture::m_default_texture)
        .field("m_ui_texture", &LocalizeTexture::m_ui_texture)
        .field("m_widget_icon", &LocalizeTexture::m_widget_icon)
        .method("OnLocalize", &LocalizeTexture::OnLocalize);
}

void LocalizeTexture::on_enable() {
    ValidationBehavior::on_enable();
    OnLocalize();
}

AsyncHandle<> LocalizeTexture::load_assets_async() {
    return set_language_async(Localization::Language());
}

LoadHandle<Texture> LocalizeTexture::set_language_async(const std::string& language) {
    // Without m_ui_texture nothing is loaded, even if there is a widget icon.
    if (!m_ui_texture) return Operations::completed(Ref<Texture>());
    // Set before the handle is used, since the callback compares against it.
    m_language = language;

    const auto entry = std::ranges::find(m_textures, language, &LocalizedTexture::language);
    // An empty language gets the default texture even if an entry has an empty name.
    const bool has_entry = entry != m_textures.end() && !language.empty();
    const auto handle = has_entry && !entry->texture
                            ? ResourceManager::load_async<Texture>(entry->texture_id)
                            : Operations::completed(has_entry ? entry->texture : m_default_texture);
    return AsyncOperationHelper::then(handle,
                                      [self = Ref<LocalizeTexture>(this), language](const Ref<Texture>& texture) {
                                          // Loads may finish out of order: if "en" is asked for
                                          // and then "de", a late "en" texture is dropped. The
                                          // language is captured by value because the caller's
                                          // string may be gone by then.
                                          if (self && self->m_language == language) self->set_texture(texture);
                                      });
}

void LocalizeTexture::set_texture(const Ref<Texture>& texture) {
    if (m_widget_icon) {
        m_widget_icon->set_texture(texture);
    } else {
        m_ui_texture->set_main_texture(texture);
    }
}

}  // namespace Trel
