#pragma once

#include <string>
#include <vector>

#include "game/economy/advisors/advisor_enums.h"
#include "game/shop/products/product_enums.h"
#include "game/spine/collections/weighted_object.h"
#include "game/spine/definitions/definition_base.h"

namespace Trel {

/// The odds of one slot in the row of advisor offers. A slot that once rolls a video keeps it.
class ProductAdvisorDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<ProductAdvisorDefinition>& type);

    void setup();

    const std::string& SlotID() const { return m_slot_id; }

    /// It has a rarity and a price to roll, and does not leave to chance whether it becomes a video for good.
    bool IsRollable() const;

    /// `Invalid` when nothing has weight.
    AdvisorRarityType roll_for_rarity();
    PriceType roll_for_price_type();

private:
    std::string m_slot_id;
    int m_weight_rarity_common = 0;
    int m_weight_rarity_rare = 0;
    int m_weight_rarity_epic = 0;
    int m_weight_rarity_legendary = 0;
    int m_weight_price_video = 0;
    int m_weight_price_currency_advisor = 0;
    int m_weight_price_currency_premium = 0;
    std::vector<WeightedValue<AdvisorRarityType>> m_rarity_weights;
    std::vector<WeightedValue<PriceType>> m_price_weights;
};

/// How many duplicates an offer holds, by rank. A table starts over past its end.
class ProductFreeAdvisorAmountsDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<ProductFreeAdvisorAmountsDefinition>& type);

    /// 0 for a rarity that is never offered, -1 for an empty table.
    int get_amount(int rank, AdvisorRarityType rarity, bool is_incent_video) const;

private:
    const std::vector<int>* get_amounts(AdvisorRarityType rarity, bool is_incent_video) const;

    std::vector<int> m_common, m_rare, m_epic, m_legendary;
    std::vector<int> m_video_common, m_video_rare, m_video_epic, m_video_legendary;
};

/// A cycle of crates for the free advisor, which no rule reads.
class ProductFreeAdvisorDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<ProductFreeAdvisorDefinition>& type);

    const std::vector<std::string>& CrateCycle() const { return m_crate_cycle; }

private:
    std::vector<std::string> m_crate_cycle;
};

}  // namespace Trel
