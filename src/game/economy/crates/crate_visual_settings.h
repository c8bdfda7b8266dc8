/*
 * Declares the settings asset that names crate sprites, and the row type that overrides those
 * names for one visual. The static getters work on the instance behind Data(), which load() sets
 * up, so callers need no reference of their own.
 */
#pragma once

#include <vector>

#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// For a visual whose sprites are not named by the default formats.
class CrateVisualDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<CrateVisualDefinition>& type);

    // Compared exactly with the id that is asked for; if two rows share an id, the first is used.
    std::string m_crate_visual_id;
    // Empty means no override for this state.
    std::string m_sprite_closed;
    std::string m_sprite_opened;
};

/// The sprites of each crate visual. Until `load`, every name is empty.
class CrateVisualSettings : public ManagerScriptable<CrateVisualSettings> {
public:
    static constexpr std::string_view ASSET_RESOURCE_PATH = "CrateVisualSettings";

    static void describe(Engine::TypeInfo<CrateVisualSettings>& type);

    /// Also sets them up.
    static Engine::Ref<CrateVisualSettings> load();

    // Unlike get_sprite, these two log nothing when the settings are not loaded.
    static std::string SpriteVideoBonusClosed() { return Data() ? Data()->m_sprite_video_bonus_closed : ""; }
    static std::string SpriteVideoBonusOpened() { return Data() ? Data()->m_sprite_video_bonus_opened : ""; }
    static std::string get_crate_closed_sprite(std::string_view crate_visual_id);
    static std::string get_crate_opened_sprite(std::string_view crate_visual_id);

private:
    // The two member pointers must name the same state, or a closed crate could fall back to an
    // opened sprite.
    static std::string get_sprite(std::string_view crate_visual_id, std::string CrateVisualDefinition::* sprite,
                                  std::string CrateVisualSettings::* default_format);

    // Both formats need the {0}, or different visuals would share one default name.
    std::string m_default_sprite_closed_format = "Sprite{0}_Closed";
    std::string m_default_sprite_opened_format = "Sprite{0}_Open";
    std::string m_sprite_video_bonus_closed = "SpriteCrate09_Closed";
    std::string m_sprite_video_bonus_opened = "SpriteCrate09_Open";
    std::vector<CrateVisualDefinition> m_crate_visuals;
};

}  // namespace Trel
