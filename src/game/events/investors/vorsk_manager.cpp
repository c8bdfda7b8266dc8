/*
 * Builds the localization keys and texture ids of investors from the enum name of their lineage. A
 * VorskID is turned into a lineage first, and the lineage then gives the world and the name
 * suffix. The player has no lineage and goes straight to the shared texture helper with a fixed
 * suffix in the main world.
 */
#include "game/events/investors/vorsk_manager.h"

#include "engine/kit/localization.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/events/investors/vorsk_puppet_settings.h"
#include "game/spine/text/string_helper.h"

namespace Trel {
namespace {

constexpr std::string_view LOCALIZATION_KEY_FORMAT_DISPLAY_NAME_VORSK = "DISPLAY_NAME_VORSK_{0}";
constexpr std::string_view TEXTURE_FORMAT_MAIN = "Assets/Art/Textures/Vorsks/{0}";
constexpr std::string_view TEXTURE_FORMAT_FESTIVAL = "Assets/DLC/Festivals/{1}/Art/Textures/Vorsks/{0}";

std::string suffix_of(LineageType lineage) {
    // Localization keys and texture file names both end in this suffix, so renaming a lineage's
    // enum member changes what both look up.
    return StringHelper::remove(Engine::enum_name(lineage), {"Lineage"});
}

ResourceID texture_id(WorldType world, std::string_view suffix, VorskTextureType type) {
    // The choice below treats whatever is not Bust as Full, so without this check an Invalid type
    // would get the name of a full portrait.
    if (type != VorskTextureType::Bust && type != VorskTextureType::Full) return {};
    // For the suffix Player00 this gives T_VorskBustPlayer00 or T_VorskPlayer00.
    const auto file = Engine::format(type == VorskTextureType::Bust ? "T_VorskBust{0}" : "T_Vorsk{0}", suffix);
    return ResourceIDTrel::create_texture(world, TEXTURE_FORMAT_MAIN, TEXTURE_FORMAT_FESTIVAL, file, world);
}

}  // namespace

void VorskManager::setup() {
    if (const auto settings = VorskPuppetSettings::load()) settings->setup();
}

std::string VorskManager::get_vorsk_display_name(LineageType lineage) {
    if (LineageEnums::get_world(lineage) == WorldType::Invalid) return "";
    return Engine::Localization::Get(Engine::format(LOCALIZATION_KEY_FORMAT_DISPLAY_NAME_VORSK, suffix_of(lineage)));
}

ResourceID VorskManager::get_vorsk_texture_name(LineageType lineage, VorskTextureType type) {
    const WorldType world = LineageEnums::get_world(lineage);
    // A lineage without a world returns quietly; the error below is for a type that yields no id.
    if (world == WorldType::Invalid) return {};

    const auto id = texture_id(world, suffix_of(lineage), type);
    if (id.IsNull()) Ostrik::DebugManager::log_error("VorskManager", "Invalid vorsk_texture_type");
    return id;
}

ResourceID VorskManager::get_vorsk_texture_name(VorskID id, VorskTextureType type) {
    // The player must branch off before the lineage lookup, because get_lineage answers Invalid
    // for it and no portrait could be chosen from that.
    return id == VorskID::Player ? get_vorsk_player_texture_name(type)
                                 : get_vorsk_texture_name(VorskEnums::get_lineage(id), type);
}

ResourceID VorskManager::get_vorsk_player_texture_name(VorskTextureType type) {
    // Unlike the lineage overload, this one returns a null id for an unsupported type without
    // logging.
    return texture_id(WorldType::Main, "Player00", type);
}

}  // namespace Trel
