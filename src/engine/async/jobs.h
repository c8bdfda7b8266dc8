#pragma once

#include <functional>

namespace Engine {

/// Runs `job(0)` to `job(count - 1)` side by side and returns when all are done. A job must touch only data of its own.
/// The first failure is thrown here.
void run_jobs(int count, const std::function<void(int)>& job);

}  // namespace Engine
