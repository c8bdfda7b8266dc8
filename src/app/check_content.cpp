#include "app/check_content.h"

#include "app/rules_without_view.h"
#include "engine/animation/animation.h"
#include "engine/assets/content_check.h"
#include "engine/core/temporary_folder.h"
#include "engine/device/folders.h"
#include "engine/scene/scene.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/production_check.h"
#include "game/events/festivals/calendar_check.h"
#include "game/guidance/progression_check.h"
#include "game/shop/shop_check.h"
#include "game/spine/main/game_managers.h"

namespace App {
namespace {

using namespace Engine;

void check_clips(SceneObject& instance) {
    for (const auto& animation : instance.get_components_in_children<Animation>(true)) animation->bind_clips();
}

/// The main world and every festival world that the calendar names.
void check_worlds() {
    set_up_rules_without_view();
    for (const Trel::WorldType world : Trel::scheduled_worlds()) Trel::GameManagers::setup_world(world);
    for (const std::string& fault : Trel::find_calendar_faults()) Console::error(fault);
    for (const Trel::WorldType world : Trel::checked_worlds()) {
        for (const auto find_faults : {&Trel::find_progression_faults, &Trel::find_shop_faults}) {
            for (const std::string& fault : find_faults(world)) Console::error(fault);
        }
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
    check.add_check("Worlds", &check_worlds);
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
