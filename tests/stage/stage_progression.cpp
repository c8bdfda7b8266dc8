#include "stage/stage_progression.h"

#include "engine/assets/catalogue/catalogue.h"
#include "engine/assets/template.h"
#include "engine/core/reflection/type_info.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade.h"
#include "game/economy/trades/trade_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "stage/stage_components.h"
#include "ui/hud/bars/hud.h"
#include "ui/progression/leaderboard/widget_leaderboard.h"

namespace Testing {
namespace {

using namespace Engine;

/// Boots the game as a player starts it and, once the HUD is up, sets the player where a part of the rank-up or the
/// welcome back begins, as the features before it would:
/// - "RankFull": the rank's last quest is claimed, so the rank bar offers the rank-up; with `rank`, the player has
///   first climbed to that rank, and with `built`, that many of the first city's businesses are built;
/// - "Board": the player has just ranked up (with `rank`, to that rank) and the rewards are revealed: the board shows,
///   then the chain goes on;
/// - "Trades": rank 2, the first business built, the trades unlocked and the first lineage's trade bought once, so
///   the trades earn.
class StageProgression : public Component {
public:
    static void describe(TypeInfo<StageProgression>& type) {
        type.base<Component>()
            .field("mode", &StageProgression::m_mode)
            .field("rank", &StageProgression::m_rank)
            .field("built", &StageProgression::m_built);
    }

protected:
    void on_start() override {
        Owner().keep_across_scenes();
        start_routine(setup_routine());
        Catalogue::load_scene("Loading.prefab");
    }

private:
    Routine setup_routine() {
        using namespace Trel;
        while (!HUD::Top() || !HUD::Top()->IsIdle()) co_await Wait::frame();
        co_await Wait::seconds(1);
        auto& ranks = *PlayerRankManager::CurrentWorldSpecific();
        if (m_mode == "RankFull") {
            if (m_rank > ranks.Rank()) ranks.add_ranks(m_rank - ranks.Rank());
            if (m_built > 0) build_first_city_up_to(m_built - 1);
            ranks.set_rank_progress(ranks.PrestigeRequirement());
        } else if (m_mode == "Board") {
            if (m_rank > ranks.Rank() + 1) ranks.add_ranks(m_rank - 1 - ranks.Rank());
            ranks.set_rank_progress(ranks.PrestigeRequirement());
            ranks.prestige();
            show_board(ranks.Rank());
        } else if (m_mode == "Trades") {
            if (ranks.Rank() < 2) ranks.add_ranks(1);
            // The first business is chosen, as on the choose-business screen: only a built lineage trades.
            auto& businesses = *BusinessManager::CurrentWorldSpecific();
            BusinessSlot* first = businesses.get_lineage_unlock_slot(LineageType::Lineage00);
            const bool is_built = first && first->Business();
            if (const auto choice = first && !is_built ? businesses.get_business_choices(first) : std::nullopt) {
                first->unlock(choice->BusinessIDA(), choice->LoadoutIndexA(), true);
                first->set_is_new(false);
            }
            TradeManager::set_is_unlocked(true);
            const auto trades = TradeManager::CurrentWorldSpecific();
            Trade* trade = trades ? trades->get_trade(LineageType::Lineage00) : nullptr;
            if (trade && trade->Level() == 0) {
                const CurrencyDelta& cost = trade->UpgradeCost();
                CurrencyManager::add_amount(cost.CurrencyType(), cost.Amount(), "Stage");
                trades->upgrade(trade);
            }
        }
    }

    /// Where the rewards screen would host it: over the map, under the popups.
    void show_board(int rank) {
        using namespace Trel;
        const auto host =
            Template(Markup::parse(R"(<Object name="BoardHost"><KitPanel depth="1100"/><KitWidget fill="0"/></Object>)",
                                   "board.xml"))
                .instantiate(HUD::Top()->Owner().Parent());
        const auto parent = host;
        m_board = ResourceManager::create_async<WidgetLeaderboard>(
            ResourceID("Assets/Prefabs/UI/Widgets/WidgetLeaderboard", ".prefab"), parent);
        m_board.when_done([rank](const LoadHandle<WidgetLeaderboard>& done) {
            if (done.IsValid() && done.Result()) done.Result()->show(rank, [] {});
        });
    }

    std::string m_mode;
    int m_rank = 0;
    int m_built = 0;
    LoadHandle<Trel::WidgetLeaderboard> m_board;
};

}  // namespace

void register_stage_progression_types() {
    Types::add<StageProgression>();
}

}  // namespace Testing
