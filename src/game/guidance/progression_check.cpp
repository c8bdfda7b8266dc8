/*
 * Checks one world's progression content and returns its faults as readable lines; an empty list
 * means that no check complained. A run goes through the ranks, the quests of each group, the
 * advisors and then the trade of each lineage. The checks read the managers of the chosen world,
 * while currency rows come from one table used for whichever world is checked. A fault is recorded
 * and the run goes on, so one call can report many.
 */
#include "game/guidance/progression_check.h"

#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/guidance/quests/quest_manager.h"

namespace Trel {
namespace {

class ProgressionCheck {
public:
    explicit ProgressionCheck(WorldType world) : m_world(world) {}

    // Faults add up in the member list, so a second run on the same object would repeat them.
    std::vector<std::string> run() {
        check_ranks();
        for (const auto& group : manager<QuestManager>().Groups()) {
            for (const auto& quest : group.Definitions()) check_quest(quest, group.Rank());
        }
        for (const Advisor* advisor : manager<AdvisorManager>().Advisors()) check_advisor(*advisor);
        for (const auto& [lineage, slots] : manager<BusinessManager>().BusinessSlotsPerLineage()) check_trade(lineage);
        return m_faults;
    }

private:
    template <class Manager>
    Manager& manager() const {
        // The result is dereferenced at once, so the world's managers must exist before the check
        // starts.
        return *Manager::get_world_specific(m_world);
    }
    bool IsMain() const { return m_world == WorldType::Main; }

    // Only records, for example as "Rank 3: has no crate", and does not stop the caller. Code that
    // goes on to use a checked pointer needs its own test.
    void expect(bool is_sound, std::string_view subject, std::string_view complaint) {
        if (!is_sound) m_faults.push_back(fmt::format("{}: {}", subject, complaint));
    }

    static bool has_row(CurrencyType currency) {
        const auto& rows = CurrencyManager::Data()->Definitions();
        return std::ranges::find(rows, currency, &CurrencyDefinition::CurrencyType) != rows.end();
    }

    void check_ranks() {
        if (!IsMain()) return;
        for (const auto& rank : manager<PlayerRankManager>().Definitions()) {
            const std::string name = fmt::format("Rank {}", rank.Rank());
            const auto quests = manager<QuestManager>().get_quest_definitions_for_rank(rank.Rank());
            // The signed size keeps the comparison with the requirement free of unsigned
            // conversion. Two quests against a requirement of 3 are a fault.
            expect(std::ssize(quests) >= rank.QuestRequirement(), name, "asks for more quests than it has");
            expect(rank.get_crate(), name, "has no crate");
        }
    }

    void check_quest(const QuestDefinition& quest, int rank) {
        const std::string& name = quest.UniqueID();
        expect(quest.TargetAmount() > 0, name, "needs an amount above 0");
        expect(quest.RewardType() == QuestRewardType::Crate
                   ? manager<CrateManager>().get_crate(quest.CrateID()) != nullptr
                   : has_row(quest.RewardCurrencyType()),
               name, "has an unknown reward");
        if (!quest.IsTargetRequired()) return;

        const auto& businesses = manager<BusinessManager>();
        const BusinessSlot* slot = businesses.get_business_slot_powered_by(quest.TargetCurrencyType());
        // A currency that powers no business falls back to the slot that unlocks the quest's
        // lineage.
        if (!slot) slot = businesses.get_lineage_unlock_slot(quest.LineageType());
        expect(slot || has_row(quest.TargetCurrencyType()), name, "has an unknown target");
        // A slot that opens at rank 4 is a fault for a quest of rank 3 but not of rank 4. Targets
        // without a slot, and worlds other than Main, pass.
        expect(!slot || !IsMain() || slot->UnlockRank() <= rank, name, "asks for what its rank does not open");
    }

    void check_advisor(const Advisor& advisor) {
        const auto& advisors = manager<AdvisorManager>();
        const AdvisorRarityType rarity = advisor.RarityType();
        expect(has_row(advisor.AdvisorDuplicatesCurrencyType()), advisor.AdvisorID(),
               "has no currency row for its cards");
        expect(advisors.get_level_max(rarity) > 1, advisor.AdvisorID(), "has a rarity without upgrades");
        // The top level has no next one to pay for, so a maximum of 3 checks levels 1 and 2. A
        // maximum of 1 would skip the loop, which is why it is reported above.
        for (int level = 1; level < advisors.get_level_max(rarity); ++level) {
            expect(advisors.get_upgrade_threshold(rarity, level) > 0 && advisors.get_upgrade_cost(rarity, level) > 0,
                   advisor.AdvisorID(), fmt::format("cannot leave level {} at a price of 0", level));
        }
    }

    void check_trade(LineageType lineage) {
        const std::string name = Engine::enum_name(lineage);
        const Trade* trade = manager<TradeManager>().get_trade(lineage);
        expect(trade, name, "has no trade");
        if (!trade) return;
        // Only the lineage at index 0 needs a whole unit: a base rate of 0.5 is a fault there and
        // passes at index 1.
        expect(LineageEnums::get_lineage_index(lineage) > 0 || trade->BaseRate() >= 1, name,
               "pays no cash to start with, since fractions are lost");
        expect(trade->get_upgrade_cost(0) > 0, name, "has a trade that cannot be bought");
    }

    WorldType m_world;
    std::vector<std::string> m_faults;
};

}  // namespace

std::vector<std::string> find_progression_faults(WorldType world) {
    return ProgressionCheck(world).run();
}

}  // namespace Trel
