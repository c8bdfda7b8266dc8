// The shop's catalogue: which products a world has.

#include "engine/core/text/format.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/shop/crates/product_crate.h"
#include "game/shop/crates/product_crates_manager.h"
#include "game/shop/offers/product_advisor.h"
#include "game/shop/offers/product_advisors_manager.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/packs/product_pack_manager.h"
#include "game/shop/prices/product_price_manager.h"
#include "game/shop/products/product_currency.h"
#include "game/shop/products/product_definitions.h"
#include "game/shop/products/product_manager.h"
#include "game/shop/products/product_offerwall.h"
#include "game/shop/products/product_vip.h"
#include "game/spine/helpers/enum_helper.h"

namespace Trel {
namespace {

// Pads to at least two digits: 3 gives "03", 12 gives "12" and 100 gives "100". The premium
// currency table is searched with these ids, so the format must match the ids in its data.
std::string to_instance_id(std::size_t index) {
    return fmt::format("{:02}", index);
}

/// A missing table is logged by its loader, and leaves the shop without the products that it defines.
template <class Manager>
void setup_table() {
    if (const auto manager = Manager::load_manager()) manager->setup();
}

}  // namespace

// The product is set up before its id is read, and it must be a ProductBase to go into the shared
// map. If two products have the same id, both stay in their lists, but get_product() finds only
// the later one.
template <class Product, class... Arguments>
std::shared_ptr<Product> ProductManager::add_product(List<Product>& list, const Arguments&... arguments) {
    const auto product = std::make_shared<Product>();
    product->setup(arguments...);
    list.push_back(product);
    s_products[product->UniqueID()] = product;
    return product;
}

void ProductManager::setup(Trel::WorldType world_type) {
    // Unsubscribing first leaves a single subscription, however many worlds are set up.
    WorldManager::on_world_changed_event.unsubscribe(&on_world_changed_listener);
    WorldManager::on_world_changed_event.subscribe(&on_world_changed_listener);
    setup_static();
    if (get_world_specific(world_type)) return;

    // These four come before the shop's own setup, which looks up each of them by world and leaves
    // out the products whose manager it does not find.
    ProductPriceManager::setup(world_type);
    ProductAdvisorsManager::setup(world_type);
    ProductCratesManager::setup(world_type);
    ProductPackManager::setup(world_type);

    // s_shops owns the shop and keeps it alive, as the registry is given only a raw pointer.
    const auto shop = s_shops.emplace_back(std::make_shared<ProductManager>());
    register_world_specific(world_type, shop.get());
    shop->setup();
}

void ProductManager::setup_static() {
    // Sets the flag and tests its old value in one step, so the tables are loaded once, and a
    // table that failed to load is not tried again.
    if (std::exchange(s_is_setup_static, true)) return;
    setup_table<ProductCurrencyPremiumManager>();
    setup_table<ProductFestivalPassManager>();
    setup_table<ProductVIPManager>();
}

void ProductManager::setup() {
    ManagerScriptable::setup();
    add_listeners();
    const bool is_newly_unlocked = IsUnlockDue();

    if (ProductPriceManager::get_world_specific(WorldType())) {
        setup_advisors();
        setup_crates();
        setup_currency_advisor();
    }
    setup_currency_premium();
    setup_festival_passes();
    setup_offerwall();
    setup_packs();
    setup_time_warp();
    setup_vip();

    // Unlocking waits until the catalogue is complete, since it resets the products, draws a
    // festival's rank pack and picks the advisor offers. Done earlier, it would find empty lists.
    if (is_newly_unlocked) unlock();
    RewardableProviderManager::register_provider(this);
}

void ProductManager::setup_advisors() {
    if (!ProductAdvisorsManager::get_world_specific(WorldType())) return;
    // The ids run from "00" to "05" in the main world and from "00" to "02" in a festival. The
    // first offer with a video price becomes the free advisor.
    for (int index = 0; index < (IsMain() ? NUM_ADVISORS_MAIN : NUM_ADVISORS_FESTIVAL); ++index) {
        const auto offer = add_product(m_products_advisors, WorldType(), to_instance_id(index));
        if (!m_free_advisor && offer->Price().IsIncentVideo()) m_free_advisor = offer;
    }
}

void ProductManager::setup_crates() {
    if (!ProductCratesManager::get_world_specific(WorldType())) return;
    using IDs = std::span<const Text>;
    // The two id arrays differ in length and so in type, and the spans give both branches one
    // type. The position in the list becomes the instance id, and the format call fills in the
    // world where an id has a placeholder.
    for (const Text id_format : IsMain() ? IDs(CRATES_PREMIUM_IDS_MAIN) : IDs(CRATES_PREMIUM_IDS_FESTIVAL)) {
        const auto crate = add_product(m_products_crates, WorldType(), to_instance_id(m_products_crates.size()),
                                       Engine::format(id_format, WorldType()));
        if (id_format.empty()) m_free_crate = crate;
    }
}

void ProductManager::setup_currency_advisor() {
    // Both arrays must have the same length, or the conditional would not compile. Their amounts
    // must ascend, because get_product_currency_advisor() takes the first bundle that is large
    // enough.
    for (const double amount : IsMain() ? CURRENCY_ADVISOR : CURRENCY_ADVISOR_FESTIVAL) {
        add_product(m_products_currency_advisor, WorldType(), to_instance_id(m_products_currency_advisor.size()),
                    amount);
    }
}

void ProductManager::setup_currency_premium() {
    const auto& table = ProductCurrencyPremiumManager::Data();
    // Every world's shop runs this, but the list is shared, so only the first one to find the
    // table fills it.
    if (!table || !s_products_currency_premium.empty()) return;
    for (int index = 0; index < table->NumDefinitions(); ++index) {
        const std::string id = to_instance_id(index);
        // A gap in the ids costs a product: with rows "00" and "02" the count is 2, so "00" is
        // added, "01" is logged as missing and "02" is never asked for.
        if (const auto* definition = table->get_definition(id)) {
            add_product(s_products_currency_premium, Trel::WorldType::Main, id, id, definition->Amount);
        } else {
            Ostrik::DebugManager::log_error("ProductManager", fmt::format("No premium currency definition [{}]", id));
        }
    }
}

void ProductManager::setup_festival_passes() {
    const auto& table = ProductFestivalPassManager::Data();
    if (!table || !s_products_festival_pass.empty()) return;
    // The passes are filed in the order of the enum, not of the table, with at most one for each
    // size. Sizes without a row are passed over silently.
    for (const FestivalSize size : EnumList::of<FestivalSize>()) {
        const auto* definition = size == FestivalSize::Invalid ? nullptr : table->get_definition(size);
        if (definition) add_product(s_products_festival_pass, *definition);
    }
}

void ProductManager::setup_offerwall() {
    if (s_products_offerwall.empty()) add_product(s_products_offerwall, Trel::WorldType::Main);
}

void ProductManager::setup_packs() {
    const auto& table = ProductPackManager::get_world_specific(WorldType());
    if (!table || (!m_cycle_packs.empty() && !m_rank_packs.empty())) return;
    for (const auto& definition : table->Definitions()) {
        const bool is_cycle_pack = definition.SystemType() == ProductPackType::CyclePack;
        // Both branches are lists of the same type, so the conditional refers to the member itself
        // and the pack is added there, not to a copy.
        add_product(is_cycle_pack ? m_cycle_packs : m_rank_packs, WorldType(), definition);
    }
    // Has to follow the loop, since the draw is made from the cycle packs just added.
    trigger_cycle_pack();
}

void ProductManager::setup_time_warp() {
    // Needs the main world's prices, whichever shop is being set up. If they are not there yet,
    // the list stays empty and the setup of a later shop can fill it.
    if (!ProductPriceManager::WorldSpecificMain() || !s_products_time_warps.empty()) return;
    for (const double hours : TIME_WARP_AMOUNTS) {
        add_product(s_products_time_warps, Trel::WorldType::Main, to_instance_id(s_products_time_warps.size()), hours);
    }
}

void ProductManager::setup_vip() {
    const auto& table = ProductVIPManager::Data();
    if (!table || !IsMain() || !s_products_vip.empty()) return;
    for (const auto& definition : table->Definitions()) add_product(s_products_vip, definition);
}

}  // namespace Trel
