#include "stage/stage_tutorials.h"

#include <string>
#include <vector>

#include "engine/assets/catalogue/catalogue.h"
#include "engine/core/reflection/type_info.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/saving/save_system.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/hud/bars/hud_bottom.h"

namespace Testing {
namespace {

using namespace Engine;

/// Boots the game and, once the HUD is up, sets the player where one chain of tutorials begins, as the features
/// before it would; every other tutorial counts as seen, so that only that chain shows:
/// - "Shop": rank 3 and the shop open;
/// - "TimeWarpFree": rank 6, past the free warp's gate, and the shop open;
/// - "TimeWarpInventory": rank 3, the shop open and `warps` time warps of an hour held;
/// - "Trade": rank 2, the trades open and enough of the first lineage's goods for a level of its trade;
/// - "ProfitBoost": rank 2 and the profit boost open;
/// - "PurchaseToggle": rank 3, where the map has its purchase-amount toggle;
/// - "EventsUnlocked": rank 3 and the festivals open.
class StageTutorials : public Component {
public:
    static void describe(TypeInfo<StageTutorials>& type) {
        type.base<Component>().field("chain", &StageTutorials::m_chain).field("warps", &StageTutorials::m_warps);
    }

protected:
    void on_create() override {
        // The stage's player knows every later lesson; this scene's chain waits for the player again.
        s_chain = "Tutorial" + m_chain;
        Trel::SaveSystem::on_save_system_load_finished_event.unsubscribe(&rearm_chain);
        Trel::SaveSystem::on_save_system_load_finished_event.subscribe(&rearm_chain);
    }

    void on_start() override {
        Owner().keep_across_scenes();
        start_routine(setup_routine());
        Catalogue::load_scene("Loading.prefab");
    }

private:
    static void rearm_chain() { Trel::TutorialManager::toggle_all_tutorials(false, s_chain); }

    Routine setup_routine() {
        using namespace Trel;
        while (!HUD::Top() || !HUD::Top()->IsIdle()) co_await Wait::frame();
        mark_others_seen();
        co_await Wait::seconds(1);
        const std::string& chain = m_chain;
        set_rank(chain == "TimeWarpFree" ? 6 : chain == "Trade" || chain == "ProfitBoost" ? 2 : 3);
        build_first_business();
        // The bottom bar of the later ranks, as the first rank-up brings it.
        UIManager::refresh_hud_bottom();
        while (!HUD::Bottom() || !HUD::Bottom().as<HUDBottom>()) co_await Wait::frame();
        if (!HUD::is_active<HUDBottomBase>()) HUD::Bottom()->show({UISource::Invalid});
        co_await Wait::seconds(0.5);
        if (chain.starts_with("Shop") || chain.starts_with("TimeWarp")) {
            if (const auto& products = ProductManager::CurrentWorldSpecific()) products->set_is_unlocked(true);
        }
        if (chain == "TimeWarpInventory") top_up(CurrencyType::TIME_WARP_0001, m_warps);
        if (chain == "Trade") open_trades();
        if (chain == "ProfitBoost") ProfitBoostManager::set_is_unlocked(WorldType::Main, true);
        if (chain == "EventsUnlocked") FestivalManager::set_is_unlocked(true);
    }

    void mark_others_seen() const {
        using namespace Trel;
        const std::string prefix = "Tutorial" + m_chain;
        for (const TutorialClass& tutorial : TutorialManager::TutorialTypes()) {
            if (!std::string_view(tutorial.name).starts_with(prefix))
                SaveSystem::set_bool(TutorialManager::get_save_key(tutorial.name), true);
        }
    }

    static void set_rank(int rank) {
        auto& ranks = *Trel::PlayerRankManager::CurrentWorldSpecific();
        if (ranks.Rank() < rank) ranks.add_ranks(rank - ranks.Rank());
    }

    /// As on the choose-business screen.
    static void build_first_business() {
        using namespace Trel;
        auto& businesses = *BusinessManager::CurrentWorldSpecific();
        BusinessSlot* first = businesses.get_lineage_unlock_slot(LineageType::Lineage00);
        if (const auto choice = first && !first->Business() ? businesses.get_business_choices(first) : std::nullopt) {
            first->unlock(choice->BusinessIDA(), choice->LoadoutIndexA(), true);
            first->set_is_new(false);
        }
    }

    static void open_trades() {
        using namespace Trel;
        TradeManager::set_is_unlocked(true);
        const auto trades = TradeManager::CurrentWorldSpecific();
        const Trade* trade = trades ? trades->get_trade(LineageType::Lineage00) : nullptr;
        if (trade) top_up(trade->UpgradeCost().CurrencyType(), trade->UpgradeCost().Amount() * 3);
    }

    static void top_up(Trel::CurrencyType currency, double amount) {
        const double held = Trel::CurrencyManager::get_amount(currency);
        if (amount > held) Trel::CurrencyManager::add_amount(currency, amount - held, "Stage");
    }

    static inline std::string s_chain;
    std::string m_chain;
    double m_warps = 1;
};

/// The stage's player has been taught the later lessons too; a scene about one of them names its chains here, and
/// they wait for the player again, as on a first start.
class StageRearmTutorials : public Component {
public:
    static void describe(TypeInfo<StageRearmTutorials>& type) {
        type.base<Component>().field("chains", &StageRearmTutorials::m_chains);
    }

protected:
    void on_create() override {
        s_chains = m_chains;
        Trel::SaveSystem::on_save_system_load_finished_event.unsubscribe(&rearm_chains);
        Trel::SaveSystem::on_save_system_load_finished_event.subscribe(&rearm_chains);
    }

private:
    static void rearm_chains() {
        for (const std::string& chain : s_chains) Trel::TutorialManager::toggle_all_tutorials(false, chain);
    }

    static inline std::vector<std::string> s_chains;
    std::vector<std::string> m_chains;
};

}  // namespace

void register_stage_tutorial_types() {
    Types::add<StageTutorials, StageRearmTutorials>();
}

}  // namespace Testing
