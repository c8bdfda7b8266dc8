/*
 * Picks the ad provider for a placement by walking priorities downwards. get_first_provider()
 * starts at the top and get_next_provider() goes on below m_curr_priority, which get_provider()
 * sets. Providers of equal priority share the chance evenly.
 */
#include "framework/ads/ad_mediation.h"

#include "engine/core/time/clock.h"

namespace Ostrik {

namespace {

std::int64_t clock_seed() {
    return Engine::Clock::UtcNow().Ticks();
}

}  // namespace

AdMediation::AdMediation() : m_random(clock_seed()) {}

AdMediation::AdMediation(std::string placement_alias, ServiceType type)
    : m_placement_alias(std::move(placement_alias)), m_type(type), m_random(clock_seed()) {}

void AdMediation::add_provider(std::shared_ptr<AdProvider> provider) {
    m_list_providers.push_back(std::move(provider));
}

// The alias alone is not enough, since the type must agree too.
bool AdMediation::is_match(std::string_view placement_alias, ServiceType type) const {
    return placement_alias == m_placement_alias && type == m_type;
}

std::int32_t AdMediation::get_highest_priority() const {
    return get_next_highest_priority(ABOVE_ALL_PRIORITIES);
}

// Both bounds are strict. With priorities 10, 5 and 5 a walk gives 10, then 5, then -1.
std::int32_t AdMediation::get_next_highest_priority(std::int32_t priority_in) const {
    std::int32_t best = NO_PRIORITY;
    for (const auto& provider : m_list_providers) {
        if (!provider) continue;
        if (provider->m_priority < priority_in && provider->m_priority > best) best = provider->m_priority;
    }
    return best;
}

std::shared_ptr<AdProvider> AdMediation::get_provider(std::int32_t priority_in) {
    // Set before the search, so that a walk goes on from here even if nothing is found.
    m_curr_priority = priority_in;
    int count = 0;
    for (const auto& provider : m_list_providers) {
        if (provider && provider->m_priority == priority_in) ++count;
    }
    if (count == 0) return nullptr;
    // With two providers each share is 0.5: a draw of 0.7 leaves 0.2 after the first and -0.3
    // after the second, which is chosen.
    double x = m_random.next_double();
    const double share = 1.0 / count;
    std::shared_ptr<AdProvider> last_match;
    for (const auto& provider : m_list_providers) {
        if (!provider || provider->m_priority != priority_in) continue;
        last_match = provider;
        x -= share;
        if (x <= 0.0) return provider;
    }
    // A draw just below 1 can stay a hair above 0 after the last share; it belongs to the last provider.
    return last_match;
}

std::shared_ptr<AdProvider> AdMediation::get_first_provider() {
    return get_provider(get_next_highest_priority(ABOVE_ALL_PRIORITIES));
}

// Goes to a lower priority, so the others that share the current one are passed over. Without an
// earlier pick it starts at the top.
std::shared_ptr<AdProvider> AdMediation::get_next_provider() {
    return get_provider(get_next_highest_priority(m_curr_priority));
}

bool AdMediation::failure_matches_provider(std::string_view provider_name, std::string_view placement_alias,
                                           const AdProvider& current) {
    std::string key = std::string(provider_name) + "_" + std::string(placement_alias);
    if (key == current.m_provider + "_" + current.m_provider_placement_id) return true;
    return key.starts_with(current.m_provider);
}

}  // namespace Ostrik
