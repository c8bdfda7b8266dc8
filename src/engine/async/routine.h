#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/async/coroutine_owner.h"
#include "engine/async/wait.h"

namespace Engine {

struct RunningRoutine;

/// Names a started routine. Reads empty once the routine has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : m_routine(std::move(routine)) {}

    explicit operator bool() const;

    /// Harmless when empty. A routine that stops itself runs on to its next wait.
    void stop() const;

    bool operator==(const RoutineHandle& other) const { return running() == other.running(); }

private:
    std::shared_ptr<RunningRoutine> running() const;

    std::weak_ptr<RunningRoutine> m_routine;
};

/// Steps that run over several frames on a component; nothing runs before `Component::start_routine`.
///
/// It can `co_await` a `Wait`, another `Routine` (which runs inside it), a `RoutineHandle` (looked at from the next
/// frame on), or anything with `IsDone()`, such as a task or a load. Take arguments by value, and never write one as a
/// capturing lambda.
class [[nodiscard]] Routine {
public:
    class promise_type;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(m_frame, other.m_frame);
        return *this;
    }
    ~Routine() {
        if (m_frame) m_frame.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(m_frame); }

    /// Runs up to the next wait; false once it has ended. Throws what the routine throws.
    /// Once `is_stopped` is set, the end of a nested routine no longer resumes the one around it.
    bool step(const bool& is_stopped = false);

    /// What the last step waits for.
    const Wait& CurrentWait() const;

    bool IsOwnerGone() const;

private:
    std::coroutine_handle<promise_type> m_frame;
};

class Routine::promise_type {
public:
    template <class... Arguments>
    explicit promise_type(Arguments&... arguments) : m_owner(arguments...) {}

    Routine get_return_object() {
        Routine routine;
        routine.m_frame = std::coroutine_handle<promise_type>::from_promise(*this);
        return routine;
    }

    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { m_error = std::current_exception(); }

    struct Awaiter {
        bool await_ready() const { return is_ready; }
        void await_suspend(std::coroutine_handle<>) const {}
        void await_resume() const {
            if (promise.m_error) std::rethrow_exception(std::exchange(promise.m_error, nullptr));
        }

        promise_type& promise;
        bool is_ready = false;
    };

    Awaiter await_transform(Wait wait) {
        m_wait = std::move(wait);
        return {*this};
    }

    Awaiter await_transform(Routine nested) {
        m_nested = std::move(nested);
        return {*this, !m_nested};
    }

    Awaiter await_transform(RoutineHandle other) {
        return await_transform(Wait::until([other] { return !other; }));
    }

    template <class Work>
        requires requires(const Work& work) { work.IsDone(); }
    Awaiter await_transform(Work work) {
        if (work.IsDone()) return {*this, true};
        return await_transform(Wait::until([work] { return work.IsDone(); }));
    }

private:
    friend class Routine;

    CoroutineOwner m_owner;
    Wait m_wait;
    Routine m_nested;
    std::exception_ptr m_error;
};

}  // namespace Engine
