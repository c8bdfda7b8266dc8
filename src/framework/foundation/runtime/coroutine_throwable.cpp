/*
 * Steps the wrapped routine by hand and passes on its waits, so that a failure is stored and not
 * thrown further.
 */
#include "framework/foundation/runtime/coroutine_throwable.h"

namespace Ostrik {

Engine::Routine CoroutineThrowable::coroutine() {
    while (step() && !m_coroutine_exception) co_await m_enumerator.CurrentWait();
}

bool CoroutineThrowable::step() {
    try {
        return m_enumerator.step();
    } catch (...) {
        m_coroutine_exception = std::current_exception();
        return false;
    }
}

}  // namespace Ostrik
