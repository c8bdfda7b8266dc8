/*
 * Takes the session manager through pauses, resumes, a quit and a restart, then reads the outcome
 * from its getters and the stored total. The first test also follows the game clock across each
 * absence. The last plays one run in a child process and the next in this one.
 */
#include <gmock/gmock.h>

#include "engine/core/time/clock.h"
#include "engine/device/preferences.h"
#include "engine/loop/application.h"
#include "framework/services/session/session_manager.h"
#include "game/spine/time/time_manager.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using namespace Engine;
using namespace Testing;

constexpr auto ELAPSED_KEY = "SessionManager.GameTime.Elapsed";

TEST(Sessions, EachResumeIsOneUnlessWaivedAndTheGameClockFollows) {
    Clock::make_virtual();
    SessionManager::initialize();
    Trel::TimeManager::setup();
    std::vector<bool> resumes;
    SessionManager::OnApplicationResumeEvent().subscribe([&](bool is_new) { resumes.push_back(is_new); });

    // The waiver covers a single resume: set in the second round, it is spent by the third, which
    // expects true again.
    for (const bool is_waived : {false, true, false}) {
        const double before = Trel::TimeManager::CurrentTime();
        Scene::notify_pause(true);
        EXPECT_TRUE(Trel::TimeManager::IsPaused());
        if (is_waived) SessionManager::set_start_new_session_on_resume(false);
        Clock::away(600);
        Scene::notify_pause(false);
        Trel::TimeManager::update();
        EXPECT_FALSE(Trel::TimeManager::IsPaused());
        EXPECT_NEAR(Trel::TimeManager::CurrentTime() - before, 600, 1e-3);
    }
    EXPECT_THAT(resumes, testing::ElementsAre(true, false, true));
    // The start counts as one session, and the two unwaived resumes add two.
    EXPECT_EQ(SessionManager::get_num_sessions_played(), 3);
}

TEST(Sessions, PlayTimeDoesNotDriftAtLargeTotals) {
    // Near 600,000 a float moves in steps of 0.0625, so frames of about 0.016 s added to a float
    // total would all be lost.
    Preferences::set_float(ELAPSED_KEY, 600'000);
    SessionManager::initialize();
    run_seconds(60);
    Scene::notify_pause(true);
    EXPECT_NEAR(Preferences::get_float(ELAPSED_KEY), 600'060, 0.1);
}

TEST(Sessions, APauseBeforeInitializeKeepsThePlayTime) {
    Preferences::set_float(ELAPSED_KEY, 500);
    SessionManager::Instance();
    // Until initialize() the total reads -1, yet the pause must still save 500 + 1.
    EXPECT_EQ(SessionManager::TotalSecondsInGame(), -1);
    run_seconds(1);
    Scene::notify_pause(true);
    EXPECT_NEAR(Preferences::get_float(ELAPSED_KEY), 501, 0.1);
}

TEST(Sessions, ARestartCountsOnAndKeepsTheFirstRun) {
    const Sandbox sandbox;
    Clock::make_virtual();
    Clock::start_at(DateTime::from_unix_seconds(1'800'000'000));
    ASSERT_TRUE(run_in_child([] {
        SessionManager::initialize();
        run_seconds(2);
        Application::quit();
        EXPECT_TRUE(Application::serve_quit_request());
        EXPECT_TRUE(SessionManager::IsApplicationQuittingNow());
        Scene::notify_quit();
        Preferences::flush();
    }));

    Clock::away(1000);
    SessionManager::initialize();
    const auto duplicate = SceneObject::create("Other")->add_component<SessionManager>();
    run_seconds(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(SessionManager::get_num_sessions_played(), 2);
    // Two seconds in the child plus one here; the 1000 away between the runs do not count.
    EXPECT_NEAR(SessionManager::TotalSecondsInGame(), 3, 0.01);
    EXPECT_EQ(SessionManager::TimeOfFirstRun(), 1'800'000'000);
}

}  // namespace
}  // namespace Ostrik
