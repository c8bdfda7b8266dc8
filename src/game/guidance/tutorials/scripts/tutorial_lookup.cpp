#include "game/guidance/tutorials/scripts/tutorial_lookup.h"

#include "game/economy/advisors/advisor.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

TutorialLookup::Node TutorialLookup::whole_button(const Node& look) {
    if (!look) return nullptr;
    const Node button = look->Parent();
    return button && button->find_child("Content") ? button : look;
}

BusinessSlot* TutorialLookup::main_slot(BusinessSlotID slot_id) {
    const auto& manager = BusinessManager::WorldSpecificMain();
    return manager ? manager->get_slot(slot_id) : nullptr;
}

BusinessSlot* TutorialLookup::current_slot(BusinessSlotID slot_id) {
    const auto& manager = BusinessManager::CurrentWorldSpecific();
    return manager ? manager->get_slot(slot_id) : nullptr;
}

Engine::Ref<WidgetMapBusiness> TutorialLookup::map_business(const BusinessSlot* slot) {
    const auto map = ScreenManager::get<ScreenMap>();
    if (!map || !slot) return nullptr;
    return map->get_widget_map_business(slot).as<WidgetMapBusiness>();
}

bool TutorialLookup::is_open(const BusinessSlot* slot) {
    return slot && !slot->IsLocked() && !slot->IsNew();
}

bool TutorialLookup::is_map_active() {
    return ScreenManager::is_active<ScreenMap>();
}

std::string TutorialLookup::slot_name(BusinessSlotID slot_id) {
    const BusinessSlot* slot = current_slot(slot_id);
    return slot ? slot->DisplayName() : std::string();
}

Advisor* TutorialLookup::main_slot_advisor(BusinessSlotID slot_id) {
    const BusinessSlot* slot = main_slot(slot_id);
    return slot ? slot->BusinessAdvisor() : nullptr;
}

}  // namespace Trel
