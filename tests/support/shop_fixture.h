#pragma once

#include "game/shop/products/product_base.h"
#include "game/shop/products/product_manager.h"
#include "support/economy_fixture.h"

namespace Testing {

/// The economy with a shop on the tables of content/shop; the shared products and the segments are the game's own. The
/// main world has 40 ranks and F08 has 9, and every crate holds nothing but advisor currency. The clock starts on a
/// Tuesday at 00:00. Tests start it themselves.
class ShopFixture : public EconomyFixture, public Engine::Tracked {
protected:
    struct Purchase {
        std::shared_ptr<Trel::ProductBase> product;
        std::shared_ptr<Trel::RewardBase> reward;
        Trel::ProductReceipt receipt;
    };

    static constexpr double HOUR = 3600;
    static constexpr double STEEL_CRATE_HOLDS = 100;

    ShopFixture();
    void SetUp() override {}

    /// Uncovers the game's own tables.
    static void remove_test_tables();

    /// A new player, or whoever the save holds.
    void start_shop();
    /// Rises to rank 4, which leaves the shop open and the starter pack on offer.
    static void open_shop();
    void start_open_shop();
    /// Sets up F08 and makes it the current world.
    static void enter_festival();

    static Trel::ProductManager& shop() { return *Trel::ProductManager::CurrentWorldSpecific(); }
    static void rise_to(int rank) { ranks().add_ranks(rank - ranks().Rank()); }

    /// The time passes at once, and the shop ticks.
    static void wait(double seconds);

    std::vector<Purchase> m_purchases;
};

}  // namespace Testing
