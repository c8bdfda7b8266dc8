/*
 * Lets code that waits on engine handles wait on a task. Each way of starting stores either a task
 * or a function that makes one, then starts the base operation. When that executes, it obtains the
 * task if it has none yet and subscribes to its end, and the end is translated into success or
 * failure of the operation.
 */
#pragma once

#include <functional>

#include "engine/assets/catalogue/operation.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"

namespace Trel {

/// A task as an operation, so that it can be waited for like a load:
///
///     return TaskOperation<>::start(load_icons_async(token), "ScreenShop.load_assets_async");
///
/// A task without a result that is cancelled counts as a success. Given a function instead, the operation starts the
/// task itself, with the token when the function takes one.
template <class T = void>
class TaskOperation : public Engine::Operation<T> {
public:
    using TaskFunc = std::function<Engine::Task<T>()>;
    using TaskFuncWithCancel = std::function<Engine::Task<T>(Engine::CancellationToken)>;

    static Engine::AsyncHandle<T> start(Engine::Task<T> task, std::string name = "TaskOperation") {
        const auto operation = std::make_shared<TaskOperation>(std::move(name));
        operation->m_task = std::move(task);
        operation->m_has_task = true;
        // The base must be named, because the static overloads of start in this class hide its
        // start.
        return operation->Engine::template Operation<T>::start();
    }

    static Engine::AsyncHandle<T> start(TaskFunc task_func, std::string name = "TaskOperation") {
        const auto operation = std::make_shared<TaskOperation>(std::move(name));
        operation->m_task_func = std::move(task_func);
        return operation->Engine::template Operation<T>::start();
    }

    // The token is handed to the function when the operation executes, not here.
    static Engine::AsyncHandle<> start(TaskFuncWithCancel task_func_with_cancel,
                                       Engine::CancellationToken cancellation_token,
                                       std::string name = "TaskOperation") {
        const auto operation = std::make_shared<TaskOperation>(std::move(name));
        operation->m_task_func_with_cancel = std::move(task_func_with_cancel);
        operation->m_cancellation_token = std::move(cancellation_token);
        return operation->Engine::template Operation<T>::start();
    }

    // Public because make_shared constructs the object; the start overloads fill in the rest.
    explicit TaskOperation(std::string name) : m_name(std::move(name)) {}

private:
    std::string DebugName() const override { return m_name.empty() ? "TaskOperation" : m_name; }

    void execute() override {
        // At most one source is set, as each start overload fills its own. An empty function tests
        // false here and ends in the failure below.
        if (m_task_func_with_cancel) {
            m_task = m_task_func_with_cancel(m_cancellation_token);
        } else if (m_task_func) {
            m_task = m_task_func();
        } else if (!m_has_task) {
            return this->fail("Task function is null");
        }
        m_task.when_done({this, &TaskOperation::on_task_done});
    }

    void on_task_done() {
        // For TaskOperation<> a cancelled task succeeds even if it carries a failure. With a
        // result type there would be no value to hand on, so the failure is passed through.
        const bool is_excused = std::is_void_v<T> && m_task.Status() == Engine::TaskStatus::Cancelled;
        if (m_task.Failure() && !is_excused) {
            this->fail(m_task.Failure());
        } else if constexpr (std::is_void_v<T>) {
            this->succeed();
        } else {
            this->succeed(m_task.Result());
        }
    }

    Engine::Task<T> m_task;
    // Records that a task was handed over, so that execute need not judge it from the task itself.
    bool m_has_task = false;
    TaskFunc m_task_func;
    TaskFuncWithCancel m_task_func_with_cancel;
    Engine::CancellationToken m_cancellation_token;
    std::string m_name;
};

}  // namespace Trel
