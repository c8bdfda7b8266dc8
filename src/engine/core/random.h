#pragma once

#include <array>
#include <cstdint>

namespace Engine {

/// A generator (xoshiro128**) that gives the same numbers for the same seed on every machine. Not for secrets.
class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    explicit Random(std::int64_t seed) { seed_state(seed); }

    /// The game's shared generator, seeded by chance until someone seeds it. Main thread only.
    static Random& Global();
    /// Whether `Global` was seeded, for a run that must repeat.
    static bool IsGlobalSeeded() { return s_is_global_seeded; }
    /// Seeded with `Global`, for the draws that must leave its sequence alone. Before that, seeded by chance.
    static Random& GlobalAside();

    void set_seed(std::int64_t seed);

    const State& CurrentState() const { return m_state; }
    void set_current_state(const State& state) { m_state = state; }

    /// Each of these takes one step, except next_double, which takes two.
    std::uint32_t next_bits();
    /// From `min` up to but without `max`; `min` when they are equal. The two may be given in either order.
    int range(int min, int max);
    /// Both ends included.
    float range(float min, float max);
    /// From 0 to 1, both included.
    float unit();
    /// From 0 up to but without 1.
    double next_double();

private:
    void seed_state(std::int64_t seed);

    State m_state;
    static inline bool s_is_global_seeded = false;
};

}  // namespace Engine
