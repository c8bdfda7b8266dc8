#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/random.h"

namespace Ostrik {

/// Named, reproducible streams of random numbers. A name that is empty or has no stream draws ints, floats and
/// percents from the shared generator, and doubles from a fresh one seeded by the device's entropy, or, once the shared
/// generator was seeded for a run that repeats, from the one seeded with it.
class RandomHelper {
public:
    struct SeedInfo {
        /// For ints, floats and percents.
        Engine::Random State;
        int Seed;
        /// For doubles, so that neither kind of draw shifts the other.
        Engine::Random SysRandom;
    };
    using Streams = std::map<std::string, SeedInfo, std::less<>>;

    /// The built-in tests have streams of their own.
    static Streams& SeedStates();

    static void set_random_seed(std::string_view seed_type, int seed);
    static void reset_random_seed(std::string_view seed_type);
    static void clear_random_seed(std::string_view seed_type);
    static void clear_all_seeds() { SeedStates().clear(); }

    /// `max` can be drawn as a float, but not as an int or a double.
    static int random(int min, int max, std::string_view seed_type = {});
    static float random(float min, float max, std::string_view seed_type = {});
    static double random(double min, double max, std::string_view seed_type = {});
    /// From 0 to 1, both included.
    static float random_percent(std::string_view seed_type = {});

    /// A chance of 0 or less, or of 1 or more, draws nothing.
    static bool chance_check(float chance, std::string_view seed_type = {});
    static bool chance_check(double chance, std::string_view seed_type = {});
};

}  // namespace Ostrik
