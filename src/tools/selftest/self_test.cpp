/*
 * Sets up a temporary data folder, a virtual clock and a debug profile, then starts the tests and
 * drives them frame by frame. The shared reporter connects the parts: its result ends the frame
 * loop and decides the return value. The set-up has to come before the tests start, and the scene
 * is shut down before the folders are closed.
 */
#include "tools/selftest/self_test.h"

#include "engine/core/console.h"
#include "engine/core/temporary_folder.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/scene/scene.h"
#include "tools/selftest/test_reporter.h"
#include "tools/selftest/test_result.h"
#include "tools/selftest/unit_test_manager.h"

namespace Ostrik::UnitTest {
namespace {

constexpr int FRAMES_PER_SECOND = 60;
// One hour of virtual time, 3600 * 60 = 216000 frames, after which a run that does not finish is
// given up.
constexpr int FRAME_LIMIT = 3600 * FRAMES_PER_SECOND;

/// Mutes as its base does, but reports whatever the tests have done to the log's level.
class SelfTestReporter : public DebugManagerTestReporter {
public:
    void log_summary() override { fmt::print("{}\n", Result()->get_short_summary()); }
    void log_failure(const std::exception_ptr& error) override { DefaultTestReporter().log_failure(error); }
};

}  // namespace

bool run_self_test() {
    // Lives until the function returns, so the folder outlasts `Folders::close()` below.
    const Engine::TemporaryFolder data_folder;
    Engine::Folders::open(data_folder.Path());
    Engine::Preferences::reload();
    Engine::Clock::make_virtual();
    auto profile = Engine::Device::Profile();
    profile.is_debug_build = true;
    Engine::Device::set_profile(profile);

    const auto reporter = std::make_shared<SelfTestReporter>();
    UnitTestManager::execute_unit_tests(
        reporter, UnitTestMethod | DeviceUnitTestMethod | EditorPlayUnitTestMethod | EditorUnitTestMethod);
    // The result stays null until the run is over. The clock moves first, so a frame already sees
    // its own time.
    for (int frame = 0; !reporter->Result() && frame < FRAME_LIMIT; ++frame) {
        Engine::Clock::advance(1.0 / FRAMES_PER_SECOND);
        Engine::Scene::run_frame(1.0 / FRAMES_PER_SECOND);
    }
    Engine::Scene::shut_down();
    Engine::Folders::close();

    // Still null when the frame limit ended the loop, which counts as a failed run.
    const auto result = reporter->Result();
    if (!result) Engine::Console::error("the built-in tests did not come to an end");
    if (result && result->NumTestsFailed() > 0) fmt::print("{}\n", result->get_failed_tests_summary());
    return result && result->NumTestsFailed() == 0;
}

}  // namespace Ostrik::UnitTest
