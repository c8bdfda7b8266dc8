#pragma once

#include <any>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/named_enum.h"

namespace Engine {

struct OperationRun;

/// `None` while it runs, and for the default handle.
ENGINE_ENUM(OperationStatus, None, Succeeded, Failed);

struct DownloadStatus {
    /// From 0 to 1.
    float Percent() const;

    std::int64_t downloaded_bytes = 0;
    std::int64_t total_bytes = 0;
    bool is_done = false;
};

template <class T = void>
class AsyncHandle;

/// Names one run of an operation, whatever its result type. Copies share the run and its count.
///
/// A task or a routine can `co_await` it; that never throws, and passes at once when it is done or invalid.
template <>
class AsyncHandle<void> {
public:
    /// The invalid handle: done, with no status, failure or result.
    AsyncHandle() = default;

    /// False too once the last hold is released. How the run ended can still be read then.
    bool IsValid() const;
    bool IsDone() const;
    OperationStatus Status() const;
    /// Null unless it failed.
    std::exception_ptr Failure() const;
    std::string DebugName() const;
    /// Of this operation and all that it depends on.
    Engine::DownloadStatus DownloadStatus() const;

    /// Calls back however it ends, and at once when it has. A callback's failure is logged and stops no other.
    void when_done(Action<AsyncHandle> callback) const;

    /// Whoever starts an operation has one hold on it; this takes another.
    void acquire() const;
    /// Once it has ended and no hold is left, the operation frees what it made. Harmless on an invalid handle.
    /// A handle that is dropped without this leaks nothing itself, but what its operation made stays.
    void release() const;

    bool operator==(const AsyncHandle&) const = default;

    bool await_ready() const { return IsDone(); }
    void await_suspend(std::coroutine_handle<> waiter) const;
    void await_resume() const {}

protected:
    /// Empty while there is none.
    const std::any& AnyResult() const;

private:
    friend class OperationBase;

    explicit AsyncHandle(std::shared_ptr<OperationRun> run) : m_run(std::move(run)) {}

    std::shared_ptr<OperationRun> m_run;
};

/// The handle of an operation that yields a `T`. It converts to `AsyncHandle<>`.
template <class T>
class AsyncHandle : public AsyncHandle<> {
public:
    AsyncHandle() = default;
    explicit AsyncHandle(AsyncHandle<> untyped) : AsyncHandle<>(std::move(untyped)) {}

    /// `T()` while there is none.
    T Result() const {
        const T* result = std::any_cast<T>(&AnyResult());
        return result ? *result : T();
    }

    void when_done(Action<AsyncHandle> callback) const {
        AsyncHandle<>::when_done([callback](const AsyncHandle<>& done) { callback(AsyncHandle(done)); });
    }

    T await_resume() const { return Result(); }
};

/// The handle of a loaded asset, or of a created object or component.
template <class T>
using LoadHandle = AsyncHandle<Ref<T>>;

}  // namespace Engine
