#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/coroutine_owner.h"
#include "engine/async/wait.h"

namespace Engine {

enum class TaskStatus { Running, Succeeded, Failed, Cancelled };

/// How a task ended, and who waits for it.
class TaskState {
public:
    /// Logs a failure that nobody has looked at.
    ~TaskState();

    TaskStatus Status() const { return m_status; }
    const std::exception_ptr& observe_error();

    /// Succeeds when `error` is null. Only the first call counts.
    void finish(std::exception_ptr error);
    void when_done(Action<> callback);

private:
    TaskStatus m_status = TaskStatus::Running;
    std::exception_ptr m_error;
    bool m_is_observed = false;
    std::vector<Action<>> m_callbacks;
};

template <class T>
struct TaskResult : TaskState {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

template <class T>
class TaskPromise;

/// Work that starts at once, runs on the main thread between its waits, and owns itself: dropping the `Task` does not
/// end it. It can `co_await` a task, a load or a `Wait`; what has finished already is passed without a pause. A failure
/// is thrown in whoever awaits it, or else logged. Take arguments by value, and never write one as a capturing lambda.
template <class T = void>
class Task {
public:
    using promise_type = TaskPromise<T>;

    /// A task that has succeeded, with the default value.
    Task() = default;
    explicit Task(std::shared_ptr<TaskResult<T>> state) : m_state(std::move(state)) {}

    TaskStatus Status() const { return m_state ? m_state->Status() : TaskStatus::Succeeded; }
    bool IsDone() const { return Status() != TaskStatus::Running; }

    /// Null unless it failed or was cancelled.
    std::exception_ptr Failure() const { return m_state ? m_state->observe_error() : nullptr; }

    /// Throws the task's failure, and when it is still running.
    T Result() const {
        if (!IsDone()) throw Error("the result of a running task was read");
        if (const auto failure = Failure()) std::rethrow_exception(failure);
        if constexpr (!std::is_void_v<T>) return m_state ? *m_state->value : T();
    }

    /// Calls back however it ends; at once when it has.
    void when_done(Action<> callback) const {
        if (m_state) {
            m_state->when_done(std::move(callback));
        } else {
            callback();
        }
    }

    bool await_ready() const { return IsDone(); }
    void await_suspend(std::coroutine_handle<> waiter) const {
        when_done([waiter] { waiter.resume(); });
    }
    T await_resume() const { return Result(); }

private:
    std::shared_ptr<TaskResult<T>> m_state;
};

/// A task that a callback finishes. Copies share the task.
template <class T = void>
class TaskSource {
public:
    Task<T> task() const { return Task<T>(m_state); }

    template <class... Value>
    void succeed(Value&&... value) const {
        if (m_state->Status() != TaskStatus::Running) return;
        m_state->value.emplace(std::forward<Value>(value)...);
        fail(nullptr);
    }

    // The copy keeps the state alive while a waiter drops this source.
    void fail(std::exception_ptr error) const { std::shared_ptr(m_state)->finish(std::move(error)); }
    void cancel() const { fail(std::make_exception_ptr(CancelledError())); }

private:
    std::shared_ptr<TaskResult<T>> m_state = std::make_shared<TaskResult<T>>();
};

/// Ends once all have; then throws the first failure among them.
Task<> when_all(std::vector<Task<>> tasks);

/// Ends when `wait` is over.
Task<> delay(Wait wait);

template <class T>
class TaskPromiseBase {
public:
    template <class... Arguments>
    explicit TaskPromiseBase(Arguments&... arguments) : m_owner(arguments...) {}

    Task<T> get_return_object() { return Task<T>(m_state); }
    std::suspend_never initial_suspend() { return {}; }
    void unhandled_exception() { m_error = std::current_exception(); }

    /// Frees the frame before the waiters go on.
    auto final_suspend() noexcept {
        struct Finish : std::suspend_always {
            void await_suspend(std::coroutine_handle<> frame) const noexcept {
                const auto state = std::move(promise.m_state);
                auto error = std::move(promise.m_error);
                frame.destroy();
                state->finish(std::move(error));
            }

            TaskPromiseBase& promise;
        };
        return Finish{{}, *this};
    }

    auto await_transform(Wait wait) { return await_transform(delay(std::move(wait))); }

    template <class Awaitable>
    auto await_transform(Awaitable awaitable) {
        if constexpr (requires { awaitable.operator co_await(); }) {
            return await_transform(awaitable.operator co_await());
        } else {
            return Guarded<Awaitable>{std::move(awaitable), m_owner};
        }
    }

protected:
    std::shared_ptr<TaskResult<T>> m_state = std::make_shared<TaskResult<T>>();

private:
    template <class Awaiter>
    struct Guarded {
        bool await_ready() { return awaiter.await_ready(); }
        auto await_suspend(std::coroutine_handle<> frame) { return awaiter.await_suspend(frame); }
        auto await_resume() {
            if (owner.IsGone()) throw CancelledError();
            return awaiter.await_resume();
        }

        Awaiter awaiter;
        const CoroutineOwner& owner;
    };

    CoroutineOwner m_owner;
    std::exception_ptr m_error;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    using TaskPromiseBase<T>::TaskPromiseBase;
    void return_value(T value) { this->m_state->value = std::move(value); }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    using TaskPromiseBase::TaskPromiseBase;
    void return_void() {}
};

}  // namespace Engine
