/*
 * Checks two services that help to explain failures after the fact. For crash detection, a child
 * process plays the session that ended and the parent plays the next start, so the verdict can
 * rest only on what the child left in storage. For status reports, small listeners subscribe
 * themselves, a request asks them for their answers, and the merged statuses and file list are
 * compared. The listeners are kept per mode, normal or unit testing, so a test must switch back
 * before it touches its own.
 */
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/device/preferences.h"
#include "engine/scene/scene.h"
#include "framework/foundation/diagnostics/crash_detection_manager.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/runtime/unit_test_mode.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using testing::ElementsAre;

class CrashDetection : public testing::Test {
protected:
    /// Starts again after an earlier run that was killed once it had done `last_steps`.
    void restart_after(void (*last_steps)()) {
        // The child must start without a crash of its own to report, or the parent's result would
        // prove nothing. The logged action is what the parent expects to find in the report.
        ASSERT_TRUE(Testing::run_in_child([&] {
            CrashDetectionManager::initialize();
            EXPECT_FALSE(CrashDetectionManager::DidLastSessionCrash());
            CrashDetectionManager::log_potentially_unsafe_action("Save", "writing");
            last_steps();
        }));
        // The child changed the stored preferences behind this process's back, so they are read
        // again before the check.
        Engine::Preferences::reload();
        // The report is raised during initialize(), so the listener has to be there first. The
        // second call must not raise it again, which the count of one report in the crash test
        // proves.
        CrashDetectionManager::on_crash_detected_event.subscribe(
            [&](const CrashReport& report) { m_reports.push_back(report); });
        CrashDetectionManager::initialize();
        CrashDetectionManager::initialize();
        // The new session begins with an empty log; otherwise a later report would repeat old
        // actions.
        EXPECT_EQ(*Engine::Files::read_text(CrashDetectionManager::CrashLogPath()), "");
        EXPECT_EQ(CrashDetectionManager::DidLastSessionCrash(), !m_reports.empty());
    }

    Testing::Sandbox m_sandbox;
    std::vector<CrashReport> m_reports;
};

TEST_F(CrashDetection, ARunThatDiesInTheForegroundIsReportedWithItsLog) {
    // The pause marks the run as being in the background, and the return must undo that mark, so
    // this death counts as a crash.
    restart_after([] {
        Engine::Scene::notify_pause(true);
        Engine::Scene::notify_pause(false);
    });
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].event_name, "debug");
    // additionalData is JSON inside a JSON string, so its quotes are escaped and the line break of
    // the log entry carries two backslashes.
    EXPECT_EQ(Engine::Value(m_reports[0].parameters).to_string(),
              R"({"systemName":"CrashDet","debugAction":"ShutDownProblemDetected",)"
              R"("additionalData":"{\"errorMessage\":\"Save: writing\\n\"}"})");
}

TEST_F(CrashDetection, DyingInTheBackgroundIsNoCrash) {
    restart_after([] { Engine::Scene::notify_pause(true); });
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(CrashDetection, QuittingIsNoCrash) {
    restart_after(&Engine::Scene::notify_quit);
    EXPECT_TRUE(m_reports.empty());
}

struct Reporter : Engine::Tracked {
    explicit Reporter(StatusAnswer given) : answer(std::move(given)) {
        // Subscribing in the constructor ties the listener to this object; as it is Tracked, the
        // subscription ends when the object is destroyed.
        StatusReport::subscribe({this, &Reporter::on_request_status_listener});
    }

    StatusAnswer on_request_status_listener() {
        ++times_asked;
        return answer;
    }

    StatusAnswer answer;
    int times_asked = 0;
};

TEST(StatusReports, GathersValidAnswersAndEachFileOnce) {
    const Testing::LogCapture log;
    // Three kinds of answer: a complete one; one with an empty text, which adds no status but
    // still adds its files; and one without a system name, which is rejected with an error, so
    // that "/d" is dropped too. "/c/../a" is the same file as "/a" and is listed once.
    Reporter first({"System", "One", "text", {"/a", "/b"}}), silent({"System", "Two", "", {"/c/../a", "/c"}}),
        nameless({"", "Three", "text", {"/d"}});
    // The same object and method again must not lead to a second question, as times_asked shows.
    StatusReport::subscribe({&first, &Reporter::on_request_status_listener});
    {
        // This listener is gone before the request, so its system must not appear.
        const Reporter gone({"Gone", "Four", "text"});
    }

    StatusReport::send_system_status_request();
    EXPECT_EQ(StatusReport::SystemStatus(), (StatusReport::Statuses{{"System", {{"One", "text"}}}}));
    EXPECT_THAT(StatusReport::SystemLogFiles(), ElementsAre("/a", "/b", "/c"));
    EXPECT_THAT(log.Errors(), ElementsAre("StatusReport: add_report: Invalid report provided."));
    EXPECT_EQ(first.times_asked, 1);

    bool was_cleared = false;
    // Listeners of the clear event see the list already emptied.
    StatusReport::on_clear_report_event.subscribe([&] { was_cleared = StatusReport::SystemLogFiles().empty(); });
    StatusReport::clear_report();
    EXPECT_TRUE(was_cleared);
}

TEST(StatusReports, ATestRunHasListenersOfItsOwn) {
    Reporter game({"Game", "One", "text"});
    UnitTestMode::set_is_unit_testing_active(true);
    StatusReport::send_system_status_request();
    StatusReport::clear_unit_test_status_report_listeners();
    EXPECT_EQ(game.times_asked, 0);

    // Back in normal mode, the first unsubscribe succeeds, which proves that clearing the test
    // listeners left the game's in place. The second finds nothing to remove.
    UnitTestMode::set_is_unit_testing_active(false);
    EXPECT_TRUE(StatusReport::unsubscribe({&game, &Reporter::on_request_status_listener}));
    EXPECT_FALSE(StatusReport::unsubscribe({&game, &Reporter::on_request_status_listener}));
}

}  // namespace
}  // namespace Ostrik
