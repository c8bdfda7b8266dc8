/*
 * Sets up a VIP product from its definition and, on purchase, builds the receipt, claims the
 * reward and only then completes the purchase with both.
 */
#include "game/shop/products/product_vip.h"

#include "game/economy/rewards/reward_vip.h"
#include "game/shop/products/product_definitions.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {

void ProductVIP::setup(const ProductVIPDefinition& definition) {
    setup(Trel::WorldType::Main, definition.OfferName);
    // Kept as a bare pointer, so the definition must outlive this product.
    m_definition = &definition;
}

WorldType ProductVIP::WorldType() const {
    // Follows the current world, although setup passes Main to the base class.
    return WorldManager::CurrentWorld();
}

std::optional<ProductReceipt> ProductVIP::build_receipt(Text ui_location, Text ui_source) const {
    return create_receipt(UniqueID(), ui_location, ui_source);
}

std::shared_ptr<RewardBase> ProductVIP::finalize_purchase(Text ui_location, Text ui_source, const Engine::Args&) {
    const auto receipt = build_receipt(ui_location, ui_source).value();
    const auto reward = std::make_shared<RewardVIP>(this);
    reward->claim_reward(CATEGORY, {share(this)});
    return complete_purchase(reward, receipt);
}

}  // namespace Trel
