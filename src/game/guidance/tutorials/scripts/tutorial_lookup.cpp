#include "game/guidance/tutorials/scripts/tutorial_lookup.h"

#include "engine/kit/controls/kit_button.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/spine/helpers/scene_object_helper.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/bars/hud_bottom.h"
#include "ui/map/screen/screen_map.h"
#include "ui/map/tabs/widget_lineage_tab_bar.h"

namespace Trel {

namespace {

using Node = TutorialLookup::Node;

Node owner_of(const Engine::Ref<WidgetButtonSelectionScreen>& button) {
    return button ? Node(&button->Owner()) : Node();
}

Engine::Ref<HUDBottom> hud_bottom() {
    const auto bottom = HUD::Bottom();
    return bottom ? bottom.as<HUDBottom>() : nullptr;
}

}  // namespace

bool TutorialLookup::IsMapActive() {
    return ScreenManager::is_active<ScreenMap>();
}

bool TutorialLookup::IsMapIdle() {
    const auto map = ScreenManager::get<ScreenMap>();
    return map && IsMapActive() && map->IsIdle();
}

Engine::Ref<WidgetLineageTabBar> TutorialLookup::TabBar() {
    const auto map = ScreenManager::get<ScreenMap>();
    return map ? map->WidgetLineageTabBar() : nullptr;
}

Node TutorialLookup::hud_button_profit_boost() {
    const auto bottom = hud_bottom();
    return bottom ? owner_of(bottom->WidgetButtonProfitBoost()) : nullptr;
}

Node TutorialLookup::hud_button_shop() {
    const auto bottom = hud_bottom();
    return bottom ? owner_of(bottom->WidgetButtonShop()) : nullptr;
}

Node TutorialLookup::hud_button_trade() {
    const auto bottom = hud_bottom();
    return bottom ? owner_of(bottom->WidgetButtonTrade()) : nullptr;
}

void TutorialLookup::follow_dismissals(void (*listener)(const Engine::Ref<TutorialBase>&)) {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(listener);
    TutorialBase::on_tutorial_dismiss_event.subscribe(listener);
}

void TutorialLookup::enable_buttons(const Node& object, bool include_inactive) {
    SceneObjectHelper::set_enabled<Engine::KitButton>(object, true, include_inactive);
}

}  // namespace Trel
