/*
 * Polls the pending work, running a frame and a short sleep between two looks.
 */
#include "support/frames.h"

#include <chrono>
#include <thread>

#include "engine/async/pending_work.h"
#include "engine/core/error.h"

namespace Testing {

void finish_pending_work() {
    finish_pending_work([] { return 0; });
}

void finish_pending_work(const std::function<int()>& held) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // `held` is asked anew in every round, since the number kept back may change while frames run.
    while (Engine::PendingWork::Count() > held()) {
        if (std::chrono::steady_clock::now() > deadline) throw Engine::Error("a load or request never ended");
        Engine::Scene::run_frame(0);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

}  // namespace Testing
