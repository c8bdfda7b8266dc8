#include "ui/advisors/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/advisors/widget_perk.h"

namespace Trel {

void register_advisor_view_types() {
    Engine::Types::add<WidgetAdvisor, WidgetAdvisorPortraitUpgradeFX, WidgetPerk>();
}

}  // namespace Trel
