/*
 * Turns a crate visual id into the name of its closed or opened sprite. Both public getters hand
 * get_sprite a pair of member pointers, one for the row's own sprite and one for the matching
 * default format. A row that names a sprite wins; otherwise the name is built from the format. The
 * lookups read the shared instance, so load() has to come first.
 */
#include "game/economy/crates/crate_visual_settings.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/format.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Trel {

void CrateVisualDefinition::describe(Engine::TypeInfo<CrateVisualDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_crate_visual_id", &CrateVisualDefinition::m_crate_visual_id)
        .field("m_sprite_closed", &CrateVisualDefinition::m_sprite_closed)
        .field("m_sprite_opened", &CrateVisualDefinition::m_sprite_opened);
}

void CrateVisualSettings::describe(Engine::TypeInfo<CrateVisualSettings>& type) {
    type.base<Engine::DataAsset>()
        .field("m_default_sprite_closed_format", &CrateVisualSettings::m_default_sprite_closed_format)
        .field("m_default_sprite_opened_format", &CrateVisualSettings::m_default_sprite_opened_format)
        .field("m_sprite_video_bonus_closed", &CrateVisualSettings::m_sprite_video_bonus_closed)
        .field("m_sprite_video_bonus_opened", &CrateVisualSettings::m_sprite_video_bonus_opened)
        .field("m_crate_visuals", &CrateVisualSettings::m_crate_visuals);
}

Engine::Ref<CrateVisualSettings> CrateVisualSettings::load() {
    // A second call returns the instance that is already set up and does not load the asset again.
    if (Data()) return Data();
    if (const auto settings = load_resource(ASSET_RESOURCE_PATH)) settings->setup();
    // Read again after setup rather than taken from the loaded asset, so a failed load leaves the
    // result null.
    return Data();
}

std::string CrateVisualSettings::get_crate_closed_sprite(std::string_view crate_visual_id) {
    return get_sprite(crate_visual_id, &CrateVisualDefinition::m_sprite_closed,
                      &CrateVisualSettings::m_default_sprite_closed_format);
}

std::string CrateVisualSettings::get_crate_opened_sprite(std::string_view crate_visual_id) {
    return get_sprite(crate_visual_id, &CrateVisualDefinition::m_sprite_opened,
                      &CrateVisualSettings::m_default_sprite_opened_format);
}

std::string CrateVisualSettings::get_sprite(std::string_view crate_visual_id,
                                            std::string CrateVisualDefinition::* sprite,
                                            std::string CrateVisualSettings::* default_format) {
    // Before load() this logs an error and gives an empty name instead of dereferencing null.
    if (!Data()) {
        Ostrik::DebugManager::log_error("CrateVisualSettings has not been setup");
        return {};
    }
    const auto& settings = *Data();
    const auto visual =
        std::ranges::find(settings.m_crate_visuals, crate_visual_id, &CrateVisualDefinition::m_crate_visual_id);
    // A row may override just one of its two sprites; the one left empty still takes the default
    // format.
    if (visual != settings.m_crate_visuals.end() && !((*visual).*sprite).empty()) return (*visual).*sprite;
    // The id replaces {0}, so "Crate03" with the format "Sprite{0}_Closed" gives
    // "SpriteCrate03_Closed". An id with no row ends up here too, and is not reported.
    return Engine::format(settings.*default_format, crate_visual_id);
}

}  // namespace Trel
