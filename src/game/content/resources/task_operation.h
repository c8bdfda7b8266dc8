#pragma once

#include "engine/assets/catalogue/operation.h"
#include "engine/async/task.h"

namespace Trel {

/// A task as an operation, so that it can be waited for like a load:
///
///     return TaskOperation<>::start(load_icons_async(token), "ScreenShop.load_assets_async");
///
/// A task without a result that is cancelled counts as a success.
template <class T = void>
class TaskOperation : public Engine::Operation<T> {
public:
    static Engine::AsyncHandle<T> start(Engine::Task<T> task, std::string name = "TaskOperation") {
        return std::make_shared<TaskOperation>(std::move(task), std::move(name))
            ->Engine::template Operation<T>::start();
    }

    TaskOperation(Engine::Task<T> task, std::string name) : m_task(std::move(task)), m_name(std::move(name)) {}

private:
    std::string DebugName() const override { return m_name; }
    void execute() override { m_task.when_done({this, &TaskOperation::on_task_done}); }

    void on_task_done() {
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
    std::string m_name;
};

}  // namespace Trel
