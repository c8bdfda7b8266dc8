/*
 * Advances a chain of nested coroutines from the innermost outwards, so one call may finish a
 * nested routine and go on with the one around it.
 */
#include "engine/async/routine.h"

namespace Engine {

bool Routine::step(const bool& is_stopped) {
    while (m_frame && !m_frame.done() && !IsOwnerGone()) {
        promise_type& promise = m_frame.promise();
        if (promise.m_nested) {
            try {
                if (promise.m_nested.step(is_stopped)) return true;
            } catch (...) {
                if (is_stopped) throw;
                // Kept for the awaiter, which throws it inside the outer routine on the resume
                // below.
                promise.m_error = std::current_exception();
            }
            promise.m_nested = {};
            if (is_stopped || IsOwnerGone()) return false;
        }

        m_frame.resume();
        if (m_frame.done() && promise.m_error) std::rethrow_exception(std::exchange(promise.m_error, nullptr));
        // A newly awaited nested routine sends the loop round again, so its first step runs in
        // this same call.
        if (!m_frame.done() && !promise.m_nested) return true;
    }
    return false;
}

const Wait& Routine::CurrentWait() const {
    const promise_type& promise = m_frame.promise();
    return promise.m_nested ? promise.m_nested.CurrentWait() : promise.m_wait;
}

bool Routine::IsOwnerGone() const {
    return m_frame && (m_frame.promise().m_owner.IsGone() || m_frame.promise().m_nested.IsOwnerGone());
}

}  // namespace Engine
