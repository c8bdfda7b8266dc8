/*
 * Checks how managers come into being: from a data asset chosen by world and variant, or as a
 * single living component in the scene. A toy manager records every world it is set up for, and
 * its assets are added under the paths that the lookup will ask for. The singleton test adds the
 * delayed calls that such a manager hosts. Logged errors are compared in full, so the order in
 * which the variant and then the default are tried is part of what is tested.
 */
#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/kit/localization.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"
#include "game/spine/managers/manager_singleton.h"
#include "game/spine/worlds/world_manager.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace Trel {
namespace {

struct ToyManager : ManagerScriptableWorldSpecific<ToyManager> {
    using ManagerScriptableWorldSpecific::setup;

    void setup() override {
        ManagerScriptable::setup();
        set_up_for.push_back(WorldType());
    }

    // Qualified because inside this class the bare name means the inherited WorldType() member.
    std::vector<Trel::WorldType> set_up_for;
};

// The path must be the one the lookup builds, for example "Managers/Toy/ToyManager_Main_Default"
// for the variant "Main_Default".
Engine::Ref<ToyManager> add_asset(const std::string& variant) {
    const auto asset = Engine::Types::of<ToyManager>().create<ToyManager>();
    Engine::Resources::add(Engine::DataAsset::KIND, "Managers/Toy/ToyManager_" + variant, asset);
    return asset;
}

TEST(ManagerScriptableWorldSpecific, SetsEachWorldUpOnceFromItsVariantOrItsDefault) {
    add_asset("Main_Default");
    const auto generous = add_asset("Main_Generous");
    const auto festival = add_asset("F03_Default");

    Testing::LogCapture log;
    ToyManager::setup("Generous", WorldType::Main);
    // Main already has its manager, so this call changes nothing, although an asset for it exists.
    // The single entry in set_up_for proves it.
    ToyManager::setup("Default", WorldType::Main);
    // There is no F03_Missing, so two errors are logged and the F03 default is used in its place.
    ToyManager::setup("Missing", WorldType::F03);
    // Without a variant the default is tried straight away. F05 has none, so the world is left
    // without a manager.
    ToyManager::setup(std::nullopt, WorldType::F05);

    EXPECT_EQ(ToyManager::CurrentWorldSpecific(), generous);
    EXPECT_THAT(generous->set_up_for, testing::ElementsAre(WorldType::Main));
    EXPECT_EQ(ToyManager::get_world_specific(WorldType::F03), festival);
    // Data() is the asset set up last, while CurrentWorldSpecific() above is still the one for
    // Main.
    EXPECT_EQ(ToyManager::Data(), festival);
    EXPECT_FALSE(ToyManager::get_world_specific(WorldType::F05));
    EXPECT_THAT(log.Errors(), testing::ElementsAre("ManagerScriptable: could not load [ToyManager] asset at "
                                                   "[Managers/Toy/ToyManager_F03_Missing]",
                                                   "Could not load variant F03_Missing for ToyManager",
                                                   "ManagerScriptable: could not load [ToyManager] asset at "
                                                   "[Managers/Toy/ToyManager_F05_Default]",
                                                   "Could not load ToyManager"));
}

struct Bell : ManagerSingleton<Bell> {};

TEST(WorldManager, NamesEachWorldsVariantsAndShowsANameOnlyForAFestival) {
    EXPECT_EQ(WorldManager::create_variant_name("Default", WorldType::F11), "F11_Default");
    EXPECT_EQ(WorldManager::create_variant_name("Default", WorldType::Main), "Main_Default");

    Engine::Localization::merge("KEY,English\nDISPLAY_NAME_WORLD_Main,Home\nDISPLAY_NAME_WORLD_F03,Harbour Fair");
    Engine::Localization::set_language("English");
    EXPECT_EQ(WorldManager::get_display_name(WorldType::F03), "Harbour Fair");
    // Main has a text of its own, "Home", but its display name stays empty because it is no
    // festival.
    EXPECT_EQ(WorldManager::get_display_name(WorldType::Main), "");
    EXPECT_EQ(WorldManager::get_display_name(WorldType::Invalid), "");

    EXPECT_TRUE(WorldManager::IsCurrentWorldMain());
    WorldManager::set_current_world(WorldType::Invalid);
    // Whatever is not Main counts as a festival here, even Invalid.
    EXPECT_TRUE(WorldManager::IsCurrentWorldFestival());
}

TEST(ManagerSingleton, KeepsTheFirstLivingInstanceAndHostsItsDelayedCalls) {
    const auto make = [] { return Engine::SceneObject::create("Bell")->add_component<Bell>(); };
    Testing::LogCapture log;
    const auto first = make();
    // The second instance is reported and does not take the place of the first.
    make();
    EXPECT_EQ(Bell::Data(), first);
    EXPECT_THAT(log.Errors(), testing::ElementsAre("ManagerSingleton: [Bell] s_manager is already assigned"));

    std::string rung;
    Engine::RoutineHandle timed, after;
    Bell::wait_to_call([&] { rung += "replaced "; }, timed, 0.1);
    // Reuses the handle of the call before it, which cancels that one, so "replaced" is not heard.
    Bell::wait_to_call([&] { rung += "timed "; }, timed, 0.2);
    // Waits for the routine behind the other handle to end, not for a time, so "after" must follow
    // "timed".
    Bell::wait_to_call([&] { rung += "after"; }, after, timed);
    Testing::run_seconds(0.3);
    EXPECT_EQ(rung, "timed after");

    // Destroying the registered instance frees its place, so the third one is accepted without
    // another error.
    first->destroy_now();
    const auto third = make();
    EXPECT_EQ(Bell::Data(), third);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace Trel
