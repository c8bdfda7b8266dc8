#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/data/ordered_map.h"
#include "engine/core/event.h"
#include "tools/selftest/test_case.h"

namespace Ostrik::UnitTest {

/// The tests selected for one run. Held by a `shared_ptr`, so that its routine can keep it.
class TestSuite : public std::enable_shared_from_this<TestSuite> {
public:
    static inline Engine::Event<std::shared_ptr<TestReporter>, std::shared_ptr<TestResult>> on_suite_run_complete_event;
    /// Raised after each class, with its full name.
    static inline Engine::Event<std::string> on_test_case_complete_event;

    /// With no markers: the ordinary tests and those for the kind of build that runs.
    explicit TestSuite(TestMarkers specific_test_types = 0);

    /// Makes an instance of the class for each of its selected methods.
    void add_all_tests_from_case(const std::shared_ptr<const TestClass>& test);

    /// Runs as a routine, over as many frames as the tests wait.
    void run(std::shared_ptr<TestReporter> reporter, std::shared_ptr<TestResult> result = nullptr);

private:
    using Tests = std::vector<std::shared_ptr<TestCase>>;

    Engine::Routine run_classes(std::shared_ptr<TestReporter> reporter, std::shared_ptr<TestResult> result);
    static Engine::Routine run_class(Tests tests, std::shared_ptr<TestReporter> reporter,
                                     std::shared_ptr<TestResult> result);

    Engine::OrderedMap<std::string, Tests> m_class_tests;
    TestMarkers m_test_types;
};

}  // namespace Ostrik::UnitTest
