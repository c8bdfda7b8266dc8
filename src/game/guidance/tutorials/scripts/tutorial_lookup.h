#pragma once

#include "game/economy/businesses/business_enums.h"
#include "game/guidance/tutorials/tutorial_base.h"

namespace Trel {

class Advisor;
class BusinessSlot;
class WidgetButton;
class WidgetButtonSelectionScreen;
class WidgetLineageTabBar;
class WidgetMapBusiness;

/// The widgets and states of other views that the tutorial scripts test before they show, and point at.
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
    /// Subscribes a follower to the dismissals of tutorials, once however often it registers.
    static void follow_dismissals(void (*listener)(const Engine::Ref<TutorialBase>&));

    static BusinessSlot* main_slot(BusinessSlotID slot_id);
    static BusinessSlot* current_slot(BusinessSlotID slot_id);
    /// The map's panel of the slot while it is a built business; null otherwise or without a map.
    static Engine::Ref<WidgetMapBusiness> map_business(const BusinessSlot* slot);
    /// Whether the map shows a panel of the slot, locked or built: a map still loading its panels leaves nothing to
    /// point at, which would end a lesson unseen.
    static bool has_map_panel(const BusinessSlot* slot);
    /// Unlocked, and no longer flagged new.
    static bool is_open(const BusinessSlot* slot);
    /// What a slot's display name reads as in a text, empty without the slot.
    static std::string slot_name(BusinessSlotID slot_id);
    /// The slot's advisor in the main world, if there is one.
    static Advisor* main_slot_advisor(BusinessSlotID slot_id);

    static bool IsMapActive();
    /// The UI is busy, or another lesson is loading or on screen: a script tries again later rather than ask for a
    /// show that the manager would refuse after the script has given up its triggers.
    static bool is_busy(bool include_input);
    /// Active, and idle as `ScreenMap::IsIdle` says.
    static bool IsMapIdle();
    /// The map's tab bar, when the map is there.
    static Engine::Ref<WidgetLineageTabBar> TabBar();

    /// The object of a button of the bottom bar, when the bar is the game's own.
    static Node hud_button_profit_boost();
    static Node hud_button_shop();
    static Node hud_button_trade();
    /// Whether a button of the bottom bar is on screen to be pointed at: a step that shows while the bar is away
    /// would be dismissed at once and lost.
    static bool is_shown(const Node& button) { return button && button->IsActiveInHierarchy(); }

    /// Turns on every kit button on and under the button's object, inactive ones too; answers that object.
    static Node enabled_button(const Engine::Ref<WidgetButton>& button);
    /// Turns on every button on and below the object, inactive ones too when asked.
    static void enable_buttons(const Node& object, bool include_inactive = false);
};

}  // namespace Trel
