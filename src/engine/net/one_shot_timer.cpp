#include "engine/net/one_shot_timer.h"

#include <chrono>

#include "engine/async/polling.h"

namespace Engine {

void OneShotTimer::start(int milliseconds, Action<> on_elapsed) {
    using Clock = std::chrono::steady_clock;
    m_on_elapsed = std::make_shared<Action<>>(std::move(on_elapsed));
    poll_until([pending = std::weak_ptr(m_on_elapsed), due = Clock::now() + std::chrono::milliseconds(milliseconds)] {
        const auto action = pending.lock();
        if (action && Clock::now() < due) return false;
        if (action) (*action)();
        return true;
    });
}

}  // namespace Engine
