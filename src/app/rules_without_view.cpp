/*
 * Brings up the save, the clock and the managers in that order, with the game paused until
 * `GameManagers::setup` has returned.
 */
#include "app/rules_without_view.h"

#include "engine/scene/scene_object.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/businesses/business_global_definitions.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/spine/main/game_managers.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/time/time_manager.h"

namespace App {

void set_up_rules_without_view() {
    using namespace Trel;
    SaveSystem::setup();
    TimeManager::setup();
    TimeManager::pause_game();

    // Two managers are components and need an object to live on; no scene provides one here, so it
    // is made by hand.
    const auto managers = Engine::SceneObject::create("Managers");
    managers->add_component<ProfitBoostManager>();
    managers->add_component<FestivalManager>();
    GameManagers::setup({TrelSettings::load_resource("TrelSettings"), CurrencyManager::load_resource("CurrencyManager"),
                         BusinessGlobalDefinitions::load_resource("BusinessGlobalDefinitions")});
    // Pairs with the pause above; without it the game would stay paused.
    TimeManager::unpause_game();
}

}  // namespace App
