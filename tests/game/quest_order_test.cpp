#include <algorithm>

#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/quests/quest_requirement.h"
#include "game/spine/settings/trel_settings.h"
#include "support/simulated_player.h"

namespace Trel {
namespace {

// Reached as `QuestRequirement.is_above` tells it: a later rank, or the same one with that many quests claimed in it.
bool is_open(const QuestRequirement& requirement, int rank, int claimed) {
    return rank > requirement.Rank() || (rank == requirement.Rank() && claimed >= requirement.Quest());
}

// Quests are handed out in order into the rank's slots, one more each time one is claimed, so the quest at index k
// can show as soon as k - slots + 1 quests of the rank are claimed. A quest to trade must not show while the trades
// are still locked.
TEST(QuestOrder, ATradeQuestIsHandedOutOnlyOnceTheTradesAreOpen) {
    const Testing::ShippedGame game;
    game.start();
    const auto& quests = QuestManager::WorldSpecificMain();
    const auto& ranks = PlayerRankManager::WorldSpecificMain();
    ASSERT_TRUE(quests && ranks);
    const auto& slots_per_rank = TrelSettings::QuestSlotsPerRank();
    ASSERT_FALSE(slots_per_rank.empty());
    int checked = 0;
    for (int rank = 1; rank <= ranks->MaxRank(); ++rank) {
        const int slots = slots_per_rank[std::min<size_t>(rank - 1, slots_per_rank.size() - 1)];
        const auto definitions = quests->get_quest_definitions_for_rank(rank);
        for (int k = 0; k < std::ssize(definitions); ++k) {
            const int claimed = std::max(0, k - slots + 1);
            if (definitions[k].QuestType() != QuestType::Trade) continue;
            EXPECT_TRUE(is_open(TradeManager::UnlockRequirement(), rank, claimed))
                << "the trade quest " << k << " of rank " << rank;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace Trel
