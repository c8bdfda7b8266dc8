/*
 * Collects passes and failures by class name and turns them into summary texts for the reporters.
 * Successes and failures are counted from the stored lists on each call, while the number of runs
 * is a counter of its own. Both listings share one helper and differ only in how an entry yields
 * its method name.
 */
#include "tools/selftest/test_result.h"

#include <functional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/error.h"

namespace Ostrik::UnitTest {
namespace {

template <class Entry>
int count_entries(const TestResult::ByClass<Entry>& tests) {
    std::size_t count = 0;
    for (const auto& [type, entries] : tests) count += entries.size();
    return static_cast<int>(count);
}

// Class A with t1 and t2 and class B with t3 give "A:", two indented lines, a blank line, then
// "B:" and one indented line.
template <class Entry, class NameOf>
std::string list_by_class(const TestResult::ByClass<Entry>& tests, NameOf name_of) {
    std::vector<std::string> blocks;
    for (const auto& [type, entries] : tests) {
        auto& block = blocks.emplace_back(type + ":");
        for (const auto& entry : entries) block += "\n    " + std::invoke(name_of, entry);
    }
    return fmt::to_string(fmt::join(blocks, "\n\n"));
}

}  // namespace

int TestResult::NumTestsSucceeded() const {
    return count_entries(m_successful_tests);
}

int TestResult::NumTestsFailed() const {
    return count_entries(m_failed_tests);
}

void TestResult::record_test_succeeded(const std::string& test_class_type, const std::string& method_name) {
    m_successful_tests[test_class_type].push_back(method_name);
}

void TestResult::record_test_failed(const std::string& test_class_type, const std::exception_ptr& error,
                                    const std::string& method_name) {
    if (!error) throw Engine::ArgumentError("Encountered invalid exception.");
    m_failed_tests[test_class_type].push_back({error, method_name});
}

std::string TestResult::get_short_summary() const {
    // The numbers need not add up: if the only class fails in class_setup(), no test starts, and
    // the text is "Ran 0 tests, 0 succeeded, 1 failed."
    return fmt::format("Ran {} tests, {} succeeded, {} failed.", NumTestsRun(), NumTestsSucceeded(), NumTestsFailed());
}

std::string TestResult::get_successful_tests_summary() const {
    return "Successful tests:\n" + list_by_class(m_successful_tests, std::identity());
}

std::string TestResult::get_failed_tests_summary() const {
    return "Failed tests:\n" + list_by_class(m_failed_tests, &FailedTestInfo::MethodName);
}

}  // namespace Ostrik::UnitTest
