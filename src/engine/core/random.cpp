/*
 * Steps four words of state to draw 32 bits at a time, from which the ranges and fractions are
 * computed. One seed fixes the later draws as long as the calls come in the same order. Seeding
 * the global generator reseeds the aside one too.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <random>

namespace Engine {

Random& Random::Global() {
    static Random s_global(std::random_device{}());
    return s_global;
}

Random& Random::GlobalAside() {
    static Random s_aside(std::random_device{}());
    return s_aside;
}

void Random::set_seed(std::int64_t seed) {
    seed_state(seed);
    if (this != &Global()) return;
    s_is_global_seeded = true;
    // Another seed of the same run, so that the two give different numbers.
    GlobalAside().seed_state(seed ^ std::int64_t{0x5DEECE66D});
}

void Random::seed_state(std::int64_t seed) {
    // SplitMix64 spreads seeds that lie close together.
    auto counter = static_cast<std::uint64_t>(seed);
    for (std::uint32_t& word : m_state) {
        std::uint64_t mixed = counter += 0x9E3779B97F4A7C15;
        mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
        word = static_cast<std::uint32_t>((mixed ^ mixed >> 31) >> 32);
    }
}

std::uint32_t Random::next_bits() {
    const std::uint32_t bits = std::rotl(m_state[1] * 5, 7) * 9;
    const std::uint32_t shifted = m_state[1] << 9;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= shifted;
    m_state[3] = std::rotl(m_state[3], 11);
    return bits;
}

int Random::range(int min, int max) {
    const std::uint64_t width = std::abs(std::int64_t{max} - min);
    // Scales the draw without a division: for a width of 6, bits of 0x80000000 give offset 3. The
    // offset stays below the width.
    const auto offset = static_cast<std::int64_t>(next_bits() * width >> 32);
    return static_cast<int>(min < max ? min + offset : min - offset);
}

float Random::range(float min, float max) {
    const double drawn = min + (static_cast<double>(max) - min) * unit();
    // Rounding to float could step past an end, so the result is clamped.
    return std::clamp(static_cast<float>(drawn), std::min(min, max), std::max(min, max));
}

float Random::unit() {
    // Keeps 24 bits, which a float holds exactly; the largest, 0xFFFFFF, gives 1.
    return static_cast<float>(next_bits() >> 8) / 0xFFFFFF;
}

double Random::next_double() {
    // Drawn in a statement of its own, so that the first draw is always the high half.
    const std::uint64_t high = next_bits();
    return static_cast<double>((high << 32 | next_bits()) >> 11) * 0x1p-53;
}

}  // namespace Engine
