/*
 * Checks the AB variables together with the layered configuration beneath them. A variable reads
 * its key from the registry that RemoteConfig resolves out of its layers, while set_value writes
 * into an override layer that shows after the next resolve. ABTestManager creates, saves, loads
 * and deletes that layer and lists the values. The tests work on shared instances and expect to
 * find them fresh.
 */
#include <gmock/gmock.h>

#include "engine/core/data/json.h"
#include "engine/device/device.h"
#include "support/ab_override.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr auto LOCAL = ABVariableBase::VariableValueType::Local;

TEST(ABVariables, AnswerWithTheirDefaultsWithoutSetUpAndAfterAResolve) {
    Testing::LogCapture log;
    // Round 0 reads before any set-up, round 1 after initialize and a resolve, and both must
    // agree. IsInitialized() can equal round == 1 only if nothing has initialised the variables
    // earlier in this process.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ABVariables::PROFIT_BOOST_MAIN_MULTIPLIER->Value(), 2);
        EXPECT_EQ(ABVariables::TRADES_MAIN_BALANCE_VARIANT->Value(), "Default");
        EXPECT_TRUE(ABVariables::ATT_DIALOG_ENABLED->Value());
        EXPECT_THAT(ABVariables::PROFIT_BOOST_MAIN_UNLOCK_QUEST->Value(), ElementsAre(2, 5));
        EXPECT_THAT(ABVariables::LUCKY_EVENT_MAIN_COOLDOWN_RANGE->Value(), ElementsAre(30, 60));
        EXPECT_THAT(ABVariables::GDPR_MESSAGE_TEXT->Value(),
                    testing::MatchesRegex(" is .*Privacy Policy\\. You can read it .* settings, .*\\."));
        EXPECT_EQ(ABVariables::get_int("Feedback.SenderPort", 7), 587);
        EXPECT_EQ(ABVariables::get_int("Feedback.SenderUserName", 7), 7);
        EXPECT_EQ(ABVariables::get_float("No.Such.Key", 2.5f), 2.5f);
        EXPECT_EQ(ABVariables::IsInitialized(), round == 1);
        ABVariables::initialize();
        RemoteConfig::Instance().resolve_stack();
    }
    EXPECT_EQ(RemoteConfig::Instance().find_active_segment("code-default")->Contents.size(), 86u);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST(ABVariables, AWriteShowsOnlyAfterAResolveAndIgnoresTheBounds) {
    auto& speed = *ABVariables::ANIMATION_SPEED_REWARDS_CRATE_OPEN;
    auto& manager = ABTestManager::Instance();
    // With no override layer to hold it, this 3 is lost: creating the layer afterwards and
    // resolving still gives 1.
    speed.set_value(3);
    manager.create_override_layer(50);
    manager.resolve_remote_config();
    EXPECT_EQ(speed.Value(), 1);

    speed.set_value(0.05f);
    EXPECT_EQ(speed.Value(), 1);
    manager.resolve_remote_config();
    EXPECT_EQ(speed.Value(), 0.05f);

    speed.clear_debug_override();
    manager.resolve_remote_config();
    EXPECT_EQ(speed.Value(), 1);
}

TEST(ABVariables, AVariableFollowsItsKey) {
    Testing::LogCapture log;
    auto& config = RemoteConfig::Instance();
    // Two variables share one key. The first stays the one that get_variable finds; the second is
    // logged, yet it works and reads the shared 4 instead of its own default 9.
    ABVariableInt first("Test.Count", 4), second("Test.Count", 9);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("registry already contains the key: Test.Count")));
    EXPECT_EQ(ABVariableBase::get_variable(Hash::H("Test.Count")), &first);
    EXPECT_EQ(second.Value(), 4);

    int changes = 0;
    first.OnValueChanged.subscribe([&] { ++changes; });
    config.Registry().set_int("Test.Count", 5);
    // A resolve rebuilds the registry from the layers. Neither the 5 written straight into it nor
    // the default 4 comes from a layer here, so the key reads 0.
    config.resolve_stack();
    EXPECT_EQ(first.Value(), 0);
    // Reading a buffer resolves by itself, so no further call is needed before the 12 shows,
    // converted from text for the int variable.
    config.read_buffer("late", "rcfg", R"({"contents":{"string:Test.Count":"12"}})");
    EXPECT_EQ(first.Value(), 12);
    EXPECT_EQ(changes, 1);
}

class Overrides : public testing::TestWithParam<bool> {};

TEST_P(Overrides, BeatTheLayersAndHoldAfterARestartUntilDeleted) {
    Testing::Sandbox sandbox;
    Engine::Device::set_profile({.is_debug_build = GetParam()});
    auto& manager = ABTestManager::Instance();
    const auto start = [&] {
        RemoteConfig::init();
        ABVariables::initialize();
        manager.load_override_layer(50);
        // The orders decide, not the places in the list: published (10) comes first and sets
        // country DE and limit 7, on which sale (20) is then judged. 7 < 5 fails and 7 * 2 == 14
        // holds, so "large" gives 4 and "rest" is passed over. The layer apples is off, otherwise
        // its order 30 would turn the limit into 1.
        RemoteConfig::Instance().read_buffer("Published", "rcfg", R"json([
            {"name":"sale","order":20,"enabled":"is_android() && is_country('DE')","segments":[
                {"segname":"small","prereq":"Feedback.FailLimit < 5","contents":{"float:ProfitBoost.Main.Multiplier":3}},
                {"segname":"large","prereq":"Feedback.FailLimit * 2 == 14",
                 "contents":{"float:ProfitBoost.Main.Multiplier":4,"intarray:RateUs.UnlockQuest":[6,2]}},
                {"segname":"rest","contents":{"float:ProfitBoost.Main.Multiplier":5}}]},
            {"name":"apples","order":30,"enabled":"is_ios()","contents":{"int:Feedback.FailLimit":1}},
            {"name":"published","order":10,"contents":{"Demographics.Location.Country":"DE",
                "int:Feedback.FailLimit":7,"Feedback.SenderPort":25}}])json");
    };
    const std::vector<std::string> awkward = {"a\"b", "c\\"};

    // The child process plays the earlier run: it shares the sandbox's files but not this
    // process's memory, so what is read back below must have come from disk.
    ASSERT_TRUE(Testing::run_in_child([&] {
        start();
        EXPECT_EQ(ABVariables::PROFIT_BOOST_MAIN_MULTIPLIER->Value(), 4);
        ABVariableArrayString names("Test.Names", {"x"});
        names.set_value(awkward);
        // Saved with six digits this would return as 16777200, so the comparison after the restart
        // also covers the precision of the written text.
        ABVariables::PROFIT_BOOST_MAIN_MULTIPLIER->set_value(16777216);
        manager.save_override_layer();
    }));

    Testing::LogCapture log;
    start();
    EXPECT_EQ(ABVariables::PROFIT_BOOST_MAIN_MULTIPLIER->Value(), 16777216);
    EXPECT_EQ(ABVariableArrayString("Test.Names", {"x"}).Value(), awkward);
    EXPECT_THAT(ABVariables::RATE_US_UNLOCK_QUEST->Value(), ElementsAre(6, 2));
    EXPECT_EQ(ABVariables::FEEDBACK_FAIL_LIMIT->Value(), 7);
    EXPECT_EQ(ABVariables::FEEDBACK_SENDER_PORT->Value(), 587) << "a bare number is a float, not the default's type";

    manager.delete_override_layer();
    // Loading again shows that the saved copy is gone too; had it stayed on disk, 16777216 would
    // return.
    manager.load_override_layer(50);
    EXPECT_EQ(ABVariables::PROFIT_BOOST_MAIN_MULTIPLIER->Value(), 4);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(DebugBuild, Overrides, testing::Bool());

TEST(ABTestManager, ListsInObjectsOfBoundedLength) {
    Testing::LogCapture log;
    auto& registry = RemoteConfig::Instance().Registry();
    for (const auto* key : {"a", "b", "c"}) registry.set_int(key, 123456);
    registry.set_string("long", std::string(30, 'x'));

    // Entries a and b make 23 characters; with c it would be 34, over the limit of 30, so c opens
    // a new object. The entry "long" needs 41 even by itself, so it is logged and left out.
    EXPECT_THAT(ABTestManager::Instance().get_all_variables_as_json(30, LOCAL, false),
                ElementsAre(R"({"a":123456,"b":123456})", R"({"c":123456})"));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("greater than the character limit, 30")));
}

TEST(ABTestManager, ListingsAreSortedWellFormedAndHoldNoSecret) {
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_PASSWORD, "hunter2");
    Testing::override_variable(*ABVariables::UPDATE_GAME_VERSION, "1\"\\");
    auto& manager = ABTestManager::Instance();

    const auto objects = manager.get_all_variables_as_json(100000, LOCAL, true);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(Engine::Json::parse(objects[0]).value["UpdateGame.Version~~String"], "1\"\\");
    EXPECT_THAT(objects[0] + RemoteConfig::Instance().Registry().get_debug_status(), Not(HasSubstr("hunter2")));
    EXPECT_EQ(manager.get_elem_name(*manager.get_all_variables_sorted()[2]), "AnimationSpeed.RankUp.Clouds");
}

}  // namespace
}  // namespace Ostrik
