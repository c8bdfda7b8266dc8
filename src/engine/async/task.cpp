/*
 * Settles tasks and tells those who wait for them. A task leaves the running state once, in
 * `finish`, which derives the status from the error and then runs the callbacks. `when_all` awaits
 * its tasks in turn, while `delay` has a scheduled routine finish a `TaskSource`.
 */
#include "engine/async/task.h"

#include "engine/async/scheduler.h"
#include "engine/core/console.h"

namespace Engine {
namespace {

TaskStatus status_after(const std::exception_ptr& error) {
    if (!error) return TaskStatus::Succeeded;
    try {
        std::rethrow_exception(error);
    } catch (const CancelledError&) {
        return TaskStatus::Cancelled;
    } catch (...) {
        return TaskStatus::Failed;
    }
}

Routine finish_after(Wait wait, TaskSource<> source) {
    co_await wait;
    source.succeed();
}

}  // namespace

TaskState::~TaskState() {
    if (m_status == TaskStatus::Failed && !m_is_observed) Console::exception(m_error);
}

const std::exception_ptr& TaskState::observe_error() {
    // Asking while there is no error does not count, so a later failure can still be logged.
    if (m_error) m_is_observed = true;
    return m_error;
}

void TaskState::finish(std::exception_ptr error) {
    if (m_status != TaskStatus::Running) return;
    // Set before the callbacks run, so that a `when_done` made inside one of them calls back at
    // once.
    m_status = status_after(error);
    m_error = std::move(error);
    for (const auto& callback : std::exchange(m_callbacks, {})) run_guarded(callback);
}

void TaskState::when_done(Action<> callback) {
    if (m_status == TaskStatus::Running) {
        m_callbacks.push_back(std::move(callback));
    } else {
        callback();
    }
}

Task<> when_all(std::vector<Task<>> tasks) {
    std::exception_ptr first_failure;
    for (const auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // First in list order, not in time; the loop goes on, so the later tasks are still
            // waited for.
            if (!first_failure) first_failure = std::current_exception();
        }
    }
    if (first_failure) std::rethrow_exception(first_failure);
}

Task<> delay(Wait wait) {
    const TaskSource<> source;
    Scheduler::start(finish_after(std::move(wait), source));
    return source.task();
}

}  // namespace Engine
