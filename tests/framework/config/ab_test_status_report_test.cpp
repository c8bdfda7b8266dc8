/*
 * Follows the A/B variable report from a status request to a JSON file on disk and on to its
 * deletion. The fixture initializes the report system before each test. A test then overrides
 * variables or leaves them alone, sends a request, and examines the file together with the lists
 * of attached files.
 */
#include "framework/config/ab/ab_test_status_report.h"

#include <gmock/gmock.h>

#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "standins/install.h"
#include "support/ab_override.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ABStatusReport : public ::testing::Test {
protected:
    // Each test starts with the system already initialized; the last test relies on this to
    // provoke the repeated-call error.
    void SetUp() override {
        Standins::install();
        ABTestStatusReport::initialize();
    }
    // Call it only after a request has written the report, since the result is dereferenced
    // without a check.
    static std::string report_text() { return *Engine::Files::read_text(ABTestStatusReport::ReportFilePath()); }

    Testing::Sandbox sandbox;
};

TEST_F(ABStatusReport, EveryRequestAttachesValidJsonWithoutTheSecretAndAClearDeletesIt) {
    Testing::override_variable(*ABVariables::FEEDBACK_SENDER_PASSWORD, "hunter2");
    // Quotes and a backslash would break the JSON if written unescaped; the parsed value must
    // match this text exactly.
    Testing::override_variable(*ABVariables::UPDATE_GAME_VERSION, "say \"hi\" \\ there");

    StatusReport::send_system_status_request();
    StatusReport::send_system_status_request();
    const auto file = ABTestStatusReport::ReportFilePath();
    EXPECT_EQ(file.filename(), "ABVariablesLocal.txt");
    // Two requests write the same path, and the list keeps an entry for each of them.
    EXPECT_THAT(ABTestStatusReport::StatusReportFiles(), ElementsAre(file, file));
    // The system log list holds absolute, normalized paths, so the path is brought into that form
    // before comparing.
    EXPECT_THAT(StatusReport::SystemLogFiles(), testing::Contains(std::filesystem::absolute(file).lexically_normal()));

    const std::string text = report_text();
    EXPECT_THAT(text, Not(HasSubstr("hunter2")));
    EXPECT_THAT(text, HasSubstr("\n    \"AnimationSpeed.RankUp.Clouds\": "));
    const auto parsed = Engine::Json::parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed.value["UpdateGame.Version"], "say \"hi\" \\ there");
    EXPECT_EQ(parsed.value["Feedback.SenderPort"], 587);
    // The password's key stays in the report with a text value, but the secret itself must not
    // appear.
    EXPECT_TRUE(parsed.value["Feedback.SenderPassword"].IsText());

    StatusReport::clear_report();
    EXPECT_FALSE(Engine::Files::exists(file));
    EXPECT_TRUE(ABTestStatusReport::StatusReportFiles().empty());
}

TEST_F(ABStatusReport, InitializesOnceAndAttachesNothingWithoutValues) {
    // Created after SetUp, so the log holds just the errors that this body causes.
    Testing::LogCapture log;
    ABTestStatusReport::initialize();
    EXPECT_FALSE(ABTestStatusReport::write_variable_state({}, ABVariableBase::VariableValueType::Local, false));
    // With no variable overridden there is nothing to export, so the request logs an error and
    // creates no file.
    StatusReport::send_system_status_request();

    // The errors must come in the order of the three calls, with no others between them.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("initialize: System has already been initialized"),
                                          HasSubstr("write_variable_state: Passed in path is empty."),
                                          HasSubstr("get_variable_state_json: no variables found to export to file")));
    EXPECT_TRUE(ABTestStatusReport::StatusReportFiles().empty());
    EXPECT_FALSE(Engine::Files::exists(ABTestStatusReport::ReportFilePath()));
}

}  // namespace
}  // namespace Ostrik
