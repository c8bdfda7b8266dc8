#pragma once

#include <memory>

#include "framework/foundation/runtime/unit_test_mode.h"
#include "tools/selftest/test_catalog.h"

namespace Ostrik::UnitTest {

/// Starts a run of the built-in tests, and ends the test mode when it is over.
class UnitTestManager : public UnitTestMode {
public:
    /// Returns at once; `TestSuite::on_suite_run_complete_event` tells the end. With no reporter, failures go to the
    /// levelled log.
    static void execute_unit_tests(std::shared_ptr<TestReporter> reporter = nullptr,
                                   TestMarkers specific_test_types = 0,
                                   const TestCatalog& catalog = TestCatalog::built_in());

private:
    static void on_suite_run_complete_listener(const std::shared_ptr<TestReporter>& reporter,
                                               const std::shared_ptr<TestResult>& result);
};

}  // namespace Ostrik::UnitTest
