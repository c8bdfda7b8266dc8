/*
 * Runs one test on an instance of its own and turns what it throws into recorded failures. run()
 * looks up the method, calls setup() on the first phase only, invokes the method, and calls
 * shutdown() once no named phase is to follow. Both steps go through run_recorded(), so an
 * exception ends the step but not the run. An instance needs its class from make_instance() and a
 * name from set_test_method() before run().
 */
#include "tools/selftest/test_case.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/ref.h"
#include "tools/selftest/test_exception.h"
#include "tools/selftest/test_reporter.h"
#include "tools/selftest/test_result.h"

namespace Ostrik::UnitTest {

std::shared_ptr<TestCase> TestClass::make_instance() const {
    auto instance = construct();
    // Class() dereferences this link, and failure records take the class name from it.
    // shared_from_this() needs the TestClass to be held by a shared_ptr already.
    instance->m_class = shared_from_this();
    return instance;
}

const TestMethod* TestClass::find_method(std::string_view name) const {
    const auto method = std::ranges::find(methods, name, &TestMethod::name);
    return method == methods.end() ? nullptr : &*method;
}

const TestClass& TestCase::Class() const {
    return Engine::deref(m_class);
}

std::optional<TestCasePhase> TestCase::run(TestResult& result, TestReporter& reporter,
                                           std::string_view current_phase_method_name) {
    if (m_test_method.empty()) {
        throw Engine::Error("Invalid test method encountered, be sure to call TestCase::SetTestMethod()");
    }

    std::optional<TestCasePhase> next_phase;
    result.record_test_started();
    bool has_passed = run_recorded(result, m_test_method, [&] {
        const TestMethod& method = method_to_call(reporter, current_phase_method_name);
        if (current_phase_method_name.empty()) setup();
        reporter.log_status(fmt::format("--UNIT TEST-- Run test {}", method.name));
        if (method.markers & UnitTestDisableLogging) reporter.mute_all(true);
        next_phase = method.invoke(*this);
    });
    // Stands outside the recorded step so that the log comes back even when the method throws.
    reporter.mute_all(false);

    // A step that threw left next_phase empty, so shutdown() follows a failure too. Its own
    // failure is recorded separately: a test that throws in both places adds two failures for one
    // start.
    if (!next_phase || next_phase->TestPhaseMethodName.empty()) {
        has_passed &= run_recorded(result, m_test_method, [&] { shutdown(); });
    }
    if (has_passed) result.record_test_succeeded(Class().full_name, m_test_method);
    return next_phase;
}

bool TestCase::run_recorded(TestResult& result, const std::string& name, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (TestException& failure) {
        const auto file = std::filesystem::path(failure.StackFrame().file_name()).filename();
        // Set before current_exception() captures the failure, so that reporters find the text in
        // the stored exception.
        failure.set_description(fmt::format("Failed: {}.{}() in File: {} on Line: {}", Class().full_name, name,
                                            file.string(), failure.StackFrame().line()));
        m_caught_exception = std::current_exception();
    } catch (...) {
        m_caught_exception = std::current_exception();
    }
    result.record_test_failed(Class().full_name, m_caught_exception, name);
    return false;
}

const TestMethod& TestCase::method_to_call(TestReporter& reporter, std::string_view phase_name) const {
    const TestMethod* method = Class().find_method(phase_name.empty() ? m_test_method : phase_name);
    if (phase_name.empty()) {
        if (method) return *method;
        throw Engine::Error("Test method: " + m_test_method + " does not exist in class: " + Class().full_name);
    }
    // A phase marked UnitTestMethod would also be selected by a default suite as a test of its
    // own.
    if (method && !(method->markers & UnitTestMethod)) return *method;

    const auto refusal = fmt::format("Unit Test Phase method {} {}", phase_name,
                                     method ? "is improperly flagged with attribute [UnitTestMethod]" : "not found.");
    reporter.log_status(refusal);
    throw Engine::Error(refusal);
}

}  // namespace Ostrik::UnitTest
