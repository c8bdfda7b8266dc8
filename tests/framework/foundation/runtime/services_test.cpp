/*
 * Covers services that the rest of the program reaches through static calls: the relay of engine
 * events, the queue of work for the main thread, singletons, and the screen and platform classes.
 * The tests change global state such as the time scale, the screen size or the unit test mode and
 * then read the service again. Where work is put off, they run frames before they look at the
 * result. The singleton tests depend most on order, since a test run swaps instances in and its
 * end brings the live ones back.
 */
#include <thread>

#include <gmock/gmock.h>

#include "engine/async/frame_time.h"
#include "engine/device/device.h"
#include "engine/render/screen.h"
#include "framework/foundation/runtime/aspect_ratios.h"
#include "framework/foundation/runtime/behaviour_singleton.h"
#include "framework/foundation/runtime/engine_event_relay.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/foundation/runtime/platforms.h"
#include "framework/foundation/runtime/singleton.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace Ostrik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::run_frames;

TEST(EventRelay, PassesOnEveryStepAcrossScenes) {
    std::vector<std::string> heard;
    auto& relay = EngineEventRelay::Instance();
    const auto note = [&](const char* name) {
        return [&heard, name](auto value) { heard.push_back(fmt::format("{} {}", name, value)); };
    };
    relay.on_engine_late_update_event.subscribe(note("late"));
    relay.on_engine_update_event.subscribe(note("update"));
    relay.on_engine_fixed_update_event.subscribe(note("fixed"));
    relay.on_engine_pause_event.subscribe(note("pause"));
    relay.on_engine_quit_event.subscribe([&] { heard.push_back("quit"); });

    Engine::Scene::unload();
    Engine::FrameTime::set_scale(0.5f);
    Engine::Scene::run_frame(0.05);
    Engine::Scene::notify_pause(false);
    Engine::Scene::notify_quit();
    // The order is the engine's, not that of the subscriptions above. The frame of 0.05 is halved
    // by the scale to 0.025, which has room for one fixed step of 0.02.
    EXPECT_THAT(heard, ElementsAre("fixed 0.02", "update 0.025", "late 0.025", "pause false", "quit"));

    relay.Owner().destroy_now();
    // A destroyed relay is replaced by a new one at the next access, and listeners do not carry
    // over to it.
    EXPECT_FALSE(EngineEventRelay::Instance().on_engine_update_event.HasListeners());
}

TEST(Dispatcher, RunsWorkInOrderAndGoesOnAfterAFailure) {
    const Testing::LogCapture log;
    std::string done;
    // Queued before initialize, this logs an error but is not lost; 'a' still comes first in the
    // first frame.
    MainThreadDispatcher::call_on_main([&] { done += 'a'; });
    MainThreadDispatcher::initialize();
    std::thread([&] {
        MainThreadDispatcher::call_on_main([&] {
            done += Engine::is_main_thread() ? 'b' : '?';
            // Added while the queue is being worked through, 'c' still runs in the same frame. The
            // failure after it ends the work for that frame, and 'd' waits for the next one.
            MainThreadDispatcher::call_on_main([&] { done += 'c'; });
            MainThreadDispatcher::call_on_main([] { throw Engine::Error("work failed"); });
            MainThreadDispatcher::call_on_main([&] { done += 'd'; });
        });
    }).join();
    EXPECT_EQ(done, "");
    run_frames();
    EXPECT_EQ(done, "abc");
    run_frames();
    EXPECT_EQ(done, "abcd");
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("has not been initialized"), HasSubstr("work failed")));
}

// The counters are static and are compared with absolute numbers below, so another test in this
// program that used Service would upset them.
struct Service : Singleton<Service> {
    Service() { ++made; }
    ~Service() { ++ended; }
    int calls = 0;
    static inline int made = 0, ended = 0;
};

struct Tracker : BehaviourSingleton<Tracker> {
    // The component registers itself when it is created; without this, Instance has to search for
    // it and logs a warning, as Shy shows further down.
    void on_create() override { set_instance(this); }
};

// Each run gets instances of its own, which end with it; the next run starts from fresh ones.
TEST(Singletons, ATestRunGetsInstancesOfItsOwn) {
    const Service* live = &Service::Instance();
    const auto live_tracker = Engine::SceneObject::create("Live")->add_component<Tracker>();

    UnitTestMode::set_is_unit_testing_active(true);
    Service* for_tests = &Service::Instance();
    EXPECT_NE(for_tests, live);
    EXPECT_EQ(&Service::Instance(), for_tests);
    for_tests->calls = 3;
    // With no instance for this run yet, the access makes one instead of returning the live
    // tracker. The explicit instance on the next line takes its place, and the first is destroyed.
    const auto replaced = Tracker::Instance();
    const auto test_tracker = Tracker::create_unit_test_instance(Engine::SceneObject::create("Given"));
    run_frames();
    EXPECT_FALSE(replaced);
    EXPECT_EQ(Tracker::Instance(), test_tracker);

    UnitTestMode::set_is_unit_testing_active(false);
    // The mode is switched off first, then this event ends the instances of the run. Checks on the
    // trackers wait for the frames that follow.
    UnitTestMode::on_run_complete_event.raise();
    run_frames();
    EXPECT_FALSE(test_tracker);
    EXPECT_EQ(Tracker::Instance(), live_tracker);
    EXPECT_EQ(&Service::Instance(), live);
    EXPECT_EQ(Service::made, 2);
    EXPECT_EQ(Service::ended, 1) << "the run's instance has ended";

    UnitTestMode::set_is_unit_testing_active(true);
    // A count of 0, not 3, proves that the second run did not inherit the first run's object.
    EXPECT_EQ(Service::Instance().calls, 0);
    EXPECT_EQ(Service::made, 3);
    const auto next_tracker = Tracker::Instance();
    EXPECT_TRUE(next_tracker);
    EXPECT_NE(next_tracker, live_tracker);
    UnitTestMode::set_is_unit_testing_active(false);
    UnitTestMode::on_run_complete_event.raise();
    run_frames();
    EXPECT_FALSE(next_tracker);
    EXPECT_EQ(Service::ended, 2);

    // Outside a run, nothing is recorded.
    SingletonUnitTestMode::add_test_instance_object(std::make_shared<int>(1));
    SingletonUnitTestMode::add_test_instance_object(Engine::SceneObject::create("Loose"));
    SingletonUnitTestMode::destroy_unit_test_objects();
    run_frames();
    // The object was handed over outside a run, so the cleanup does not know it and leaves it in
    // the scene.
    EXPECT_TRUE(Engine::Scene::find("Loose"));
}

TEST(Singletons, AComponentThatDidNotRegisterIsFoundWithAWarning) {
    struct Shy : BehaviourSingleton<Shy> {};
    std::vector<std::string> warnings;
    DebugManager::set_log_level(LogLevel::LogWarning);
    DebugManager::OnLogEvent.subscribe(
        [&](LogLevel, const LogMessage& message) { warnings.push_back(message.Text()); });

    EXPECT_FALSE(Shy::Instance());
    const auto shy = Engine::SceneObject::create("Shy")->add_component<Shy>();
    EXPECT_EQ(Shy::Instance(), shy);
    EXPECT_EQ(Shy::Instance(), shy);
    // Three reads give two warnings, so the instance found by the search is remembered and not
    // reported again.
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("Unexpected Access of an Instance: "), HasSubstr("Shy")));
}

TEST(ScreenShape, ClassesSizesAndRatios) {
    using enum ScreenAspectRatio;
    // Sizes that match no shape exactly go to a near one: 544 x 1024 is 0.53125, midway between 1
    // x 2 and 9 x 16, and counts as 9 x 16. A landscape screen goes to 4 x 5, the widest shape in
    // this table.
    const std::tuple<int, int, ScreenAspectRatio> cases[] = {
        {600, 1024, a_600_x_1024}, {720, 1184, a_600_x_1024}, {240, 320, a_240_x_320}, {800, 1232, a_800_x_1232},
        {768, 1024, a_3_x_4},      {640, 960, a_2_x_3},       {580, 1000, a_9_x_16},   {450, 1000, a_1_x_2},
        {544, 1024, a_9_x_16},     {1920, 1080, a_4_x_5},
    };
    for (const auto& [width, height, shape] : cases) {
        Engine::Screen::set_size(width, height);
        EXPECT_EQ(AspectRatios::GetAspectRatio(), shape) << width << " x " << height;
    }
    // Comparisons with NaN are false, so no shape can be the nearest and the fallback is returned.
    EXPECT_EQ(AspectRatios::FindNearestAspectRatio(std::nanf("")), AspectOthers);
}

TEST(ScreenShape, ATabletStaysATablet) {
    Engine::Device::set_profile({.platform = Engine::Platform::IOS});
    Engine::Screen::set_size(768, 1024);
    // This first query settles the platform while the screen is 3 x 4. The later phone-like size
    // does not change the answer.
    EXPECT_TRUE(Platforms::IsiOS());
    Engine::Screen::set_size(1080, 1920);
    EXPECT_EQ(Platforms::platform(), Platform::iPad);
    EXPECT_TRUE(Platforms::IsPlatformAspectBased("NaCl"));
    EXPECT_FALSE(Platforms::IsPlatformAspectBased("iPadRetina"));
}

}  // namespace
}  // namespace Ostrik
