#pragma once

#include <variant>
#include <vector>

#include "engine/assets/catalogue/async_handle.h"
#include "engine/assets/catalogue/operation_error.h"

namespace Engine {

/// What all operations share; derive from `Operation<T>`. One is owned by a `shared_ptr`, and stays alive by itself
/// while it runs.
class OperationBase : public Tracked, public std::enable_shared_from_this<OperationBase> {
public:
    virtual ~OperationBase() = default;

protected:
    /// Starts the work, which ends with `succeed` or `fail`, now or later. A throw fails the operation.
    virtual void execute() = 0;
    /// Frees what the operation made, when its handle has been released. Skipped for all but the latest run.
    virtual void destroy() {}

    virtual std::string DebugName() const { return "Operation"; }
    /// Handles whose downloads count towards this one's.
    virtual std::vector<AsyncHandle<>> Dependencies() const { return {}; }
    virtual DownloadStatus OwnDownloadStatus() const { return {}; }

    /// The latest run, for as long as it runs or someone has a handle of it.
    AsyncHandle<> CurrentHandle() const { return AsyncHandle<>(m_latest_run.lock()); }

private:
    friend class AsyncHandle<>;
    template <class>
    friend class Operation;

    AsyncHandle<> start_run(AsyncHandle<> dependency);
    void finish_run(std::any result, std::exception_ptr failure);
    static void free_if_unheld(std::shared_ptr<OperationRun> run);

    std::shared_ptr<OperationRun> m_running;
    std::weak_ptr<OperationRun> m_latest_run;
};

/// Base of custom operations that yield a `T`: `std::make_shared<MyOperation>(...)->start()`.
template <class T = void>
class Operation : public OperationBase {
public:
    using ResultType = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    /// Runs `execute` once `dependency` has ended in whatever way, inside this call when there is none. The dependency
    /// is held until this operation fails or is released. Starting again fails a run that has not ended.
    AsyncHandle<T> start(AsyncHandle<> dependency = {}) { return AsyncHandle<T>(start_run(std::move(dependency))); }

protected:
    /// Of these three, only the first call of a run counts.
    void succeed(ResultType result = {}) { finish_run(std::move(result), nullptr); }

    void fail(std::exception_ptr failure, ResultType partial_result = {}) {
        if (!failure) failure = std::make_exception_ptr(OperationError(DebugName() + " failed"));
        finish_run(std::move(partial_result), std::move(failure));
    }

    void fail(const std::string& message, std::exception_ptr inner = nullptr) {
        fail(std::make_exception_ptr(OperationError(message, std::move(inner))));
    }
};

}  // namespace Engine
