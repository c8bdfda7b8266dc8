/*
 * Carries an operation through its runs: a start makes the record that the handles share, the end
 * stores the outcome there and calls back, and the release frees what was made. While work goes
 * on, run and operation own each other, which keeps both alive.
 */
#include "engine/assets/catalogue/operation.h"

#include <utility>

#include "engine/assets/catalogue/operation_run.h"
#include "engine/core/console.h"

namespace Engine {

AsyncHandle<> OperationBase::start_run(AsyncHandle<> dependency) {
    const auto run = std::make_shared<OperationRun>(shared_from_this(), DebugName(), dependency);
    // Set before the old run is ended, so that freeing that one does not destroy what the new run
    // will use. The loop is there because a callback may start the operation again.
    m_latest_run = run;
    while (m_running) finish_run({}, std::make_exception_ptr(OperationError(DebugName() + " was started again")));
    m_latest_run = m_running = run;

    dependency.acquire();
    dependency.when_done([self = shared_from_this(), run](const AsyncHandle<>&) {
        // A dependency that ends after a restart must not execute the replaced run.
        if (self->m_running != run) return;
        try {
            self->execute();
        } catch (...) {
            if (self->m_running != run) throw;
            self->finish_run({}, std::current_exception());
        }
    });
    return AsyncHandle<>(run);
}

void OperationBase::finish_run(std::any result, std::exception_ptr failure) {
    const auto run = std::exchange(m_running, nullptr);
    if (!run) return;

    run->status = failure ? OperationStatus::Failed : OperationStatus::Succeeded;
    run->result = std::move(result);
    run->failure = std::move(failure);
    for (const auto& callback : std::exchange(run->callbacks, {})) run_guarded([&] { callback(AsyncHandle<>(run)); });

    if (run->failure) std::exchange(run->dependency, {}).release();
    run->is_active = false;
    free_if_unheld(run);
}

void OperationBase::free_if_unheld(std::shared_ptr<OperationRun> run) {
    if (run->holds > 0 || run->is_active || !run->operation) return;
    const auto operation = std::exchange(run->operation, nullptr);
    // The local pointer keeps the operation alive through destroy, and the dependency goes last
    // because destroy may still need it.
    if (operation->m_latest_run.lock() == run) run_guarded([&] { operation->destroy(); });
    std::exchange(run->dependency, {}).release();
}

}  // namespace Engine
