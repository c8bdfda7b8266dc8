#pragma once

#include "ui/core/views/ui_base.h"

namespace Trel {

class TutorialBase;
class WidgetButtonSelectionScreen;
class WidgetLineageTabBar;

/// The widgets and states of other views that the tutorial scripts test and point at.
struct TutorialLookup {
    using Node = UIBase::Node;
    using HUDButton = Engine::Ref<WidgetButtonSelectionScreen> (*)();

    static bool IsMapActive();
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

    /// Subscribes a follower to the dismissals of tutorials, once however often it registers.
    static void follow_dismissals(void (*listener)(const Engine::Ref<TutorialBase>&));

    /// Turns on every button on and below the object, inactive ones too when asked.
    static void enable_buttons(const Node& object, bool include_inactive = false);
};

}  // namespace Trel
