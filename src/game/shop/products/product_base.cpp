/*
 * Gives products their ids, their saved purchase count and time, and the closing steps of a
 * purchase. setup has to run first, since it builds the ids that the save keys are made of, and
 * the counters work through those keys. A derived product grants its reward and can then hand it
 * to complete_purchase, which counts, announces and returns it.
 */
#include "game/shop/products/product_base.h"

#include "engine/core/text/format.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {
namespace {

constexpr std::string_view SUFFIX_NUM_PURCHASES = "::NumPurchases";
constexpr std::string_view SUFFIX_TIME_PURCHASED = "::LastPurchaseDate";

}  // namespace

ProductReceipt::ProductReceipt(const ProductPrice& price, std::string description, std::string_view ui_location,
                               std::string_view ui_source)
    : Price(price), Description(std::move(description)), UILocation(ui_location), UISource(ui_source) {}

void ProductBase::setup(Trel::WorldType world_type, Text instance_id) {
    set_world_type(world_type);
    const bool is_main = world_type == Trel::WorldType::Main;
    const std::string world_prefix = is_main ? "" : Engine::to_text(world_type);
    const Text shared_prefix = is_main ? "" : SHARED_ID_PREFIX_FESTIVAL;
    // In Main both prefixes are empty, so the shared and the unique id are equal. Elsewhere the
    // shared id is the same in every festival, and only the unique id names the world.
    m_shared_id = Engine::format(UNIQUE_ID_FORMAT, shared_prefix, ProductCategory(), instance_id);
    m_unique_id = Engine::format(UNIQUE_ID_FORMAT, world_prefix, ProductCategory(), instance_id);
    m_instance_id = instance_id;

    // The keys are made from the ids above, and patch uses the cached keys, so this order must
    // stay.
    cache_save_keys();
    if (!is_main) patch();
    add_listeners();
}

int ProductBase::NumPurchases() const {
    return SaveSystem::get_int(m_save_key_num_purchases);
}

void ProductBase::set_num_purchases(int count) {
    SaveSystem::set_int(m_save_key_num_purchases, count);
}

double ProductBase::TimePurchased() const {
    return SaveSystem::get_double(m_save_key_time_purchased);
}

void ProductBase::set_time_purchased(double time) {
    SaveSystem::set_double(m_save_key_time_purchased, time);
}

std::shared_ptr<RewardBase> ProductBase::finalize_purchase(Text, Text, const Engine::Args&) {
    set_num_purchases(NumPurchases() + 1);
    set_time_purchased(TimeManager::CurrentTime());
    return nullptr;
}

void ProductBase::cache_save_keys() {
    m_save_key_num_purchases = get_save_key(SUFFIX_NUM_PURCHASES);
    m_save_key_time_purchased = get_save_key(SUFFIX_TIME_PURCHASED);
}

// For crate 02 in F03 the count pairs "Festival::ProductCrate[02]::NumPurchases" with
// "F03ProductCrate[02]::NumPurchases".
void ProductBase::patch() {
    SaveSystem::patch_int(get_shared_save_key(SUFFIX_NUM_PURCHASES), m_save_key_num_purchases, SavePatchType::Max);
    SaveSystem::patch_double(get_shared_save_key(SUFFIX_TIME_PURCHASED), m_save_key_time_purchased, SavePatchType::Max);
}

void ProductBase::send_purchase_event(const std::shared_ptr<RewardBase>& reward, const ProductReceipt& receipt) {
    on_product_purchased_event.raise(shared_from_this(), reward, receipt);
}

std::shared_ptr<RewardBase> ProductBase::complete_purchase(std::shared_ptr<RewardBase> reward,
                                                           const ProductReceipt& receipt) {
    // The qualified name matters: a virtual call would reach an override such as
    // ProductCurrencyBase's, which calls this method again without end. Counting comes before the
    // event, so listeners already see the new count and time.
    ProductBase::finalize_purchase(receipt.UILocation, receipt.UISource, {});
    send_purchase_event(reward, receipt);
    return reward;
}

// Copying m_price drops its VIP flag. WorldType is called virtually, so a product that answers
// with the current world is described with the world it is bought in.
ProductReceipt ProductBase::create_receipt(Text subject, Text ui_location, Text ui_source) const {
    auto description =
        fmt::format("{}: {} ({}), Price: {}", ProductCategory(), subject, WorldType(), m_price.get_description());
    return {m_price, std::move(description), ui_location, ui_source};
}

}  // namespace Trel
