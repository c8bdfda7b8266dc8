/*
 * Declares the layers and adds the spine's scene components, managers and settings to the engine's
 * type registry. It keeps no state of its own.
 */
#include "game/spine/register_types.h"

#include "game/spine/helpers/layer_definitions.h"
#include "game/spine/helpers/temp_object_containers.h"
#include "game/spine/loading/loading_scene_logic.h"
#include "game/spine/loading/loading_scene_redirect.h"
#include "game/spine/main/main.h"
#include "game/spine/saving/save_snapshot_manager.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/text/localization_manager.h"
#include "game/spine/text/string_settings.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {

void register_spine_types() {
    LayerDefinitions::declare();
    Engine::Types::add<LoadingSceneLogic, LoadingSceneRedirect, Main>();
    // Registration is separate from setup: SaveSnapshotManager, for one, gets its instance in
    // on_create and its list of files in setup.
    Engine::Types::add<LocalizationManager, SaveSnapshotManager, StringSettings, TempObjectContainers, TrelSettings,
                       WorldManager>();
}

}  // namespace Trel
