/*
 * Fills the loading screens with a version, changing hints and, for a festival, its name and
 * picture. Each `on_show_start` calls its base first, so the festival screen already has its
 * version and hints when it adds its own parts. The manifest label is not set by a show: whoever
 * owns the screen calls `refresh_manifest_version`.
 */
#include "ui/loading/screen_loading.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/services/device/user_ids.h"
#include "game/events/festivals/festival_manager.h"
#include "game/spine/text/string_cache.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {

void WidgetLoadingHints::describe(Engine::TypeInfo<WidgetLoadingHints>& type) {
    type.base<WidgetBase>().field("m_label_hints", &WidgetLoadingHints::m_label_hints);
}

void WidgetLoadingHints::on_enable() {
    WidgetBase::on_enable();
    // The handle is kept in `m_coroutine_hints`, by which `is_active` recognises the routine as
    // this widget's own.
    Ostrik::CoroutineHelper::start_coroutine(this, hints_routine(), m_coroutine_hints);
}

// Has no end of its own and runs until it is stopped. The text is set before the wait, so the
// first hint is there at once.
Engine::Routine WidgetLoadingHints::hints_routine() {
    while (true) {
        UIHelper::set_value(m_label_hints, StringCache::get_loading_screen_string());
        co_await Ostrik::CoroutineHelper::WAIT_FOR_SECONDS_05;
    }
}

void ScreenLoading::describe(Engine::TypeInfo<ScreenLoading>& type) {
    type.base<UIBase>()
        .field("m_widget_loading_hints", &ScreenLoading::m_widget_loading_hints)
        .field("m_label_manifest", &ScreenLoading::m_label_manifest)
        .field("m_label_version", &ScreenLoading::m_label_version);
}

void ScreenLoading::refresh_manifest_version() {
    UIHelper::set_value(m_label_manifest, manifest_line());
}

// An id made of nothing but the prefix counts as no id: the line stays empty instead of showing a
// caption with nothing behind it.
std::string ScreenLoading::player_id_line() {
    std::string id = StringHelper::build_account_id();
    if (id.starts_with(Ostrik::UserIDs::PLAYER_ID_PREFIX)) id.erase(0, Ostrik::UserIDs::PLAYER_ID_PREFIX.size());
    return id.empty() ? std::string() : Engine::Localization::Format("LABEL_PLAYER_ID", id);
}

std::string ScreenLoading::manifest_line() {
    const std::string version = StringHelper::build_manifest_version();
    return version.empty() ? std::string() : Engine::Localization::Format("LABEL_CONTENT_VERSION", version);
}

void ScreenLoading::refresh_version() {
    UIHelper::set_value(m_label_version, StringHelper::build_version_number(false));
}

void ScreenLoading::on_show_start() {
    UIBase::on_show_start();
    refresh_version();
    // The hints are optional, so a screen without the widget shows just its labels.
    if (m_widget_loading_hints) m_widget_loading_hints->show();
}

void ScreenLoadingFestival::describe(Engine::TypeInfo<ScreenLoadingFestival>& type) {
    type.base<ScreenLoading>()
        .field("m_icon_festival", &ScreenLoadingFestival::m_icon_festival)
        .field("m_label_festival", &ScreenLoadingFestival::m_label_festival);
}

void ScreenLoadingFestival::on_show_start() {
    ScreenLoading::on_show_start();
    // Read once, so that the picture and the name belong to the same world. The texture is set
    // asynchronously and may appear after the name.
    const WorldType world = WorldManager::CurrentWorld();
    m_icon_festival->set_texture_async(FestivalManager::get_resource_id_festival_texture_00(world));
    UIHelper::set_value(m_label_festival, WorldManager::get_display_name(world));
}

}  // namespace Trel
