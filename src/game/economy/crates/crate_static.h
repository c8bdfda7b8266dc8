#pragma once

#include <array>

#include "game/economy/crates/crate_base.h"

namespace Trel {

class CrateStaticDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<CrateStaticDefinition>& type);

    /// The seven entries: an advisor's id, or a slot's name for its business advisor, and a number of cards.
    std::array<std::pair<std::string_view, double>, 7> Advisors() const;

    std::string m_crate_id;
    std::string m_crate_visual_id;
    double m_currency_advisor = 0;
    double m_currency_premium = 0;

private:
    std::string m_advisors_id_00, m_advisors_id_01, m_advisors_id_02, m_advisors_id_03, m_advisors_id_04,
        m_advisors_id_05, m_advisors_id_06;
    double m_advisors_amount_00 = 0, m_advisors_amount_01 = 0, m_advisors_amount_02 = 0, m_advisors_amount_03 = 0,
           m_advisors_amount_04 = 0, m_advisors_amount_05 = 0, m_advisors_amount_06 = 0;
};

/// A crate with fixed contents. An advisor who cannot be had is replaced by a common one.
class CrateStatic final : public CrateBase {
public:
    CrateStatic(Trel::WorldType world_type, const CrateStaticDefinition& definition);

    const std::string& CrateID() const override { return m_definition->m_crate_id; }
    const std::string& CrateVisualId() const override { return m_definition->m_crate_visual_id; }
    int AdvisorDuplicatesBase() const override;
    double CurrencyAdvisorMinBase() const override;
    double CurrencyAdvisorMaxBase() const override;
    double get_chance_for_legendary_advisor() const override;

private:
    struct Cards {
        Advisor* advisor;
        double amount;
    };

    double get_rarity_min(AdvisorRarityType rarity) const override;
    void roll_currency_premium(Opening& opening) const override;
    void roll_advisors(Opening& opening) const override;

    Advisor* find_advisor(std::string_view id) const;
    std::vector<Cards> get_advisor_rewards() const;
    static const Cards* pick_of_lowest_rarity(const std::vector<Cards>& rewards);

    const CrateStaticDefinition* m_definition;
};

}  // namespace Trel
