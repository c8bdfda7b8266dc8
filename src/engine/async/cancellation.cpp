/*
 * Holds the cancelled flag and the callbacks in one state that a source and its tokens share, so a
 * token still works after its source is gone. Cancelling is final and runs the callbacks once,
 * inside the `cancel` call. A linked source subscribes its own `cancel` to the other tokens.
 */
#include "engine/async/cancellation.h"

#include <vector>

#include "engine/core/console.h"

namespace Engine {

struct CancellationState : Tracked, std::enable_shared_from_this<CancellationState> {
    // The flag is set before the callbacks run, so a nested `cancel` returns at once and a
    // callback subscribed meanwhile is called straight away.
    void cancel() {
        if (std::exchange(is_cancelled, true)) return;
        // A callback may drop the last token.
        const auto self = shared_from_this();
        const auto callbacks = on_cancel_event.Listeners();
        on_cancel_event.clear();
        for (const auto& callback : callbacks) run_guarded(callback);
    }

    bool is_cancelled = false;
    Event<> on_cancel_event;
    /// Keeps a chain of linked sources whole.
    std::vector<CancellationToken> parents;
};

bool CancellationToken::is_cancelled() const {
    return m_state && m_state->is_cancelled;
}

void CancellationToken::throw_if_cancelled() const {
    if (is_cancelled()) throw CancelledError();
}

// A default token has no state, so nothing is kept and `callback` is not called.
void CancellationToken::subscribe(const Action<>& callback) const {
    if (is_cancelled()) {
        callback();
    } else if (m_state) {
        m_state->on_cancel_event.subscribe(callback);
    }
}

void CancellationToken::unsubscribe(const Action<>& callback) const {
    if (m_state) m_state->on_cancel_event.unsubscribe(callback);
}

CancellationSource::CancellationSource() {
    m_token.m_state = std::make_shared<CancellationState>();
}

CancellationSource CancellationSource::linked(std::initializer_list<CancellationToken> tokens) {
    CancellationSource source;
    CancellationState& state = *source.m_token.m_state;
    state.parents = tokens;
    // A token that is already cancelled calls back right here, so the new source is returned
    // cancelled.
    for (const auto& token : tokens) token.subscribe({&state, &CancellationState::cancel});
    return source;
}

void CancellationSource::cancel() const {
    m_token.m_state->cancel();
}

}  // namespace Engine
