#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/logging/log_level.h"

namespace Ostrik::UnitTest {

class TestResult;

/// Receives a run's progress, result and failures. This base writes them to standard output.
class TestReporter {
public:
    virtual ~TestReporter() = default;

    /// The reporter of the current run.
    static TestReporter& ActiveInstance();
    static void set_active_instance(std::shared_ptr<TestReporter> reporter);

    /// For the steps of a test that are meant to log errors.
    virtual void mute_errors(bool) {}
    virtual void mute_all(bool) {}

    virtual void log_status(std::string_view message);
    virtual void log_results(std::shared_ptr<const TestResult> result);
    virtual void log_summary();
    virtual void log_failure(const std::exception_ptr& error);

    const std::shared_ptr<const TestResult>& Result() const { return m_result; }

private:
    static inline std::shared_ptr<TestReporter> s_active_instance;

    std::shared_ptr<const TestResult> m_result;
};

/// Reports to the engine's console.
class DefaultTestReporter : public TestReporter {
public:
    void log_summary() override;
    void log_failure(const std::exception_ptr& error) override;
};

/// Reports only failures, through the levelled log, and mutes by switching that log off.
class DebugManagerTestReporter : public TestReporter {
public:
    DebugManagerTestReporter();

    void mute_errors(bool status_in) override;
    void mute_all(bool status_in) override;
    void log_status(std::string_view) override {}
    void log_summary() override {}
    void log_failure(const std::exception_ptr& error) override;

private:
    LogLevel m_cached_level_errors;
    LogLevel m_cached_level_all;
};

/// Reports to an XML file.
class XMLTestReporter : public TestReporter {
public:
    /// Must come before `log_results`.
    void init(std::string fileName);
    const std::string& FileName() const { return m_file_name; }

    void log_results(std::shared_ptr<const TestResult> result) override;
    void log_summary() override;
    void log_failure(const std::exception_ptr& error) override;

private:
    std::string m_file_name;
    /// The file's text while it is being put together.
    std::string m_file;
};

}  // namespace Ostrik::UnitTest
