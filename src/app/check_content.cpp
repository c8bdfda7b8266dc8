#include "app/check_content.h"

#include "engine/animation/animation.h"
#include "engine/assets/content_check.h"
#include "engine/core/temporary_folder.h"
#include "engine/device/folders.h"
#include "engine/scene/scene.h"
#include "game/economy/production_check.h"

namespace App {
namespace {

using namespace Engine;

void check_clips(SceneObject& instance) {
    for (const auto& animation : instance.get_components_in_children<Animation>(true)) animation->bind_clips();
}

}  // namespace

bool check_content() {
    // Assets may read and write as they load, but never the player's data.
    const TemporaryFolder data_folder;
    Folders::open(data_folder.Path());

    ContentCheck check;
    check.add_instance_check(&check_clips);
    check.add_check("Production", &Trel::check_production_data);
    // TODO(balance): set up each world that has data, and report its Trel::find_shop_faults
    const auto faults = check.run();
    Scene::shut_down();
    Folders::close();

    for (const std::string& fault : faults) fmt::print("{}\n", fault);
    fmt::print("Assets: {}, faults: {}\n", check.AssetCount(), faults.size());
    return faults.empty();
}

}  // namespace App
