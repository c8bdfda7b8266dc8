#include "engine/async/jobs.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

class JobThreads {
public:
    ~JobThreads() {
        {
            const std::lock_guard lock(m_mutex);
            m_is_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads) thread.join();
    }

    void make(int count) {
        const std::lock_guard lock(m_mutex);
        while (std::ssize(m_threads) < count) m_threads.emplace_back([this] { serve(); });
    }

    bool hand(std::function<void()>& job) {
        {
            const std::lock_guard lock(m_mutex);
            // A thread is free once it has finished its job, even if it has not yet started waiting for the next.
            if (m_is_stopping || std::ssize(m_threads) - m_busy <= std::ssize(m_jobs)) return false;
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
        return true;
    }

private:
    void serve() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_is_stopping || !m_jobs.empty(); });
            // Jobs not yet begun are dropped: their futures hear of it.
            if (m_is_stopping) return;
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            ++m_busy;
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
            --m_busy;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::thread> m_threads;
    std::deque<std::function<void()>> m_jobs;
    std::ptrdiff_t m_busy = 0;
    bool m_is_stopping = false;
};

JobThreads& job_threads() {
    static JobThreads s_threads;
    return s_threads;
}

}  // namespace

void run_jobs(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    // A future joins its thread as it dies, so no job outlives this call even when one throws.
    std::vector<std::future<void>> others;
    for (int index = 1; index < count; ++index) others.push_back(std::async(std::launch::async, std::cref(job), index));
    job(0);
    for (auto& other : others) other.get();
}

void make_job_threads(int count) {
    job_threads().make(count);
}

bool Detail::hand_to_job_thread(std::function<void()>& job) {
    return job_threads().hand(job);
}

}  // namespace Engine
