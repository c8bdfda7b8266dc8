#pragma once

#include <atomic>

namespace Engine {

/// Counts as one load or request in flight for as long as it lives. Headless time holds still while there is any.
class PendingWork {
public:
    PendingWork() { ++s_count; }
    PendingWork(const PendingWork&) : PendingWork() {}
    PendingWork& operator=(const PendingWork&) = default;
    ~PendingWork() { --s_count; }

    static int Count() { return s_count; }

private:
    static inline std::atomic<int> s_count = 0;
};

}  // namespace Engine
