#include "engine/async/jobs.h"

#include <future>
#include <vector>

namespace Engine {

void run_jobs(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    // A future joins its thread as it dies, so no job outlives this call even when one throws.
    std::vector<std::future<void>> others;
    for (int index = 1; index < count; ++index) others.push_back(std::async(std::launch::async, std::cref(job), index));
    job(0);
    for (auto& other : others) other.get();
}

}  // namespace Engine
