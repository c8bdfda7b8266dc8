/*
 * Sends an editor session that was started in another scene through the loading scene first, so
 * that the boot runs before the game does.
 */
#include "game/spine/loading/loading_scene_redirect.h"

#include "engine/assets/catalogue/catalogue.h"
#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/scene/scene.h"
#include "game/spine/loading/loading_scene_logic.h"

namespace Trel {

void LoadingSceneRedirect::describe(Engine::TypeInfo<LoadingSceneRedirect>& type) {
    type.base<Engine::Component>();
}

void LoadingSceneRedirect::on_create() {
    // One condition is enough to remove the component: the boot has already started in this
    // process, or this is not the editor.
    if (LoadingSceneLogic::LoadingSceneShown() || !Engine::Device::IsEditor()) return destroy();
    for (const auto& root : Engine::Scene::Roots()) {
        // The owner is spared because this method is still running on it. The others go at once,
        // before the loading scene is requested.
        if (root != &Owner()) root->destroy_now();
    }
    Engine::Catalogue::load_scene(fmt::format("{}{}{}", LoadingSceneLogic::SCENE_FOLDER,
                                              LoadingSceneLogic::LOADING_SCENE_NAME,
                                              LoadingSceneLogic::SCENE_EXTENSION));
}

}  // namespace Trel
