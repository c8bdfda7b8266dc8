/*
 * Turns designer tables into rolls and amounts for advisor offers. A slot's setup gathers its
 * separate weight fields into two lists, from which the rarity and price type are drawn, so it
 * must run before any roll. The amounts table is read directly, by rarity, by whether the offer is
 * a video, and by rank.
 */
#include "game/shop/offers/product_advisor_definition.h"

namespace Trel {
namespace {

template <class Enum>
Enum roll(std::vector<WeightedValue<Enum>>& weights) {
    // The helper gives null when nothing can be drawn, which becomes Invalid so that callers need
    // no pointer check.
    const auto* drawn = WeightedObjectHelper::get_random_object(weights);
    return drawn ? drawn->Value() : Enum::Invalid;
}

}  // namespace

void ProductAdvisorDefinition::describe(Engine::TypeInfo<ProductAdvisorDefinition>& type) {
    // The two weight lists are not registered, since setup derives them from these fields.
    type.base<DefinitionBase>()
        .field("m_slot_id", &ProductAdvisorDefinition::m_slot_id)
        .field("m_weight_rarity_common", &ProductAdvisorDefinition::m_weight_rarity_common)
        .field("m_weight_rarity_rare", &ProductAdvisorDefinition::m_weight_rarity_rare)
        .field("m_weight_rarity_epic", &ProductAdvisorDefinition::m_weight_rarity_epic)
        .field("m_weight_rarity_legendary", &ProductAdvisorDefinition::m_weight_rarity_legendary)
        .field("m_weight_price_video", &ProductAdvisorDefinition::m_weight_price_video)
        .field("m_weight_price_currency_advisor", &ProductAdvisorDefinition::m_weight_price_currency_advisor)
        .field("m_weight_price_currency_premium", &ProductAdvisorDefinition::m_weight_price_currency_premium);
}

void ProductAdvisorDefinition::setup() {
    // Both lists are assigned anew, so running setup again replaces the entries instead of adding
    // to them.
    m_rarity_weights = {{AdvisorRarityType::Common, m_weight_rarity_common},
                        {AdvisorRarityType::Rare, m_weight_rarity_rare},
                        {AdvisorRarityType::Epic, m_weight_rarity_epic},
                        {AdvisorRarityType::Legendary, m_weight_rarity_legendary}};
    m_price_weights = {{PriceType::IncentVideo, m_weight_price_video},
                       {PriceType::CurrencyAdvisor, m_weight_price_currency_advisor},
                       {PriceType::CurrencyPremium, m_weight_price_currency_premium}};
}

bool ProductAdvisorDefinition::IsRollable() const {
    const bool has_rarity =
        std::max({m_weight_rarity_common, m_weight_rarity_rare, m_weight_rarity_epic, m_weight_rarity_legendary}) > 0;
    const bool is_paid = m_weight_price_currency_advisor > 0 || m_weight_price_currency_premium > 0;
    // Exactly one of paid and video must have weight. Premium 10 with video 0 passes; premium 10
    // with video 5 fails, and so does a slot with no price weight. It reads the raw fields, so it
    // works before setup.
    return has_rarity && is_paid != (m_weight_price_video > 0);
}

AdvisorRarityType ProductAdvisorDefinition::roll_for_rarity() {
    return roll(m_rarity_weights);
}

PriceType ProductAdvisorDefinition::roll_for_price_type() {
    return roll(m_price_weights);
}

void ProductFreeAdvisorAmountsDefinition::describe(Engine::TypeInfo<ProductFreeAdvisorAmountsDefinition>& type) {
    using Amounts = ProductFreeAdvisorAmountsDefinition;
    type.base<DefinitionBase>()
        .field("m_common", &Amounts::m_common)
        .field("m_rare", &Amounts::m_rare)
        .field("m_epic", &Amounts::m_epic)
        .field("m_legendary", &Amounts::m_legendary)
        .field("m_video_common", &Amounts::m_video_common)
        .field("m_video_rare", &Amounts::m_video_rare)
        .field("m_video_epic", &Amounts::m_video_epic)
        .field("m_video_legendary", &Amounts::m_video_legendary);
}

int ProductFreeAdvisorAmountsDefinition::get_amount(int rank, AdvisorRarityType rarity, bool is_incent_video) const {
    const auto* amounts = get_amounts(rarity, is_incent_video);
    if (!amounts) return 0;
    // Ranks count from 1, and lower ones are treated as 1. With three entries, rank 5 gives (5 -
    // 1) % 3 = 1, the second entry. The empty test also prevents a modulo by zero.
    return amounts->empty() ? -1 : (*amounts)[(std::max(rank, 1) - 1) % amounts->size()];
}

const std::vector<int>* ProductFreeAdvisorAmountsDefinition::get_amounts(AdvisorRarityType rarity,
                                                                         bool is_incent_video) const {
    switch (rarity) {
        case AdvisorRarityType::Common: return is_incent_video ? &m_video_common : &m_common;
        case AdvisorRarityType::Rare: return is_incent_video ? &m_video_rare : &m_rare;
        case AdvisorRarityType::Epic: return is_incent_video ? &m_video_epic : &m_epic;
        case AdvisorRarityType::Legendary: return is_incent_video ? &m_video_legendary : &m_legendary;
        // Covers Invalid, which get_amount turns into an amount of 0.
        default: return nullptr;
    }
}

void ProductFreeAdvisorDefinition::describe(Engine::TypeInfo<ProductFreeAdvisorDefinition>& type) {
    type.base<DefinitionBase>().field("m_crate_cycle", &ProductFreeAdvisorDefinition::m_crate_cycle);
}

}  // namespace Trel
