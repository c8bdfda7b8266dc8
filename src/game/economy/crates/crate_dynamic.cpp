/*
 * Rolls a crate whose contents follow the player's rank. Tables of the definition give fractional
 * values, which roll_count turns into whole cards and variants. roll_advisors works from legendary
 * down to common, drawing on one shared stock of cards and one shared limit on rewards, and passes
 * each rarity's part to deal_cards, which divides it among different advisors drawn by weight.
 * Since the stock is shared, what a rarer tier takes is gone for the tiers after it.
 */
#include "game/economy/crates/crate_dynamic.h"

#include "engine/core/numbers.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/data/list_extensions.h"
#include "game/economy/advisors/advisor.h"
#include "game/spine/collections/collection_helper.h"

namespace Trel {

using Ostrik::RandomHelper;
using enum AdvisorRarityType;

namespace {

// The order matters in roll_advisors: a rarer tier takes its cards and variants before a commoner
// one can use them up.
constexpr std::array RAREST_FIRST{Legendary, Epic, Rare, Common};

// Ranks count from 1 and the table from 0: with {2, 4, 6}, rank 2 reads 4 and rank 7 reads 6.
template <class T>
T at_rank(const std::vector<T>& table, int rank) {
    return Ostrik::ListExtensions::value_or_last(table, rank - 1);
}

/// The whole part, and one more with the probability of the fraction.
int roll_count(double value, int limit) {
    // With value 2.3 and limit 5 the count is 2, and a third comes with probability 0.3. Once the
    // count has reached the limit no lot is drawn, so the result stays within it.
    const int count = std::min(Engine::floor_to_int(value), limit);
    return count < limit && RandomHelper::chance_check(value - count) ? count + 1 : count;
}

}  // namespace

void CrateDynamicDefinition::describe(Engine::TypeInfo<CrateDynamicDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_crate_id", &CrateDynamicDefinition::m_crate_id)
        .field("m_crate_visual_id", &CrateDynamicDefinition::m_crate_visual_id)
        .field("m_advisors_duplicate_total", &CrateDynamicDefinition::m_advisors_duplicate_total)
        .field("m_advisors_chance_rare", &CrateDynamicDefinition::m_advisors_chance_rare)
        .field("m_advisors_chance_epic", &CrateDynamicDefinition::m_advisors_chance_epic)
        .field("m_advisors_chance_legendary", &CrateDynamicDefinition::m_advisors_chance_legendary)
        .field("m_advisors_variants_common", &CrateDynamicDefinition::m_advisors_variants_common)
        .field("m_advisors_variants_rare", &CrateDynamicDefinition::m_advisors_variants_rare)
        .field("m_advisors_variants_epic", &CrateDynamicDefinition::m_advisors_variants_epic)
        .field("m_advisors_variants_legendary", &CrateDynamicDefinition::m_advisors_variants_legendary)
        .field("m_currency_advisor_min", &CrateDynamicDefinition::m_currency_advisor_min)
        .field("m_currency_advisor_max", &CrateDynamicDefinition::m_currency_advisor_max)
        .field("m_currency_premium_chance", &CrateDynamicDefinition::m_currency_premium_chance)
        .field("m_currency_premium_min", &CrateDynamicDefinition::m_currency_premium_min)
        .field("m_currency_premium_max", &CrateDynamicDefinition::m_currency_premium_max);
}

double CrateDynamicDefinition::get_advisors_variants(AdvisorRarityType rarity, int rank) const {
    if (rarity == Common) return at_rank(m_advisors_variants_common, rank);
    if (rarity == Rare) return at_rank(m_advisors_variants_rare, rank);
    if (rarity == Epic) return at_rank(m_advisors_variants_epic, rank);
    return rarity == Legendary ? at_rank(m_advisors_variants_legendary, rank) : 0;
}

double CrateDynamicDefinition::get_advisor_chance(AdvisorRarityType rarity, int rank) const {
    // Common has no chance table. The 1 lets it pass the test in get_gacha_pool_advisors;
    // roll_advisors does not ask for it, because common takes whatever cards are left.
    if (rarity == Common) return 1;
    if (rarity == Rare) return at_rank(m_advisors_chance_rare, rank);
    if (rarity == Epic) return at_rank(m_advisors_chance_epic, rank);
    return rarity == Legendary ? at_rank(m_advisors_chance_legendary, rank) : 0;
}

CrateDynamic::CrateDynamic(Trel::WorldType world_type, const CrateDynamicDefinition& definition)
    : m_definition(&definition) {
    // The crate keeps a pointer to the definition, not a copy, so the definition must outlive it.
    // The pointer is set before this call because overrides such as CrateID read through it.
    setup(world_type, definition);
}

int CrateDynamic::AdvisorDuplicatesBase() const {
    return at_rank(m_definition->m_advisors_duplicate_total, Rank());
}

double CrateDynamic::CurrencyAdvisorMinBase() const {
    return at_rank(m_definition->m_currency_advisor_min, Rank());
}

double CrateDynamic::CurrencyAdvisorMaxBase() const {
    return at_rank(m_definition->m_currency_advisor_max, Rank());
}

double CrateDynamic::get_chance_for_legendary_advisor() const {
    // The table holds an expected number of cards, which may exceed 1. As a probability, 0.25
    // stays 0.25 and 1.4 becomes 1.
    return std::min(m_definition->get_advisor_chance(Legendary, Rank()), 1.0);
}

double CrateDynamic::get_rarity_min(AdvisorRarityType rarity) const {
    // Only the whole part is certain: 2.3 guarantees 2 cards, and 0.3 guarantees none.
    return std::floor(m_definition->get_advisor_chance(rarity, Rank()));
}

std::vector<Advisor*> CrateDynamic::get_weighted_advisors(AdvisorRarityType rarity) const {
    // The weights are cached before the filter below reads them through Weight(). Advisors of
    // weight 0 drop out here, so they neither get drawn nor count towards the pool's size.
    WeightedObjectHelper::cache_weights(get_advisors(rarity));
    return CollectionHelper::find_all(get_advisors(rarity),
                                      [](const Advisor* advisor) { return advisor->Weight() > 0; });
}

// The argument selects the table entries only; the number of cards and the weights are those the
// crate has now. Any value above 0 is enough to list a rarity, even if a single opening seldom
// yields it.
std::vector<Advisor*> CrateDynamic::get_gacha_pool_advisors(int rank) const {
    std::vector<Advisor*> pool;
    if (AdvisorDuplicates() <= 0) return pool;
    for (const auto rarity : RAREST_FIRST) {
        if (m_definition->get_advisors_variants(rarity, rank) > 0 &&
            m_definition->get_advisor_chance(rarity, rank) > 0) {
            std::ranges::copy(get_weighted_advisors(rarity), std::back_inserter(pool));
        }
    }
    return pool;
}

void CrateDynamic::roll_currency_premium(Opening& opening) const {
    const int rank = Rank();
    const double min = at_rank(m_definition->m_currency_premium_min, rank);
    const double max = at_rank(m_definition->m_currency_premium_max, rank);
    // A range that can pay nothing draws no lot.
    if (!is_payable_range(min, max)) return;
    if (!RandomHelper::chance_check(at_rank(m_definition->m_currency_premium_chance, rank))) return;
    opening.add_premium(roll_amount(min, max));
}

void CrateDynamic::roll_advisors(Opening& opening) const {
    const int rank = Rank();
    int cards_left = AdvisorDuplicates();
    // Rewards rolled before the advisors use up places too: with 2 already in the list, 7
    // different advisors can still be added.
    int variants_left = CrateDynamicDefinition::MAX_TOTAL_VARIANTS - static_cast<int>(opening.rewards.size());

    for (const auto rarity : RAREST_FIRST) {
        // Say 20 cards are left, legendary is 0.1, epic 1.5 and rare 4. If legendary misses and
        // epic wins its extra card, epic takes 2, rare 4, and common the remaining 14.
        const int cards =
            rarity == Common ? cards_left : roll_count(m_definition->get_advisor_chance(rarity, rank), cards_left);
        if (cards < 1) continue;

        auto pool = get_weighted_advisors(rarity);
        // Three limits apply: the table's rolled value, the places left, and the number of
        // advisors who can be drawn.
        const int variants = std::min(roll_count(m_definition->get_advisors_variants(rarity, rank), variants_left),
                                      static_cast<int>(pool.size()));
        // The stock is reduced only after this test, so cards of a rarity that has nobody to give
        // pass on to the commoner ones.
        if (variants < 1) continue;

        cards_left -= cards;
        variants_left -= variants;
        deal_cards(opening, std::move(pool), cards, variants);
    }
}

// Gives the shares of all advisors but the last, who takes the rest. A single advisor needs no
// share, so the list is empty.
std::vector<float> CrateDynamic::roll_split(int variants) {
    if (variants == 2) return {RandomHelper::random(ADVISOR_DUPLICATE_MIN_PERCENT_2, ADVISOR_DUPLICATE_MAX_PERCENT_2)};
    if (variants != CrateDynamicDefinition::MAX_RARITY_VARIANTS) return {};
    return {RandomHelper::random(ADVISOR_DUPLICATE_MIN_PERCENT_3[0], ADVISOR_DUPLICATE_MAX_PERCENT_3[0]),
            RandomHelper::random(ADVISOR_DUPLICATE_MIN_PERCENT_3[1], ADVISOR_DUPLICATE_MAX_PERCENT_3[1])};
}

void CrateDynamic::deal_cards(Opening& opening, std::vector<Advisor*> pool, int cards, int variants) {
    const auto split = roll_split(variants);
    for (int index = 0; index < variants && cards >= 1; ++index) {
        auto* advisor = roll_for_advisor(pool);
        // Each share is taken from what remains, not from the original total. With 10 cards and
        // shares of 0.5 and 0.7, the first advisor gets 5, the second 3.5 of the other 5 rounded
        // up to 4, and the third 1. Rounding up can exhaust a small number of cards early, and
        // then fewer advisors than planned receive any.
        const int share = index < std::ssize(split)
                              ? std::clamp(Engine::ceil_to_int(split[index] * static_cast<float>(cards)), 1, cards)
                              : cards;
        opening.add_cards(advisor, share);
        // Removing the drawn advisor keeps the next draw from choosing the same one again.
        std::erase(pool, advisor);
        cards -= share;
    }
}

}  // namespace Trel
