#pragma once

#include <array>

#include "game/economy/crates/crate_base.h"

namespace Trel {

/// Tables by rank, from rank 1; past its end a table reads its last entry. In a chance or a number of variants the
/// whole part is certain, and the fraction is the probability of one more.
class CrateDynamicDefinition : public DefinitionBase {
public:
    static constexpr int MAX_RARITY_VARIANTS = 3;
    static constexpr int MAX_TOTAL_VARIANTS = 9;

    static void describe(Engine::TypeInfo<CrateDynamicDefinition>& type);

    /// How many different advisors, and how many cards.
    double get_advisors_variants(AdvisorRarityType rarity, int rank) const;
    double get_advisor_chance(AdvisorRarityType rarity, int rank) const;

    std::string m_crate_id;
    std::string m_crate_visual_id;
    std::vector<int> m_advisors_duplicate_total;
    std::vector<double> m_advisors_chance_epic, m_advisors_chance_legendary, m_advisors_chance_rare;
    std::vector<double> m_advisors_variants_common, m_advisors_variants_epic, m_advisors_variants_legendary,
        m_advisors_variants_rare;
    std::vector<double> m_currency_advisor_min, m_currency_advisor_max;
    std::vector<double> m_currency_premium_chance, m_currency_premium_min, m_currency_premium_max;
};

/// A crate that draws its advisors by rarity, from the tables of the player's rank.
class CrateDynamic final : public CrateBase {
public:
    /// The part of a rarity's remaining cards that its first (and second) advisor takes, of two or three.
    static constexpr float ADVISOR_DUPLICATE_MIN_PERCENT_2 = 0.6f;
    static constexpr float ADVISOR_DUPLICATE_MAX_PERCENT_2 = 0.75f;
    static constexpr std::array ADVISOR_DUPLICATE_MIN_PERCENT_3{0.45f, 0.65f};
    static constexpr std::array ADVISOR_DUPLICATE_MAX_PERCENT_3{0.55f, 0.8f};

    CrateDynamic(Trel::WorldType world_type, const CrateDynamicDefinition& definition);

    const CrateDynamicDefinition& Definition() const { return *m_definition; }

    /// Who can drop at that rank, rarest first.
    std::vector<Advisor*> get_gacha_pool_advisors(int rank) const;

    const std::string& CrateID() const override { return m_definition->m_crate_id; }
    const std::string& CrateVisualId() const override { return m_definition->m_crate_visual_id; }
    int AdvisorDuplicatesBase() const override;
    double CurrencyAdvisorMinBase() const override;
    double CurrencyAdvisorMaxBase() const override;
    double get_chance_for_legendary_advisor() const override;

private:
    double get_rarity_min(AdvisorRarityType rarity) const override;
    void roll_currency_premium(Opening& opening) const override;
    void roll_advisors(Opening& opening) const override;

    std::vector<Advisor*> get_weighted_advisors(AdvisorRarityType rarity) const;
    static std::vector<float> roll_split(int variants);
    static void deal_cards(Opening& opening, std::vector<Advisor*> pool, int cards, int variants);

    const CrateDynamicDefinition* m_definition;
};

}  // namespace Trel
