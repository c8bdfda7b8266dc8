#pragma once

#include <initializer_list>
#include <memory>

#include "engine/core/delegate.h"
#include "engine/core/error.h"

namespace Engine {

/// Ends a task as cancelled rather than failed.
class CancelledError : public Error {
public:
    CancelledError() : Error("the operation was cancelled") {}
};

struct CancellationState;

/// Tells work that it is no longer wanted. It outlives its source; the default one is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool is_cancelled() const;
    void throw_if_cancelled() const;

    /// Calls `callback` inside the cancelling call, or at once when that has happened.
    void subscribe(const Action<>& callback) const;
    void unsubscribe(const Action<>& callback) const;

    bool operator==(const CancellationToken&) const = default;

private:
    friend class CancellationSource;

    std::shared_ptr<CancellationState> m_state;
};

/// Gives out tokens and cancels them. Copies share one state; assign a new source to start afresh.
class CancellationSource {
public:
    CancellationSource();

    /// A source that is also cancelled when any of `tokens` is.
    static CancellationSource linked(std::initializer_list<CancellationToken> tokens);

    const CancellationToken& token() const { return m_token; }
    bool is_cancelled() const { return m_token.is_cancelled(); }
    void cancel() const;

private:
    CancellationToken m_token;
};

}  // namespace Engine
