/*
 * Runs the frame rate tracker on simulated frames of a known length and compares its measurements,
 * levels, samples and CSV rows with values worked out by hand. A measurement closes about every
 * half second; a sample is taken at the first measurement after the sample interval has passed,
 * and covers the measurements since the sample before. Expected counts therefore depend on where a
 * run ends relative to both periods. The fixture subscribes to the events and collects what they
 * deliver, while the log tests read the file back.
 */
#include "framework/diagnostics/fps/fps_tracker.h"

#include <gmock/gmock.h>

#include "engine/async/frame_time.h"
#include "engine/core/files.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "framework/services/session/session_manager.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using Engine::Files;
using Level = FpsTracker::FpsLevel;
using testing::ElementsAre;
using testing::HasSubstr;

// The fixture is Tracked because it passes itself as the owner of its subscriptions.
class FrameRate : public ::testing::Test, public Engine::Tracked {
protected:
    void SetUp() override {
        // This must precede the creation of the component, which switches its object off outside
        // debug builds. Tracking is enabled last, when both listeners are in place.
        Engine::Device::set_profile({.is_debug_build = true});
        tracker = Engine::SceneObject::create("FpsTracker")->add_component<FpsTracker>();
        tracker->on_fps_update_event.subscribe(this, [this](int fps) { measured.push_back(fps); });
        tracker->on_fps_level_update_event.subscribe(this, [this](Level level) { levels.push_back(level); });
        tracker->set_fps_tracking_enabled(true);
    }
    /// Frames of one length, in real seconds.
    static void run(double seconds, int frames_per_second) {
        // Rounding keeps a product that lands just below a whole number from losing a frame: 0.3 s
        // at 60 gives 18 frames, 7.75 s at 20 gives 155.
        const int frames = static_cast<int>(std::lround(seconds * frames_per_second));
        for (int frame = 0; frame < frames; ++frame) Engine::Scene::run_frame(1.0 / frames_per_second);
    }
    std::vector<std::string> csv_rows() const {
        const auto text = Files::read_text(tracker->LogFilePath());
        // A file that cannot be read gives no rows. Dropping empty pieces removes the one after
        // the final line break, so back() is the last real row.
        return text ? Engine::split(*text, '\n', Engine::EmptyPieces::Drop) : std::vector<std::string>{};
    }

    Testing::Sandbox sandbox;
    Engine::Ref<FpsTracker> tracker;
    std::vector<int> measured;
    std::vector<Level> levels;
};

TEST_F(FrameRate, MeasuresTwiceASecondAndRatesTheRate) {
    struct Case {
        int frames_per_second;
        Level level;
    };
    for (const auto [rate, level] : {Case{60, Level::High}, Case{25, Level::Medium}, Case{9, Level::Low}}) {
        measured.clear();
        levels.clear();
        // Two seconds hold about four windows of half a second, so at least three measurements
        // remain certain even if one falls across the boundary.
        run(2, rate);
        // The first window may hold the frames of the rate before.
        ASSERT_GE(measured.size(), 3u) << rate;
        EXPECT_THAT(std::vector(measured.begin() + 1, measured.end()), testing::Each(rate)) << rate;
        EXPECT_EQ(levels.back(), level) << rate;
        EXPECT_EQ(tracker->FPS(), rate);
    }
}

TEST_F(FrameRate, StandsStillWhileTimeIsStoppedOrTrackingIsOff) {
    // 0.3 s is too short for a measurement, and the 5 s at scale 0 must add nothing to it. The
    // next 0.25 s complete the window once, and the rate still reads 60 although the scale is 2.
    run(0.3, 60);
    Engine::FrameTime::set_scale(0);
    run(5, 60);
    EXPECT_TRUE(measured.empty());
    Engine::FrameTime::set_scale(2);
    run(0.25, 60);
    EXPECT_THAT(measured, ElementsAre(60));
    Engine::FrameTime::set_scale(1);

    tracker->set_fps_tracking_enabled(false);
    run(3, 60);
    EXPECT_EQ(measured.size(), 1u);
}

TEST_F(FrameRate, SamplesCoverTheMeasurementsSinceTheLastSample) {
    std::vector<std::array<int, 4>> samples;
    tracker->on_fps_sample_event.subscribe(
        this, [&](int current, int min, int avg, int max) { samples.push_back({current, min, avg, max}); });
    tracker->set_fps_sample_interval(14.8f);
    run(7, 60);
    // This ends at 14.75 s. The measurement at 14.5 s is still inside the interval of 14.8 s, so
    // the sample has to wait for the one at 15 s, which the next half second reaches.
    run(7.75, 20);
    ASSERT_EQ(samples.size(), 0u) << "the last measurement came at 14.5 s";
    run(0.5, 20);
    ASSERT_EQ(samples.size(), 1u);
    // Fourteen measurements at 60 and sixteen at 20.
    EXPECT_EQ(samples[0], (std::array{20, 20, 39, 60}));

    run(15, 30);
    ASSERT_EQ(samples.size(), 2u);
    // Minimum and average are left out because the first window of this sample still holds 0.25 s
    // of frames at 20.
    EXPECT_EQ(samples[1][0], 30);
    EXPECT_EQ(samples[1][3], 30) << "the maximum starts again";
}

TEST_F(FrameRate, LogsEverySampleAndClosesWithTheSessionTotal) {
    Testing::LogCapture log;
    // With 0.9 s the sample falls on the second measurement, so each run of one second below
    // yields one row.
    tracker->set_fps_sample_interval(0.9f);
    tracker->set_fps_logging_timestamp_delegate([] { return 1.5f; });
    tracker->enable_fps_logging_to_file("Frames.csv");
    // A second call while logging is on does not change the file.
    tracker->enable_fps_logging_to_file("Other.csv");
    EXPECT_EQ(tracker->LogFilePath().filename(), "Frames.csv");

    run(1, 60);
    run(1, 40);
    auto rows = csv_rows();
    ASSERT_EQ(rows.size(), 3u) << "each row reaches the file at once";
    EXPECT_EQ(rows[0], "Timestamp,FPS,MinFPS,AvgFPS,MaxFPS");
    EXPECT_EQ(rows[1], "1.5,60,60,60,60");
    EXPECT_EQ(rows[2], "1.5,40,40,40,40");

    SessionManager::OnApplicationQuitEvent().raise();
    rows = csv_rows();
    // The total covers all four measurements: (60 + 60 + 40 + 40) / 4 = 50. The label takes the
    // timestamp's column, and the FPS column stays empty.
    EXPECT_EQ(rows.back(), "Total Session,,40,50,60");

    tracker->disable_fps_logging_to_file(true);
    tracker->disable_fps_logging_to_file();
    tracker->set_fps_logging_timestamp_delegate(nullptr);
    // The capture spans the whole test, so this also proves that the repeated enabling and
    // disabling logged no error.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("timestamp_delegate can't be null!")));
}

TEST_F(FrameRate, APeriodWithoutSamplesLeavesNoFile) {
    tracker->enable_fps_logging_to_file();
    // Two seconds bring measurements but no sample at the default interval, so there is nothing to
    // write, although the path already has its default name.
    run(2, 60);
    tracker->disable_fps_logging_to_file();
    EXPECT_FALSE(Files::exists(tracker->LogFilePath()));
    EXPECT_EQ(tracker->LogFilePath().filename(), "FpsSamples.csv");
}

// This does without the fixture, whose SetUp would select a debug build.
TEST(FrameRateTracker, SwitchesItselfOffOutsideDebugBuilds) {
    Testing::Sandbox sandbox;
    Engine::Device::set_profile({.is_debug_build = false});
    const auto tracker = Engine::SceneObject::create("FpsTracker")->add_component<FpsTracker>();
    Engine::Scene::run_frame(0.1);
    EXPECT_FALSE(tracker->Owner().IsActiveSelf());
}

}  // namespace
}  // namespace Ostrik
