#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/lifeline.h"

namespace Ostrik::UnitTest {

class TestCase;
class TestReporter;
class TestResult;

/// What a test method is marked with; combine them with `|`. A run selects the methods that have any of its markers.
enum TestMarker : unsigned {
    UnitTestMethod = 1 << 0,
    DeviceUnitTestMethod = 1 << 1,
    EditorPlayUnitTestMethod = 1 << 2,
    EditorUnitTestMethod = 1 << 3,
    /// Selects nothing: it mutes the log while the method runs.
    UnitTestDisableLogging = 1 << 4,
    DebugManagerUnitTestMethod = 1 << 5,
    CircularFilesBufferUnitTestMethod = 1 << 6,
    InputManagerUnitTestMethod = 1 << 7,
    UserFeedbackUnitTestMethod = 1 << 8,
    BuildUnitTestMethod = 1 << 9,
    PreBuildUnitTestMethod = 1 << 10,
    PostBuildUnitTestMethod = 1 << 11,
};

using TestMarkers = unsigned;

/// What a test method returns to go on later. With no name the test is over, and the run only waits.
struct TestCasePhase {
    std::string TestPhaseMethodName;
    float SecondsToWait = 0;
};

struct TestMethod {
    std::string name;
    TestMarkers markers = 0;
    std::function<std::optional<TestCasePhase>(TestCase&)> invoke;
};

/// What the harness knows of a class derived from `TestCase`.
struct TestClass : std::enable_shared_from_this<TestClass> {
    std::string full_name;
    std::vector<TestMethod> methods;
    std::shared_ptr<TestCase> (*construct)() = nullptr;

    std::shared_ptr<TestCase> make_instance() const;
    const TestMethod* find_method(std::string_view name) const;
};

/// Base of every built-in test class. Each test runs on an instance of its own; the class hooks run on the first.
class TestCase : public Engine::Tracked {
public:
    virtual ~TestCase() = default;

    virtual float PostClassSetupWaitSeconds() const { return 0; }
    virtual float PostClassShutdownWaitSeconds() const { return 0; }
    virtual void class_setup() {}
    virtual void class_shutdown() {}
    virtual void setup() {}
    virtual void shutdown() {}

    const TestClass& Class() const;
    const std::exception_ptr& CaughtException() const { return m_caught_exception; }
    void set_test_method(std::string name) { m_test_method = std::move(name); }

    /// Runs the test, or one later phase of it, and gives the phase that it asks for next.
    std::optional<TestCasePhase> run(TestResult& result, TestReporter& reporter,
                                     std::string_view current_phase_method_name = {});

    /// Runs `step`; an exception becomes a failure under `name`, and the answer false.
    bool run_recorded(TestResult& result, const std::string& name, const std::function<void()>& step);

private:
    friend struct TestClass;

    const TestMethod& method_to_call(TestReporter& reporter, std::string_view phase_name) const;

    std::shared_ptr<const TestClass> m_class;
    std::string m_test_method;
    std::exception_ptr m_caught_exception;
};

}  // namespace Ostrik::UnitTest
