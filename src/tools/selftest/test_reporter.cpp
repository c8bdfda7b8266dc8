/*
 * Writes a run's outcome to standard output, the console, the levelled log or an XML file.
 * TestReporter::log_results() stores the result, then calls the virtual log_summary() and, for
 * each failure, log_failure(), so a subclass can change the output by replacing just those two.
 * The XML reporter wraps the same walk, gathering text in m_file and writing it once at the end.
 * Muting changes the level of DebugManager itself, with the earlier level kept in the reporter.
 */
#include "tools/selftest/test_reporter.h"

#include "engine/core/console.h"
#include "engine/core/files.h"
#include "engine/core/text/strings.h"
#include "framework/foundation/logging/debug_manager.h"
#include "tools/selftest/assert.h"
#include "tools/selftest/test_result.h"

namespace Ostrik::UnitTest {
namespace {

constexpr std::string_view NO_RESULTS = "No test results to report, did you add tests to the test suite?";

/// Nothing unless the error is exactly a `TestException`.
std::optional<std::string> description_of(const std::exception_ptr& error) {
    // The error must not be null, as rethrow_exception() requires; the log_failure() methods test
    // for that first. Rethrowing is how the type behind an exception_ptr is reached.
    try {
        std::rethrow_exception(error);
    } catch (const TestException& failure) {
        if (typeid(failure) == typeid(TestException)) return failure.Description();
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

std::string failure_text(const std::exception_ptr& error) {
    return description_of(error).value_or("") + "\n" + full_text_of(error);
}

// Each mute needs its unmute before the next mute on the same cache, since a second one would
// store LogNone as the level to return to. Mutes on two different caches may nest, the inner one
// ending first.
void set_muted(bool is_muted, LogLevel& cached_level) {
    const LogLevel before = DebugManager::LogLevel();
    if (is_muted) cached_level = before;
    DebugManager::set_log_level(is_muted ? LogLevel::LogNone : cached_level);
    // A system first seen during the silence would stay silent for good.
    if (!is_muted && before == LogLevel::LogNone) DebugManager::update_system_enabled_statuses();
}

/// A section cannot hold its own end mark, so it is split in the middle of each.
std::string character_data(std::string_view text) {
    // With a]]>b as the text, the first section ends up holding a]] and the second >b, so a parser
    // that joins the two gets the text back unchanged.
    return "<![CDATA[" + Engine::replace_all(text, "]]>", "]]]]><![CDATA[>") + "]]>";
}

}  // namespace

TestReporter& TestReporter::ActiveInstance() {
    return Engine::deref(s_active_instance);
}

void TestReporter::set_active_instance(std::shared_ptr<TestReporter> reporter) {
    s_active_instance = std::move(reporter);
}

void TestReporter::log_status(std::string_view message) {
    fmt::print("{}\n\n", message);
}

void TestReporter::log_results(std::shared_ptr<const TestResult> result) {
    // Stored before log_summary() is called, because the overrides read it through Result(). A
    // null result still gets its summary call, but no failures follow.
    m_result = std::move(result);
    log_summary();
    if (!m_result) return;
    for (const auto& [type, failures] : m_result->FailedTests()) {
        for (const auto& failure : failures) log_failure(failure.Exception);
    }
}

void TestReporter::log_summary() {
    fmt::print("{}\n", m_result ? m_result->get_short_summary() + "\n"
                                : "No test results to report, did you add test cases to the test suite?");
}

void TestReporter::log_failure(const std::exception_ptr& error) {
    if (!error) return;
    if (const auto description = description_of(error)) fmt::print("{}\n", *description);
    fmt::print("{}\n\n", full_text_of(error));
}

void DefaultTestReporter::log_summary() {
    if (!Result()) return Engine::Console::warning(NO_RESULTS);
    Engine::Console::log(Result()->get_short_summary());
    Engine::Console::log(Result()->get_successful_tests_summary());
    Engine::Console::log(Result()->get_failed_tests_summary());
}

void DefaultTestReporter::log_failure(const std::exception_ptr& error) {
    if (error) Engine::Console::error(failure_text(error));
}

// TestCase::run() unmutes after a phase whether or not it was muted, so both caches need a real
// level from the start.
DebugManagerTestReporter::DebugManagerTestReporter()
    : m_cached_level_errors(DebugManager::LogLevel()), m_cached_level_all(DebugManager::LogLevel()) {}

void DebugManagerTestReporter::mute_errors(bool status_in) {
    set_muted(status_in, m_cached_level_errors);
}

void DebugManagerTestReporter::mute_all(bool status_in) {
    set_muted(status_in, m_cached_level_all);
}

void DebugManagerTestReporter::log_failure(const std::exception_ptr& error) {
    if (error) DebugManager::log_error(failure_text(error));
}

void XMLTestReporter::init(std::string fileName) {
    if (fileName.empty()) throw Engine::ArgumentError("XML_TestReporter::Init() called with invalid file name.");
    m_file_name = std::move(fileName);
}

void XMLTestReporter::log_results(std::shared_ptr<const TestResult> result) {
    m_file = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<UnitTest>\n";
    TestReporter::log_results(std::move(result));
    // The exchange empties m_file before the write starts, so a failed write leaves no text
    // behind.
    Engine::Files::write(m_file_name, std::exchange(m_file, {}) + "</UnitTest>\n").or_throw();
}

void XMLTestReporter::log_summary() {
    const auto summary = Result() ? Result()->get_short_summary() : std::string(NO_RESULTS);
    m_file += fmt::format("\t<summary>{}</summary>\n", character_data(summary));
}

void XMLTestReporter::log_failure(const std::exception_ptr& error) {
    if (!error) return;
    m_file += fmt::format("\t<fail>\n\t\t<description>{}</description>\n\t\t<exception>{}</exception>\n\t</fail>\n",
                          character_data(description_of(error).value_or("")), character_data(full_text_of(error)));
}

}  // namespace Ostrik::UnitTest
