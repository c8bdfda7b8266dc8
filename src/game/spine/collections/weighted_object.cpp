/*
 * Draws an index with a chance in proportion to its weight. total_weight refreshes the cached
 * weights first, and the later passes of draw read those same values.
 */
#include "game/spine/collections/weighted_object.h"

#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Trel {
namespace {

int weight_of(const IWeightedObject* entry) {
    // Null and negative entries count as zero, so they add nothing to the total and cannot be
    // drawn.
    return entry ? std::max(entry->Weight(), 0) : 0;
}

}  // namespace

std::int64_t WeightedObjectHelper::total_weight(const Entries& entries, std::string_view source) {
    std::int64_t total = 0;
    for (IWeightedObject* entry : entries) {
        if (entry) entry->cache_weight(source);
        total += weight_of(entry);
    }
    return total;
}

int WeightedObjectHelper::draw(const Entries& entries, std::string_view source) {
    const auto total = total_weight(entries, source);
    if (total <= 0) return -1;

    for (int index = 0; index < std::ssize(entries); ++index) {
        if (weight_of(entries[index]) >= WeightedObject::WEIGHT_MAX) return index;
    }

    // For weights 2, 0, 3 and a roll of 3, rest becomes 1, 1, -2, which picks index 2.
    int rest = Engine::Random::Global().range(0, Engine::saturate(static_cast<double>(total)));
    for (int index = 0; index < std::ssize(entries); ++index) {
        rest -= weight_of(entries[index]);
        if (rest < 0) return index;
    }
    Ostrik::DebugManager::log_error("Failed to pick a Random IWeightedObject");
    return -1;
}

}  // namespace Trel
