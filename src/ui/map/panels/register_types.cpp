/*
 * Registers the map panel widgets with the engine's type registry in one call, the business base
 * listed ahead of its variants.
 */
#include "ui/map/panels/register_types.h"

#include "ui/map/panels/widget_business_purchase_cost.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/panels/widget_map_business_locked.h"

namespace Trel {

void register_map_panel_types() {
    Engine::Types::add<WidgetMapBusinessBase, WidgetMapBusiness, WidgetMapBusinessLocked, WidgetMapNewBusinessVenture,
                       WidgetBusinessPurchaseCost>();
}

}  // namespace Trel
