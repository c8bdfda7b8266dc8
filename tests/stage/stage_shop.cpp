#include "stage/stage_shop.h"

#include "engine/assets/catalogue/catalogue.h"
#include "engine/core/reflection/type_info.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/products/product_manager.h"
#include "support/ab_override.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/shop/popups/popup_featured_offer.h"

namespace Testing {
namespace {

using namespace Engine;

/// Boots the game and, once the HUD is up, opens the shop as its quest would, with the ranks, gems, upgrade funds and
/// time warps that a player might have earned by then, and may start a pack. A play test restarts after it, as a
/// player who comes back, so that the HUD of the later ranks is the one that loads.
class StageShop : public Component {
public:
    static void describe(TypeInfo<StageShop>& type) {
        type.base<Component>()
            .field("ranks", &StageShop::m_ranks)
            .field("gems", &StageShop::m_gems)
            .field("gems_left", &StageShop::m_gems_left)
            .field("funds", &StageShop::m_funds)
            .field("warps", &StageShop::m_warps)
            .field("pack", &StageShop::m_pack)
            .field("popup", &StageShop::m_popup)
            .field("briefcase_chance", &StageShop::m_briefcase_chance);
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
        // Amounts are topped up to what is asked, so that a later session of the same save keeps them.
        if (ranks.Rank() < 1 + m_ranks) ranks.add_ranks(1 + m_ranks - ranks.Rank());
        AdvisorManager::set_is_unlocked(true);
        // The first business is built, as on the choose-business screen.
        auto& businesses = *BusinessManager::CurrentWorldSpecific();
        BusinessSlot* first = businesses.get_lineage_unlock_slot(LineageType::Lineage00);
        if (const auto choice = first && !first->Business() ? businesses.get_business_choices(first) : std::nullopt) {
            first->unlock(choice->BusinessIDA(), choice->LoadoutIndexA(), true);
            first->set_is_new(false);
        }
        const auto& products = ProductManager::CurrentWorldSpecific();
        if (products) products->set_is_unlocked(true);
        top_up(CurrencyType::CURRENCY_PREMIUM, m_gems);
        if (m_gems_left >= 0) set_exactly(CurrencyType::CURRENCY_PREMIUM, m_gems_left);
        if (m_briefcase_chance >= 0)
            override_variable(*Ostrik::ABVariables::CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_CHANCE, m_briefcase_chance);
        if (m_funds >= 0) set_exactly(CurrencyType::CURRENCY_ADVISOR, m_funds);
        top_up(CurrencyType::TIME_WARP_0001, m_warps);
        if (!m_pack.empty() && products && !m_is_pack_started) {
            m_is_pack_started = true;
            for (const auto& pack : products->Rewardables()) {
                auto* candidate = dynamic_cast<ProductPack*>(pack);
                if (candidate && candidate->InstanceID() == m_pack) candidate->activate();
            }
        }
        // As the pending queue would show it, or the VIP purchase would.
        if (m_popup == "PopupFeaturedOffer") {
            PopupFeaturedOffer::enqueue_packs(products ? products->ProductsPacks()
                                                       : ProductManager::List<ProductPack>());
            PopupManager::show(PopupID::from_name(m_popup), {UISource::PendingPopupManagerHeartbeat});
        } else if (!m_popup.empty()) {
            PopupManager::show(PopupID::from_name(m_popup));
        }
    }

    static void top_up(Trel::CurrencyType currency, double amount) {
        const double held = Trel::CurrencyManager::get_amount(currency);
        if (amount > held) Trel::CurrencyManager::add_amount(currency, amount - held, "Stage");
    }

    /// Exactly this amount, as if the player had spent the rest.
    static void set_exactly(Trel::CurrencyType currency, double amount) {
        const double held = Trel::CurrencyManager::get_amount(currency);
        if (held > amount) Trel::CurrencyManager::remove_amount(currency, held - amount, "Stage");
        top_up(currency, amount);
    }

    int m_ranks = 0;
    double m_gems = 0;
    /// Negative leaves them as they are; otherwise exactly these.
    double m_gems_left = -1;
    /// Negative leaves them as the ranks paid them.
    double m_funds = -1;
    double m_warps = 0;
    /// The instance id of a pack to put on offer.
    std::string m_pack;
    bool m_is_pack_started = false;
    /// Shown once the player is set up.
    std::string m_popup;
    /// How often a crate offers its bonus for a video; negative leaves the game's own chance.
    float m_briefcase_chance = -1;
};

}  // namespace

void register_stage_shop_types() {
    Types::add<StageShop>();
}

}  // namespace Testing
