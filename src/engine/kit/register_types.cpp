/*
 * Hands the kit's types to `Types` in one function, which has to run before code looks any of them
 * up there.
 */
#include "engine/kit/register_types.h"

#include "engine/kit/controls/kit_button.h"
#include "engine/kit/controls/kit_drag_item.h"
#include "engine/kit/controls/kit_input.h"
#include "engine/kit/controls/kit_key_navigation.h"
#include "engine/kit/controls/kit_slider.h"
#include "engine/kit/controls/kit_toggle.h"
#include "engine/kit/input/kit_collider.h"
#include "engine/kit/input/kit_event_listener.h"
#include "engine/kit/kit_localize.h"
#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/layout/kit_small_window.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/scroll/kit_drag_scroll_view.h"
#include "engine/kit/scroll/kit_scroll_bar.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/tweens/springs.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_root.h"
#include "engine/kit/widgets/kit_texture.h"

namespace Engine {

// The types are template arguments, fixed at compile time, so nothing here finds a new one by
// itself. A new kit type has to be named in one of these calls, with its header reachable from the
// includes above. The order within each call is alphabetical, which makes a missing or doubled
// name easy to spot.
void register_kit_types() {
    Types::add<KitAnchor, KitBox, KitLabel, KitPanel, KitRoot, KitSprite, KitTexture, KitWidget, TextStyles>();
    Types::add<KitButton, KitButtonOffset, KitCollider, KitDragItem, KitEventListener, KitInput, KitKeyNavigation,
               KitLocalize, KitSlider, KitToggle>();
    Types::add<KitDragScrollView, KitGrid, KitScrollBar, KitScrollView, KitSmallWindow, KitTable>();
    Types::add<SpringPanel, SpringPosition, TweenAlpha, TweenColor, TweenHeight, TweenPosition, TweenRotation,
               TweenScale, TweenText, TweenWidth>();
}

}  // namespace Engine
