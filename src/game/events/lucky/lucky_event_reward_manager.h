#pragma once

#include <vector>

#include "game/economy/currencies/currency_type.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

/// The lucky payouts of one rank. Lineage and soft amounts are seconds of income; the advisor amount is a count.
class LuckyEventRewardDefinition {
public:
    static void describe(Engine::TypeInfo<LuckyEventRewardDefinition>& type);

    int PlayerRank() const { return m_player_rank; }
    int CurrencyAdvisorVideo() const { return m_currency_advisor_video; }
    int CurrencyLineage() const { return m_currency_lineage; }
    int CurrencyLineageVideo() const { return m_currency_lineage_video; }
    int CurrencySoft() const { return m_currency_soft; }
    int CurrencySoftVideo() const { return m_currency_soft_video; }

private:
    int m_player_rank = 0;
    int m_currency_advisor_video = 0;
    int m_currency_lineage = 0;
    int m_currency_lineage_video = 0;
    int m_currency_soft = 0;
    int m_currency_soft_video = 0;
};

/// One world's table of lucky payouts; row i serves rank i + 1.
class LuckyEventRewardManager : public ManagerScriptableWorldSpecific<LuckyEventRewardManager> {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "LuckyEvents/Rewards/";

    static void describe(Engine::TypeInfo<LuckyEventRewardManager>& type);

    /// Loads the world's table once.
    static void setup(Trel::WorldType world);

    const std::vector<LuckyEventRewardDefinition>& Definitions() const { return m_definitions; }
    /// Ranks past the table take its last row; 0 (logged) where the table has no such amount.
    double get_amount(int rank, CurrencyType currency, bool is_video) const;

private:
    std::vector<LuckyEventRewardDefinition> m_definitions;
};

}  // namespace Trel
