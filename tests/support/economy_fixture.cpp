/*
 * Builds a small economy whose time moves only when a test says so. The constructor prepares the
 * content roots, the random seed and a virtual clock, and start() sets up the managers while the
 * game is paused. After that play() passes time in frames and away() in one jump. Data files from
 * put_data() have to be written before the step that loads them.
 */
#include "support/economy_fixture.h"

#include "app/register_types.h"
#include "engine/assets/content_files.h"
#include "engine/core/random.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/scene/scene.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/businesses/business_global_definitions.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/crates/crate_video_bonus_manager.h"
#include "game/economy/crates/crate_visual_settings.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/time/time_manager.h"

namespace Testing {

using namespace Trel;
using Engine::Clock;

namespace {

// The clock moves first, so that TimeManager and then the businesses and trades see the new time.
// While the game is paused those two stand still, but the scene still runs its frame.
void run_frame(double seconds) {
    Clock::advance(seconds);
    TimeManager::update();
    if (!TimeManager::IsPaused()) {
        BusinessManager::CurrentWorldSpecific()->update(TimeManager::CurrentTime());
        TradeManager::CurrentWorldSpecific()->update(TimeManager::CurrentTime());
    }
    Engine::Scene::run_frame(seconds);
}

}  // namespace

Economy::Economy() {
    App::register_types();
    Engine::ContentFiles::add_root(Engine::Folders::Program() / "test_content/economy");
    Engine::ContentFiles::add_root(m_sandbox.Path());
    Engine::Device::set_profile({.is_debug_build = true});
    // The fixed seed and the fixed date below make random draws and dates repeat from run to run.
    Engine::Random::Global().set_seed(1);
    Clock::make_virtual();
    Clock::start_at(Engine::DateTime(2027, 1, 5));
}

void Economy::put_data(std::string_view path, std::string_view xml) const {
    // A path of "a/b" becomes data/a/b.xml in the sandbox, which is one of the content roots. A
    // failed write throws.
    Engine::Files::write(m_sandbox.Path() / fmt::format("data/{}.xml", path), xml).or_throw();
}

void Economy::start() {
    SaveSystem::setup();
    TimeManager::setup();
    // Paused until all managers are set up. The frame of zero seconds at the end then gives them a
    // first update without any time passing.
    TimeManager::pause_game();
    Engine::SceneObject::create("Managers")->add_component<ProfitBoostManager>();

    TrelSettings::load_resource("TrelSettings")->setup();
    PlayerRankManager::setup(WorldType::Main);
    VIPManager::setup();
    LineageManager::setup();
    CurrencyManager::load_resource("CurrencyManager")->setup();
    ProfitBoostManager::setup();
    BusinessGlobalDefinitions::load_resource("BusinessGlobalDefinitions")->setup();
    CrateVisualSettings::load()->setup();
    setup_world(WorldType::Main);
    CurrencyManager::localize_strings();

    TimeManager::unpause_game();
    run_frame(0);
}

void Economy::setup_world(WorldType world) {
    PlayerRankManager::setup(world);
    AdvisorManager::setup(world);
    BusinessManager::setup(world);
    CrateVideoBonusManager::setup(world);
    CrateManager::setup(world);
    TradeManager::setup(world);
}

void Economy::play(double seconds, double step) {
    // Rounds to whole frames, because a plain cut could lose one: 0.3 / 0.1 falls just under 3 in
    // floating point. What does not divide evenly is not made up: 1 second in steps of 0.3 plays 3
    // frames, or 0.9 seconds.
    for (auto frames = std::lround(seconds / step); frames > 0; --frames) run_frame(step);
}

void Economy::away(double seconds) {
    TimeManager::on_application_pause_listener(true);
    // The clock jumps between the pause and the resume, with no frames run, so the economy meets
    // the absence in one piece.
    Clock::away(seconds);
    TimeManager::on_application_resume_listener(true);
    run_frame(0);
}

void Economy::save() {
    // TimeManager::save() goes first, so that what it stores is in place when the game state is
    // written.
    TimeManager::save();
    SaveSystem::save_game_state(SaveSystem::SAVE_FILE_NAME_DEFAULT, true);
}

BusinessSlot& Economy::slot(BusinessSlotID id) {
    return Engine::deref(BusinessManager::get_slot_from_all_worlds(id));
}

BusinessSlot& Economy::build(BusinessSlotID id, double level) {
    BusinessSlot& built = slot(id);
    // The slot's number is also used as the business's number, so slot 3 gets business 3.
    built.unlock(static_cast<BusinessID>(id), 0, true);
    // Unlocking counts as the first level, so only the rest is given: for level 25 that is 24.
    give(built.CurrencyTypePoweredBy(), level - 1);
    return built;
}

BusinessSlot& Economy::automate(BusinessSlot& slot) {
    // Sets the level directly, without spending cards. The slot needs an advisor for this.
    Engine::deref(slot.BusinessAdvisor()).set_level(Advisor::ADVISOR_BUSINESS_AUTOMATED_LEVEL);
    return slot;
}

}  // namespace Testing
