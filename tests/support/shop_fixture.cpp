/*
 * Lays out the data for shop tests in two layers, the tables of test_content/shop and, above them,
 * rank and crate tables generated here as XML. The constructor only puts data in place.
 * `start_shop` then starts the economy, sets up the purchase history, the segments and the
 * products, and records purchases from there on in `m_purchases`.
 */
#include "support/shop_fixture.h"

#include "engine/assets/content_files.h"
#include "engine/core/time/clock.h"
#include "engine/device/folders.h"
#include "game/shop/offers/player_segment_manager.h"
#include "game/shop/products/product_purchase_history.h"
#include "game/spine/time/time_manager.h"

namespace Testing {

using namespace Trel;

namespace {

Engine::Path tables_folder() {
    return Engine::Folders::Program() / "test_content/shop";
}

std::string ranks_xml(WorldType world, int count) {
    std::string rows;
    for (int rank = 1; rank <= count; ++rank) {
        rows += fmt::format(R"(<Rank m_rank="{}" m_quest_requirement="5" m_world_type="{}" m_reward_crate="{}"/>)",
                            rank, world, world == WorldType::Main ? "CrateRank" : "");
    }
    return fmt::format("<PlayerRankManager><m_definitions>{}</m_definitions></PlayerRankManager>", rows);
}

// Each pair is an id, used for both id attributes, and the advisor currency that the crate holds.
std::string crates_xml(std::initializer_list<std::pair<std::string_view, double>> crates) {
    std::string rows;
    for (const auto& [id, holds] : crates) {
        rows += fmt::format(
            R"(<Crate m_unique_id="{0}" m_crate_id="{0}" m_crate_visual_id="Crate01" m_currency_advisor="{1}"/>)", id,
            holds);
    }
    return fmt::format("<CrateManager><m_crate_static_definitions>{}</m_crate_static_definitions></CrateManager>",
                       rows);
}

}  // namespace

ShopFixture::ShopFixture() {
    // The data folder goes back on top, for put_data.
    Engine::ContentFiles::add_root(tables_folder());
    Engine::ContentFiles::add_root(Engine::Folders::Data());

    put_data("Managers/PlayerRank/PlayerRankManager_Main_Default", ranks_xml(WorldType::Main, 40));
    put_data("Managers/PlayerRank/PlayerRankManager_F08_Default", ranks_xml(WorldType::F08, 9));
    put_data("Managers/Crate/CrateManager_F08_Default", crates_xml({{"CrateFreeF08", 1}, {"CrateTitaniumF08_00", 2}}));
    // `CrateRank` holds 0, so the crate named by each main world rank brings no advisor currency.
    put_data("Managers/Crate/CrateManager_Main_Default", crates_xml({{"CrateRank", 0},
                                                                     {"CrateFree00", 1},
                                                                     {"CrateFree01", 10},
                                                                     {"CrateSteel00", STEEL_CRATE_HOLDS},
                                                                     {"CrateGold00", 1000},
                                                                     {"CrateDiamond00", 2000},
                                                                     {"CrateLegendary00", 3000}}));
}

void ShopFixture::remove_test_tables() {
    // The rank and crate tables that the constructor wrote lie in the data folder and stay in
    // force.
    Engine::ContentFiles::remove_root(tables_folder());
}

void ShopFixture::start_shop() {
    start();
    ProductPurchaseHistory::setup();
    PlayerSegmentManager::load_manager()->setup();
    ProductManager::setup(WorldType::Main);
    // Subscribed last, so nothing bought during the set-up is recorded.
    ProductBase::on_product_purchased_event.subscribe(
        this, [this](const auto& product, const auto& reward, const auto& receipt) {
            m_purchases.push_back({product, reward, receipt});
        });
}

void ShopFixture::start_open_shop() {
    start_shop();
    open_shop();
}

void ShopFixture::open_shop() {
    // `rise_to` adds the difference to the current rank: from rank 1 it adds 2 here and 1 below.
    // The player must not be past rank 3, or the difference turns negative. The progress is set at
    // rank 3, whose table row asks for 5 quests.
    rise_to(3);
    ranks().set_rank_progress(2);
    rise_to(4);
}

void ShopFixture::enter_festival() {
    // The world becomes current first, because `shop` and `ranks` answer for the current world.
    WorldManager::set_current_world(WorldType::F08);
    setup_world(WorldType::F08);
    ProductManager::setup(WorldType::F08);
}

void ShopFixture::wait(double seconds) {
    // The time passes in one jump, and the time manager is updated before the shop ticks. No scene
    // frame is run here.
    Engine::Clock::advance(seconds);
    TimeManager::update();
    shop().update();
}

}  // namespace Testing
