/*
 * Builds a suite from the catalog's classes and starts it, with test mode switched on until the
 * suite's completion event arrives. The listener then logs the results, switches the mode off and
 * raises the manager's own completion event.
 */
#include "tools/selftest/unit_test_manager.h"

#include "engine/core/console.h"
#include "tools/selftest/test_reporter.h"
#include "tools/selftest/test_result.h"
#include "tools/selftest/test_suite.h"

namespace Ostrik::UnitTest {

void UnitTestManager::execute_unit_tests(std::shared_ptr<TestReporter> reporter, TestMarkers specific_test_types,
                                         const TestCatalog& catalog) {
    // Set before the suite is filled, because adding a class already makes instances of it; the
    // catch below undoes it.
    set_is_unit_testing_active(true);
    const auto suite = std::make_shared<TestSuite>(specific_test_types);
    try {
        for (const auto& test_class : catalog.Classes()) suite->add_all_tests_from_case(test_class);
    } catch (...) {
        set_is_unit_testing_active(false);
        throw;
    }
    TestSuite::on_suite_run_complete_event.subscribe(&on_suite_run_complete_listener);
    suite->run(reporter ? reporter : std::make_shared<DebugManagerTestReporter>());
}

void UnitTestManager::on_suite_run_complete_listener(const std::shared_ptr<TestReporter>& reporter,
                                                     const std::shared_ptr<TestResult>& result) {
    Engine::run_guarded([&] { (reporter ? reporter : std::make_shared<DefaultTestReporter>())->log_results(result); });
    set_is_unit_testing_active(false);
    // Each run subscribes once, so the listener takes itself off before telling others that the
    // run is over.
    TestSuite::on_suite_run_complete_event.unsubscribe(&on_suite_run_complete_listener);
    on_run_complete_event.raise();
}

}  // namespace Ostrik::UnitTest
