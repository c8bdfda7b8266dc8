#pragma once

#include <string_view>
#include <vector>

#include "game/economy/currencies/currency_delta.h"
#include "game/economy/offline/lineage_offline_income_job.h"

namespace Trel {

class BusinessSlot;

/// One run of the offline simulation: copies the slots' numbers, advances the lineages side by side, and hands the
/// results back.
class OfflineIncomeJob {
public:
    static inline int MaxTimeStepCount = 500;
    static inline double MinTimeStep = 5;
    static inline bool MultiThreaded = true;

    double DeltaTime() const { return EndTime - StartTime; }
    double TimeStep() const { return std::max(DeltaTime() / MaxTimeStepCount, MinTimeStep); }
    int NumSteps() const;

    /// Returns when all is done.
    void execute();

    bool ApplyBusinessState = false;
    bool ApplyCurrencyDeltas = false;
    double BoostExpireTime = 0;
    bool CritsEnabled = false;
    double StartTime = 0;
    double EndTime = 0;
    std::string_view Source;
    const Engine::OrderedMap<LineageType, std::vector<BusinessSlot*>>* SlotsPerLineage = nullptr;
    /// Collects what was earned; may be null.
    std::vector<CurrencyDelta>* CurrencyDeltas = nullptr;

private:
    void init();
    void calculate_offline_income();
    void add_currency_delta(CurrencyType currency, double new_amount);

    Engine::OrderedMap<LineageType, std::vector<BusinessMaturationSettings>> m_business_settings;
    Engine::OrderedMap<LineageType, LineageOfflineIncomeState> m_lineage_states;
};

}  // namespace Trel
