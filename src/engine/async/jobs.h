#pragma once

#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <type_traits>

namespace Engine {

/// Runs `job(0)` to `job(count - 1)` side by side and returns when all are done. A job must touch only data of its own.
/// The first failure is thrown here.
void run_jobs(int count, const std::function<void(int)>& job);

/// Makes threads, up to `count` in all, that wait for jobs of `run_meanwhile`. Making a thread waits while the program
/// loads a library, as it loads the renderer's at the start: threads made before then take the first frame's jobs at
/// once. They stay until the program ends.
void make_job_threads(int count);

namespace Detail {
/// Gives `job` to a thread of `make_job_threads` that has no other, if there is one.
bool hand_to_job_thread(std::function<void()>& job);
}  // namespace Detail

/// Runs `job` on a thread of `make_job_threads` that is free, or else on a thread of its own. Its result, or what it
/// threw, comes through the future; unlike the future of `std::async`, this one does not wait for the job as it dies.
template <class F>
std::future<std::invoke_result_t<F>> run_meanwhile(F job) {
    using Result = std::invoke_result_t<F>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
    std::future<Result> result = task->get_future();
    std::function<void()> run = [task] { (*task)(); };
    if (!Detail::hand_to_job_thread(run)) std::thread(std::move(run)).detach();
    return result;
}

}  // namespace Engine
