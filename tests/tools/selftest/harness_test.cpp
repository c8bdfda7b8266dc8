#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "framework/foundation/logging/debug_manager.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "tools/selftest/test_result.h"
#include "tools/selftest/unit_test.h"
#include "tools/selftest/unit_test_manager.h"

namespace Ostrik {

using testing::ElementsAre;
using testing::HasSubstr;

/// Notes each call, and throws in the hook named by `s_failing_hook`.
struct SampleSuite : TestCase {
    static inline std::string s_calls, s_failing_hook;

    static void note(const std::string& call) {
        s_calls += call + " ";
        if (call == s_failing_hook) throw Engine::Error(call + " failed");
    }

    void class_setup() override { note("class_setup"); }
    void class_shutdown() override { note("class_shutdown"); }
    void setup() override { note("setup"); }
    void shutdown() override { note("shutdown"); }

    void test_passes() { note("passes"); }
    void test_fails() { Assert::isEqual("a", "b]]>"); }
    void test_noisy() { DebugManager::log_error("Noisy", "expected"); }
    TestCasePhase test_in_phases() { return {"second_phase", 2}; }
    void second_phase() { note("second_phase"); }
    TestCasePhase test_missing_phase() { return {"nowhere"}; }
    TestCasePhase test_marked_phase() { return {"test_passes"}; }
};

class Harness : public testing::Test {
protected:
    ~Harness() override { SampleSuite::s_failing_hook.clear(); }

    void start(std::initializer_list<TestCatalog::Row<SampleSuite>> rows, TestMarkers markers = 0) {
        SampleSuite::s_calls.clear();
        TestCatalog catalog;
        catalog.add<SampleSuite>(rows);
        UnitTestManager::execute_unit_tests(m_reporter, markers, catalog);
    }

    std::string finish() {
        Testing::run_seconds(3);
        EXPECT_FALSE(UnitTestManager::IsUnitTestingActive());
        return m_reporter->Result()->get_short_summary();
    }

    std::shared_ptr<TestReporter> m_reporter = std::make_shared<DebugManagerTestReporter>();
    Testing::LogCapture m_log;
};

TEST_F(Harness, APhaseWaitsAndCountsAsARun) {
    start({UNIT_TEST(test_in_phases), UNIT_TEST_PHASE(second_phase), UNIT_TEST(test_fails)});
    Testing::run_seconds(1.9);
    EXPECT_EQ(SampleSuite::s_calls, "class_setup setup ");
    EXPECT_TRUE(UnitTestManager::IsUnitTestingActive());

    EXPECT_EQ(finish(), "Ran 3 tests, 2 succeeded, 1 failed.");
    EXPECT_EQ(SampleSuite::s_calls, "class_setup setup second_phase shutdown setup shutdown class_shutdown ");
    EXPECT_EQ(m_reporter->Result()->get_successful_tests_summary(),
              "Successful tests:\nOstrik.SampleSuite:\n    test_in_phases\n    test_in_phases");
    EXPECT_THAT(m_log.Errors(), ElementsAre(testing::StartsWith(
                                    "Failed: Ostrik.SampleSuite.test_fails() in File: harness_test.cpp on Line: ")));
}

TEST_F(Harness, MarkersSelect) {
    const std::initializer_list<TestCatalog::Row<SampleSuite>> rows = {
        UNIT_TEST_MARKED(test_passes, DeviceUnitTestMethod), UNIT_TEST_MARKED(test_fails, EditorPlayUnitTestMethod)};
    start(rows);
    EXPECT_EQ(finish(), "Ran 1 tests, 1 succeeded, 0 failed.");
    start(rows, InputManagerUnitTestMethod);
    EXPECT_EQ(SampleSuite::s_calls, "");
    EXPECT_EQ(m_reporter->Result()->NumTestsRun(), 0);
    start(rows, EditorPlayUnitTestMethod);
    EXPECT_EQ(finish(), "Ran 1 tests, 0 succeeded, 1 failed.");
}

TEST_F(Harness, AFailingHookIsAFailureAndTheRunCompletes) {
    for (const std::string hook : {"class_setup", "setup", "shutdown", "class_shutdown"}) {
        SampleSuite::s_failing_hook = hook;
        start({UNIT_TEST(test_passes)});
        EXPECT_THAT(finish(), HasSubstr(" 1 failed."));
        EXPECT_THAT(m_log.Errors().back(), HasSubstr(hook + " failed"));
        EXPECT_THAT(SampleSuite::s_calls, testing::EndsWith("class_shutdown "));
    }
}

TEST_F(Harness, ABadPhaseIsAFailureAndShutsDown) {
    start({UNIT_TEST(test_missing_phase), UNIT_TEST(test_marked_phase), UNIT_TEST(test_passes)});
    EXPECT_THAT(finish(), HasSubstr(" 2 failed."));
    EXPECT_EQ(SampleSuite::s_calls, "class_setup setup shutdown setup shutdown setup passes shutdown class_shutdown ");
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("nowhere not found."), HasSubstr("improperly flagged")));
}

TEST_F(Harness, MutingLeavesNoSystemSilent) {
    start({UNIT_TEST_MARKED(test_noisy, UnitTestMethod | UnitTestDisableLogging)});
    finish();
    DebugManager::log_error("Noisy", "afterwards");
    EXPECT_THAT(m_log.Errors(), ElementsAre("afterwards"));
}

TEST_F(Harness, TheXmlReportSurvivesAnEndMarkInAMessage) {
    const Testing::TemporaryFolder folder;
    const auto xml = std::make_shared<XMLTestReporter>();
    xml->init(folder.Path() / "result.xml");
    m_reporter = xml;
    start({UNIT_TEST(test_fails)});
    finish();

    const auto text = *Engine::Files::read_text(xml->FileName());
    EXPECT_THAT(text, testing::StartsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<UnitTest>\n"
                                          "\t<summary><![CDATA[Ran 1 tests, 0 succeeded, 1 failed.]]></summary>\n"
                                          "\t<fail>\n\t\t<description><![CDATA[Failed: "));
    EXPECT_THAT(text, HasSubstr("Got \"b]]]]><![CDATA[>\""));
    EXPECT_THAT(text, testing::EndsWith("]]></exception>\n\t</fail>\n</UnitTest>\n"));
}

TEST(Reporters, WriteTheirTexts) {
    TestReporter plain;
    const auto result = std::make_shared<TestResult>();
    result->record_test_started();
    result->record_test_failed("Sample", std::make_exception_ptr(Engine::Error("plain failure")), "test_x");
    const auto failure = [&] { return full_text_of(result->FailedTests().begin()->second.front().Exception); };

    testing::internal::CaptureStdout();
    plain.log_status("status");
    plain.log_summary();
    plain.log_results(result);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "status\n\nNo test results to report, did you add test cases to the test suite?\n"
              "Ran 1 tests, 0 succeeded, 1 failed.\n\n" +
                  failure() + "\n\n");

    // A failure that is no assertion has no description, so its message starts with a line break.
    const Testing::LogCapture log;
    DefaultTestReporter().log_results(result);
    DebugManagerTestReporter().log_results(result);
    EXPECT_THAT(log.Errors(), ElementsAre("\n" + failure(), "\n" + failure()));
}

TEST(Assertions, FailWithTheirMessages) {
    using Engine::ArgumentError;
    using Engine::Error;
    const std::optional<std::string> null_text, empty_text = "";
    const auto error = std::make_exception_ptr(Error("same"));
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { Assert::isTrue(false); }, "Expected True, got False."},
        {[] { Assert::isFalse(true, "own text"); }, "own text"},
        {[] { Assert::isNull(std::optional(5)); }, "Expected Null object, got 5"},
        {[&] { Assert::isNotNull(null_text); }, "The object is null."},
        {[] { Assert::isEqual(-1, ~0ull); }, "Expected -1, Got 18446744073709551615"},
        {[] { Assert::isEqual(true, false); }, "Expected True, Got False"},
        {[] { Assert::isEqual(1.0, 1.5, 0.25); }, "Expected 1, Got 1.5"},
        {[] { Assert::isEqual(NAN, NAN, 1); }, "Expected "},
        {[&] { Assert::isEqual(empty_text, null_text); }, "Expected \"\", Got \"\""},
        {[] { Assert::isEqual({1, 2}, std::vector{1}); }, "Expected [1, 2], Got [1]"},
        {[&] { Assert::isEqual(error, std::make_exception_ptr(ArgumentError("same"))); }, "Exceptions do not match."},
        {[] { Assert::ExpectException<Error>(nullptr); }, "Expected an exception of type Engine.Error, but it did not"},
    };
    for (const auto& [check, message] : cases) {
        EXPECT_THAT(check, testing::ThrowsMessage<TestException>(testing::StartsWith(message)));
    }

    // Floats are compared and written in their own precision.
    EXPECT_THAT([] { Assert::isEqual(1.0f, 1.0000001f, 0); },
                testing::ThrowsMessage<TestException>(testing::StrEq("Expected 1, Got 1.0000001")));
    EXPECT_THAT([] { Assert::isEqual(0.1f, 0.3f, "own text", 0.1f); },
                testing::ThrowsMessage<TestException>(testing::StrEq("own text")));
    Assert::isEqual(0.1f, 0.2f, 0.1f);
    Assert::isEqual(0.1, 0.1, 0);
    Assert::isEqual(1.0, 1.25, 0.25);
    Assert::isEqual(error, std::make_exception_ptr(Error("same")));
    Assert::ExpectException<Error>([] { throw Error("exact"); });
    EXPECT_THROW(Assert::ExpectException<Error>([] { throw ArgumentError("derived"); }), ArgumentError);
}

}  // namespace Ostrik
