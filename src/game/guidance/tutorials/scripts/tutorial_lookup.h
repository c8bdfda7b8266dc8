#pragma once

#include "game/economy/businesses/business_enums.h"
#include "game/guidance/tutorials/tutorial_base.h"

namespace Trel {

class BusinessSlot;
class WidgetMapBusiness;

/// What the scripts of the map and the advisors look up before they show, and where they point.
struct TutorialLookup {
    using Node = UIBase::Node;

    template <class T>
    static Node owner_of(const Engine::Ref<T>& component) {
        return component ? Node(&component->Owner()) : nullptr;
    }

    /// A button whose look holds its clicks is pointed at whole, with the label that its looks share.
    static Node whole_button(const Node& look);
    /// A dismissal that a follower waits for: one of the class, a subclass counted.
    template <class T>
    static bool is_dismissal_of(const TutorialBase::Tutorial& tutorial) {
        return tutorial && dynamic_cast<const T*>(tutorial.get()) != nullptr;
    }
    static BusinessSlot* main_slot(BusinessSlotID slot_id);
    static BusinessSlot* current_slot(BusinessSlotID slot_id);
    /// The map's panel of the slot while it is a built business; null otherwise or without a map.
    static Engine::Ref<WidgetMapBusiness> map_business(const BusinessSlot* slot);
    /// Unlocked, and no longer flagged new.
    static bool is_open(const BusinessSlot* slot);
    static bool is_map_active();
    /// What a slot's display name reads as in a text, empty without the slot.
    static std::string slot_name(BusinessSlotID slot_id);
    /// The slot's advisor in the main world, if there is one.
    static class Advisor* main_slot_advisor(BusinessSlotID slot_id);
};

}  // namespace Trel
