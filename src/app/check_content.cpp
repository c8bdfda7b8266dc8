#include "app/check_content.h"

#include "app/rules_without_view.h"
#include "engine/animation/animation.h"
#include "engine/assets/content_check.h"
#include "engine/core/temporary_folder.h"
#include "engine/device/folders.h"
#include "engine/scene/scene.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/production_check.h"
#include "game/guidance/progression_check.h"
#include "game/shop/shop_check.h"

namespace App {
namespace {

using namespace Engine;

void check_clips(SceneObject& instance) {
    for (const auto& animation : instance.get_components_in_children<Animation>(true)) animation->bind_clips();
}

// TODO(festivals): the scheduled worlds too
void check_main_world() {
    set_up_rules_without_view();
    for (const auto find_faults : {&Trel::find_progression_faults, &Trel::find_shop_faults}) {
        for (const std::string& fault : find_faults(Trel::WorldType::Main)) Console::error(fault);
    }
}

/// The check hears only the console.
void on_log_listener(Ostrik::LogLevel level, const Ostrik::LogMessage& message) {
    if (level == Ostrik::LogLevel::LogError) Console::error(message.Body());
}

}  // namespace

bool check_content() {
    // Assets may read and write as they load, but never the player's data.
    const TemporaryFolder data_folder;
    Folders::open(data_folder.Path());

    ContentCheck check;
    check.add_instance_check(&check_clips);
    check.add_check("Production", &Trel::check_production_data);
    check.add_check("Main world", &check_main_world);
    Ostrik::DebugManager::OnLogEvent.subscribe(&on_log_listener);
    const auto faults = check.run();
    Ostrik::DebugManager::OnLogEvent.unsubscribe(&on_log_listener);
    Scene::shut_down();
    Folders::close();

    for (const std::string& fault : faults) fmt::print("{}\n", fault);
    fmt::print("Assets: {}, faults: {}\n", check.AssetCount(), faults.size());
    return faults.empty();
}

}  // namespace App
