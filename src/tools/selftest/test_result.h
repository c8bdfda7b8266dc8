/*
 * Holds the tallies of a run, which TestCase fills as it goes and the reporters read. Starts are
 * counted apart from outcomes, because failures of the class hooks are recorded without a start.
 */
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "engine/core/data/ordered_map.h"

namespace Ostrik::UnitTest {

/// What passed and what failed in a run, by the full name of the test class.
class TestResult {
public:
    struct FailedTestInfo {
        // Kept as the exception itself, so that a reporter can rethrow it later to learn its type.
        std::exception_ptr Exception;
        std::string MethodName;
    };

    template <class Entry>
    using ByClass = Engine::OrderedMap<std::string, std::vector<Entry>>;

    const ByClass<std::string>& SuccessfulTests() const { return m_successful_tests; }
    const ByClass<FailedTestInfo>& FailedTests() const { return m_failed_tests; }

    /// Each phase of a test counts.
    int NumTestsRun() const { return m_num_tests_run; }
    int NumTestsSucceeded() const;
    int NumTestsFailed() const;

    void record_test_started() { ++m_num_tests_run; }
    // TestCase::run() calls this for each passing phase, so a test with two passing phases stands
    // twice under its class.
    void record_test_succeeded(const std::string& test_class_type, const std::string& method_name);
    void record_test_failed(const std::string& test_class_type, const std::exception_ptr& error,
                            const std::string& method_name);

    std::string get_short_summary() const;
    std::string get_successful_tests_summary() const;
    std::string get_failed_tests_summary() const;

private:
    ByClass<std::string> m_successful_tests;
    ByClass<FailedTestInfo> m_failed_tests;
    int m_num_tests_run = 0;
};

}  // namespace Ostrik::UnitTest
