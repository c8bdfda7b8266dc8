#pragma once

#include <atomic>
#include <memory>

namespace Engine {

/// What outlives a tracked object, to tell those who still point at it that it is gone.
struct Lifeline {
    std::atomic<bool> is_alive = true;
};

/// Base of everything that a `Ref` or a listener may point at without owning it.
class Tracked {
public:
    const std::shared_ptr<Lifeline>& lifeline() const { return m_lifeline; }

protected:
    Tracked() = default;
    // A copy is another object, with a life of its own.
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() { cut_lifeline(); }

    void cut_lifeline() { m_lifeline->is_alive = false; }

private:
    std::shared_ptr<Lifeline> m_lifeline = std::make_shared<Lifeline>();
};

}  // namespace Engine
