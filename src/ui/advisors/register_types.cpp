/*
 * Hands the advisor cards, grid, rows, perk row, screens and popup to the engine's type registry
 * in one call. The types are template arguments, which is why their full headers are included
 * here.
 */
#include "ui/advisors/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/advisors/popup_advisor_info.h"
#include "ui/advisors/screen_advisor_collection.h"
#include "ui/advisors/screen_advisor_upgrade.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/advisors/widget_advisor_grid.h"
#include "ui/advisors/widget_advisor_row.h"
#include "ui/advisors/widget_perk.h"

namespace Trel {

void register_advisor_view_types() {
    Engine::Types::add<WidgetAdvisor, WidgetAdvisorPortraitUpgradeFX, WidgetPerk>();
    Engine::Types::add<ScreenAdvisorCollection, WidgetAdvisorGrid, WidgetAdvisorRow>();
    Engine::Types::add<PopupAdvisorInfo, ScreenAdvisorUpgrade>();
}

}  // namespace Trel
