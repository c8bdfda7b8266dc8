/*
 * Registers the reflected types of the support screens with the engine in one call.
 */
#include "ui/support/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/support/popup_rewards_cs_tool.h"
#include "ui/support/screen_customer_service.h"

namespace Trel {

void register_support_types() {
    Engine::Types::add<WidgetRewardCSTool, PopupRewardsCSTool, WidgetRewardCSToolAdmin, ScreenCustomerService>();
}

}  // namespace Trel
