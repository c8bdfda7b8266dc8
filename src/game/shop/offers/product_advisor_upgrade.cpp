/*
 * Presents an advisor's upgrade as a product, identified by the advisor's id and priced at the
 * upgrade cost.
 */
#include "game/shop/offers/product_advisor_upgrade.h"

#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/advisors/advisor.h"

namespace Trel {

void ProductAdvisorUpgrade::setup(Trel::Advisor* advisor) {
    // A null advisor changes nothing, so an earlier advisor and price stay in place.
    if (!advisor) return Ostrik::DebugManager::log_error(CATEGORY, "advisor is null");
    setup(advisor->WorldType(), advisor->AdvisorID());
    m_advisor = advisor;
    m_price.set_currency(advisor->UpgradeCostCurrencyAdvisor());
}

std::optional<ProductReceipt> ProductAdvisorUpgrade::build_receipt(Text ui_location, Text ui_source) const {
    return create_receipt(InstanceID(), ui_location, ui_source);
}

}  // namespace Trel
