#pragma once

#include <memory>

#include "engine/core/delegate.h"

namespace Engine {

/// Limits a wait on the network, so it counts real time: headless time holds still during such waits.
class OneShotTimer {
public:
    OneShotTimer() = default;
    OneShotTimer(const OneShotTimer&) = delete;
    OneShotTimer& operator=(const OneShotTimer&) = delete;

    /// Replaces what was started before.
    void start(int milliseconds, Action<> on_elapsed);
    /// Destroying the timer does the same.
    void cancel() { m_on_elapsed.reset(); }

private:
    std::shared_ptr<Action<>> m_on_elapsed;
};

}  // namespace Engine
