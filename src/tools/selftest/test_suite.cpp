/*
 * Picks test methods by marker and runs them class by class in a coroutine.
 * add_all_tests_from_case() makes an instance for each selected method, run() hands the walk over
 * them to the CoroutineManager, and on_suite_run_complete_event delivers the result. The coroutine
 * goes back to m_class_tests and the events after its waits, so the suite must stay alive until it
 * ends.
 */
#include "tools/selftest/test_suite.h"

#include "engine/core/console.h"
#include "engine/device/device.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "tools/selftest/test_reporter.h"
#include "tools/selftest/test_result.h"

namespace Ostrik::UnitTest {

using Engine::Wait;

TestSuite::TestSuite(TestMarkers specific_test_types) : m_test_types(specific_test_types) {
    if (m_test_types) return;
    // Zero asks for the default: 1 | 4 = 5 in the editor, 1 | 2 = 3 on a device. Given markers are
    // used alone, so with 8 a method marked just UnitTestMethod is left out.
    m_test_types = UnitTestMethod | (Engine::Device::IsEditor() ? EditorPlayUnitTestMethod : DeviceUnitTestMethod);
}

void TestSuite::add_all_tests_from_case(const std::shared_ptr<const TestClass>& test) {
    if (!test) throw Engine::ArgumentError("Invalid test case encountered.");
    // Makes an entry even if no method matches; run_classes() skips such empty lists, as
    // run_class() needs a first test.
    Tests& tests = m_class_tests[test->full_name];
    for (const TestMethod& method : test->methods) {
        if (method.markers & m_test_types) tests.emplace_back(test->make_instance())->set_test_method(method.name);
    }
}

void TestSuite::run(std::shared_ptr<TestReporter> reporter, std::shared_ptr<TestResult> result) {
    TestReporter::set_active_instance(reporter);
    if (!result) result = std::make_shared<TestResult>();
    CoroutineManager::Instance().start_coroutine(this, "run", run_classes(reporter, result));
}

Engine::Routine TestSuite::run_classes(std::shared_ptr<TestReporter> reporter, std::shared_ptr<TestResult> result) {
    for (const auto& [full_name, tests] : m_class_tests) {
        if (tests.empty()) continue;
        co_await run_class(tests, reporter, result);
        Engine::run_guarded([&] { on_test_case_complete_event.raise(full_name); });
    }
    on_suite_run_complete_event.raise(reporter, result);
    // The key is this suite's address, which the next suite may be given.
    CoroutineManager::Instance().stop_coroutine(this, "run");
}

Engine::Routine TestSuite::run_class(Tests tests, std::shared_ptr<TestReporter> reporter,
                                     std::shared_ptr<TestResult> result) {
    // Both class hooks use the first test's own instance, so members that class_setup() fills are
    // not shared with the other tests.
    TestCase& first = *tests.front();
    reporter->log_status("--UNIT TEST-- Run class_setup for " + first.Class().full_name);
    const bool is_set_up = first.run_recorded(*result, "class_setup", [&] { first.class_setup(); });
    co_await Wait::seconds(first.PostClassSetupWaitSeconds());

    // After a failed class_setup() no test runs, yet class_shutdown() still does.
    for (const auto& test : is_set_up ? tests : Tests()) {
        auto phase = test->run(*result, *reporter);
        while (phase) {
            co_await Wait::seconds(phase->SecondsToWait);
            if (phase->TestPhaseMethodName.empty()) break;
            // The name is passed as a view into the current phase, which is replaced only once
            // run() has returned.
            phase = test->run(*result, *reporter, phase->TestPhaseMethodName);
        }
    }

    reporter->log_status("--UNIT TEST-- Run class_shutdown for " + first.Class().full_name);
    first.run_recorded(*result, "class_shutdown", [&] { first.class_shutdown(); });
    co_await Wait::seconds(first.PostClassShutdownWaitSeconds());
}

}  // namespace Ostrik::UnitTest
