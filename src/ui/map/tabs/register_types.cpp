/*
 * Adds the lineage tab bar and its tab to the engine's type registry.
 */
#include "ui/map/tabs/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/map/tabs/widget_lineage_tab.h"
#include "ui/map/tabs/widget_lineage_tab_bar.h"

namespace Trel {

void register_map_tabs_types() {
    Engine::Types::add<WidgetLineageTabBar, WidgetLineageTab>();
}

}  // namespace Trel
