#pragma once

#include <vector>

#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

class CrateVideoBonusDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<CrateVideoBonusDefinition>& type);

    int Rank() const { return m_rank; }
    int BonusDuplicates() const { return m_bonus_duplicates; }
    int BonusCurrencyAdvisor() const { return m_bonus_currency_advisor; }

    int SortOrder() const override { return m_rank; }

private:
    int m_rank = 0;
    int m_bonus_duplicates = 0;
    int m_bonus_currency_advisor = 0;
};

/// What a watched video adds to a crate, by rank.
class CrateVideoBonusManager : public ManagerScriptableWorldSpecific<CrateVideoBonusManager> {
public:
    using ManagerScriptableWorldSpecific::setup;

    static void describe(Engine::TypeInfo<CrateVideoBonusManager>& type);

    static void setup(Trel::WorldType world_type);

    /// By position, not by the rows' own ranks; null for an empty table.
    const CrateVideoBonusDefinition* get_definition(int rank) const;
    int get_bonus_duplicates(int rank) const;
    int get_bonus_currency_advisor(int rank) const;

private:
    std::vector<CrateVideoBonusDefinition> m_definitions;
};

}  // namespace Trel
