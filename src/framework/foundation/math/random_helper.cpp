#include "framework/foundation/math/random_helper.h"

#include <random>

#include "framework/foundation/runtime/unit_test_mode.h"

namespace Ostrik {
namespace {

using SeedInfo = RandomHelper::SeedInfo;

/// Keeps a stream's two generators from giving the same numbers.
constexpr std::int64_t DOUBLE_SEED_OFFSET = std::int64_t{1} << 32;

SeedInfo* find_stream(std::string_view seed_type) {
    const auto found = RandomHelper::SeedStates().find(seed_type);
    return found == RandomHelper::SeedStates().end() ? nullptr : &found->second;
}

Engine::Random& generator(std::string_view seed_type, Engine::Random SeedInfo::* which) {
    SeedInfo* stream = find_stream(seed_type);
    return stream ? stream->*which : Engine::Random::Global();
}

/// The next double of the stream. Without one, it never comes from the shared generator, so that the shared
/// sequence, and with it every seeded run's later draws, stays where it was: it comes from a generator made for this
/// draw alone, or, in a run whose shared generator was seeded to repeat, from the one seeded with it.
double next_double(std::string_view seed_type) {
    if (SeedInfo* stream = find_stream(seed_type)) return stream->SysRandom.next_double();
    if (Engine::Random::IsGlobalSeeded()) return Engine::Random::GlobalAside().next_double();
    std::random_device entropy;
    const std::uint64_t seed = std::uint64_t{entropy()} << 32 | entropy();
    return Engine::Random(static_cast<std::int64_t>(seed)).next_double();
}

}  // namespace

RandomHelper::Streams& RandomHelper::SeedStates() {
    static Streams s_seed_states, s_unit_test_seed_states;
    return UnitTestMode::IsUnitTestingActive() ? s_unit_test_seed_states : s_seed_states;
}

void RandomHelper::set_random_seed(std::string_view seed_type, int seed) {
    if (seed_type.empty()) return;
    SeedStates().insert_or_assign(std::string(seed_type),
                                  SeedInfo{Engine::Random(seed), seed, Engine::Random(seed + DOUBLE_SEED_OFFSET)});
}

void RandomHelper::reset_random_seed(std::string_view seed_type) {
    if (const SeedInfo* stream = find_stream(seed_type)) set_random_seed(seed_type, stream->Seed);
}

void RandomHelper::clear_random_seed(std::string_view seed_type) {
    SeedStates().erase(std::string(seed_type));
}

int RandomHelper::random(int min, int max, std::string_view seed_type) {
    return generator(seed_type, &SeedInfo::State).range(min, max);
}

float RandomHelper::random(float min, float max, std::string_view seed_type) {
    return generator(seed_type, &SeedInfo::State).range(min, max);
}

double RandomHelper::random(double min, double max, std::string_view seed_type) {
    return min + (max - min) * next_double(seed_type);
}

float RandomHelper::random_percent(std::string_view seed_type) {
    return generator(seed_type, &SeedInfo::State).unit();
}

bool RandomHelper::chance_check(float chance, std::string_view seed_type) {
    if (chance <= 0) return false;
    return chance >= 1 || random_percent(seed_type) < chance;
}

bool RandomHelper::chance_check(double chance, std::string_view seed_type) {
    if (chance <= 0) return false;
    return chance >= 1 || next_double(seed_type) < chance;
}

}  // namespace Ostrik
