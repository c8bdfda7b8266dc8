#include "framework/foundation/runtime/async_behaviour.h"

namespace Ostrik {

void AsyncBehaviour::set_cancellation_source_disable(Engine::CancellationSource source) {
    m_cancellation_source_disable = std::move(source);
}

void AsyncBehaviour::on_enable() {
    if (m_cancellation_source_disable.is_cancelled()) m_cancellation_source_disable = {};
}

void AsyncBehaviour::on_disable() {
    CoroutineBehaviour::on_disable();
    // A callback may enable the behaviour again, and so bring in a source that has to stay.
    Engine::CancellationSource(m_cancellation_source_disable).cancel();
    if (m_cancellation_source_disable.is_cancelled()) m_cancellation_source_disable = {};
}

void AsyncBehaviour::on_destroy() {
    m_cancellation_source_destroy.cancel();
}

}  // namespace Ostrik
