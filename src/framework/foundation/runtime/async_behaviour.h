#pragma once

#include "engine/async/cancellation.h"
#include "framework/foundation/runtime/coroutine_behaviour.h"

namespace Ostrik {

/// A behaviour with tokens that end its tasks when it is disabled or destroyed. Overrides of its hooks call these.
class AsyncBehaviour : public CoroutineBehaviour {
public:
    const Engine::CancellationSource& CancellationSourceDestroy() const { return m_cancellation_source_destroy; }

    /// Replaced at every disable, so copy its token before waiting.
    const Engine::CancellationSource& CancellationSourceDisable() const { return m_cancellation_source_disable; }
    void set_cancellation_source_disable(Engine::CancellationSource source);

protected:
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    Engine::CancellationSource m_cancellation_source_destroy;
    Engine::CancellationSource m_cancellation_source_disable;
};

}  // namespace Ostrik
