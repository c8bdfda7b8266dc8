#pragma once

#include <vector>

#include "engine/assets/catalogue/operations.h"

namespace Trel {

/// Ways to go on from a load. `then` is only told of success; for any outcome, use the handle's `when_done`.
class AsyncOperationHelper {
public:
    using Handle = Engine::AsyncHandle<>;

    static bool was_successful(const Handle& handle) {
        return handle.IsValid() && handle.Status() == Engine::OperationStatus::Succeeded;
    }

    template <class T>
    static bool has_result(const Engine::AsyncHandle<T>& handle) {
        return was_successful(handle) && static_cast<bool>(handle.Result());
    }

    /// Calls back with the result, or with nothing, once `dep` has succeeded; for an invalid `dep` only if allowed.
    template <class T, class Callback>
    static Engine::AsyncHandle<T> then(const Engine::AsyncHandle<T>& dep, Callback callback,
                                       bool allow_invalid = false) {
        auto call = [callback](const Engine::AsyncHandle<T>& done) mutable {
            if constexpr (std::is_invocable_v<Callback>) {
                callback();
            } else {
                callback(done.Result());
            }
        };
        if (!dep.IsValid()) {
            if (allow_invalid) call({});
            return {};
        }
        dep.when_done([call](const Engine::AsyncHandle<T>& done) mutable {
            if (done.Status() == Engine::OperationStatus::Succeeded) call(done);
        });
        return dep;
    }

    /// Ends as the handle does that `callback(dep)` gives once `dep` has succeeded; else fails as `dep` did.
    template <class TResult, class TDep, class Callback>
    static Engine::AsyncHandle<TResult> then_chain(const Engine::AsyncHandle<TDep>& dep, Callback callback) {
        if (!dep.IsValid()) return {};
        auto next = [callback](const Engine::AsyncHandle<TDep>& done) mutable -> Engine::AsyncHandle<TResult> {
            if (done.Status() == Engine::OperationStatus::Succeeded) return callback(done);
            return Engine::Operations::failed<TResult>(done.Failure());
        };
        return dep.IsDone() ? next(dep) : Engine::Operations::chain(dep, next);
    }

    /// Calls back once all have succeeded.
    static Handle when_all(std::vector<Handle> deps, Engine::Action<> callback);

    /// One handle for any number.
    static Handle to_group_operation(std::vector<Handle> deps);

    /// Starts `callback(element)` for each, and stands for the valid handles that come back.
    template <class List, class Callback>
    static Handle for_each_async(const List& list, Callback callback) {
        std::vector<Handle> started;
        for (const auto& element : list) {
            if (const Handle handle = callback(element); handle.IsValid()) started.push_back(handle);
        }
        return to_group_operation(std::move(started));
    }
};

}  // namespace Trel
