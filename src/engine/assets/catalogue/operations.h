#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/assets/catalogue/operation.h"

namespace Engine {

using GroupHandle = AsyncHandle<std::vector<AsyncHandle<>>>;

/// The ready-made kinds of operation.
class Operations {
public:
    static AsyncHandle<> completed() { return completed(std::monostate()); }

    template <class T>
    static AsyncHandle<T> completed(T result) {
        return std::make_shared<Ended<T>>(std::move(result), nullptr)->start();
    }

    template <class T = void>
    static AsyncHandle<T> failed(std::exception_ptr failure) {
        if (!failure) failure = std::make_exception_ptr(OperationError("The operation failed"));
        return std::make_shared<Ended<T>>(typename Ended<T>::ResultType(), std::move(failure))->start();
    }

    /// Ends when all its members have, at once when there are none, and fails with the first that failed as its inner
    /// error. It holds its members until it is released or, if so asked, until it fails.
    static GroupHandle group(std::vector<AsyncHandle<>> members, bool release_members_on_failure = false);

    /// Once `dependency` has ended in whatever way, calls `next(dependency)` and ends as the handle that it returns
    /// does, taking over the hold on it. An invalid one fails the chain.
    template <class Dependency, class Next>
    static auto chain(AsyncHandle<Dependency> dependency, Next next) {
        return start_chain(dependency, std::function([dependency, next]() mutable { return next(dependency); }));
    }

private:
    template <class T>
    class Ended;
    template <class T>
    class Chain;

    template <class T>
    static AsyncHandle<T> start_chain(AsyncHandle<> dependency, std::function<AsyncHandle<T>()> next) {
        return std::make_shared<Chain<T>>(std::move(next))->start(std::move(dependency));
    }
};

template <class T>
class Operations::Ended : public Operation<T> {
public:
    using typename Operation<T>::ResultType;

    Ended(ResultType result, std::exception_ptr failure) : m_result(std::move(result)), m_failure(std::move(failure)) {}

private:
    std::string DebugName() const override { return "CompletedOperation"; }
    void execute() override { m_failure ? this->fail(m_failure) : this->succeed(std::move(m_result)); }

    ResultType m_result;
    std::exception_ptr m_failure;
};

template <class T>
class Operations::Chain : public Operation<T> {
public:
    explicit Chain(std::function<AsyncHandle<T>()> next) : m_next(std::move(next)) {}

private:
    std::string DebugName() const override { return "ChainOperation"; }
    std::vector<AsyncHandle<>> Dependencies() const override { return {m_adopted}; }
    void destroy() override { m_adopted.release(); }

    void execute() override {
        m_adopted = std::exchange(m_next, nullptr)();
        m_adopted.when_done({this, &Chain::on_adopted_done});
    }

    void on_adopted_done(const AsyncHandle<T>& adopted) {
        if (adopted.Status() != OperationStatus::Succeeded) {
            this->fail(adopted.Failure());
        } else if constexpr (std::is_void_v<T>) {
            this->succeed();
        } else {
            this->succeed(adopted.Result());
        }
    }

    std::function<AsyncHandle<T>()> m_next;
    AsyncHandle<T> m_adopted;
};

}  // namespace Engine
