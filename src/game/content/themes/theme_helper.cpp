/*
 * Puts a sprite on an icon widget, asking the brand's theme first and the main world's loaded
 * atlases second.
 */
#include "game/content/themes/theme_helper.h"

#include "game/content/themes/theme_manager_trel.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

Engine::Task<> ThemeHelper::set_brand_icon_async(Engine::Ref<WidgetIcon> widget_icon, std::string sprite_id) {
    if (!widget_icon || sprite_id.empty()) co_return;
    const auto token = widget_icon->CancellationSourceDisable().token();
    SpriteInfo info = co_await ThemeManager::get_sprite_async(sprite_id, ThemeManagerTrel::BrandingTheme(), token);
    if (info.SpriteName.empty()) info = ThemeManagerTrel::get_sprite_info_icon(WorldType::Main, sprite_id);
    // The widget may be gone after the wait, so the reference is tested again.
    if (widget_icon) widget_icon->set_sprite(info);
}

}  // namespace Trel
