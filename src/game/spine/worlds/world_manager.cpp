/*
 * Builds the names of worlds: a variant's name puts the world first, and a display name is looked
 * up by a key made from the world.
 */
#include "game/spine/worlds/world_manager.h"

#include "engine/kit/localization.h"

namespace Trel {

std::string WorldManager::create_variant_name(std::string_view variant, WorldType world) {
    return fmt::format("{}_{}", world, variant);
}

std::string WorldManager::get_display_name(WorldType world) {
    if (world == WorldType::Main || world == WorldType::Invalid) return "";
    return Engine::Localization::Get(Engine::format(LOCALIZATION_KEY_DISPLAY_NAME, world));
}

}  // namespace Trel
