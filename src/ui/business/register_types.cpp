/*
 * Adds the screens, widgets and popups of the business UI to the engine's type registry in one
 * call; a new type that has to be found there needs its own entry in these lists.
 */
#include "ui/business/register_types.h"

#include "ui/business/business_picture.h"
#include "ui/business/popup_business_info.h"
#include "ui/business/popup_business_upgrade_warning.h"
#include "ui/business/screen_choose_business.h"
#include "ui/business/screen_profit_boost.h"
#include "ui/business/screen_trade.h"
#include "ui/business/widget_trade.h"

namespace Trel {

void register_business_types() {
    Engine::Types::add<ScreenChooseBusiness, ScreenProfitBoost, ScreenTrade, WidgetTrade, WidgetTradeLayout,
                       WidgetTradeProfit>();
    Engine::Types::add<PopupAdvisorProgress, PopupBusinessInfo, PopupBusinessUpgradeWarning, BusinessPicture>();
}

}  // namespace Trel
