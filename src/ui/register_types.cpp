/*
 * Registers the UI's types with the engine in one pass. Many of the core and HUD classes are added
 * directly, while the other areas are reached through their own register functions, each declared
 * in that area's header. The kit and view functions run first, then the direct lists, then the
 * remaining areas. Nothing is discovered automatically, so a type is registered here only if a
 * list or an area function names it.
 */
#include "ui/register_types.h"

#include "ui/advisors/register_types.h"
#include "ui/bidding/register_types.h"
#include "ui/business/register_types.h"
#include "ui/cloud/register_types.h"
#include "ui/core/kit/register_types.h"
#include "ui/core/localization/localize_texture.h"
#include "ui/core/scroll/screen_scrollable.h"
#include "ui/core/scroll/scroll_view_layout.h"
#include "ui/core/scroll/scrollable_rows.h"
#include "ui/core/scroll/scrollable_table.h"
#include "ui/core/scroll/ui_quick_scroll.h"
#include "ui/core/sound/sound_effect_controller.h"
#include "ui/core/sound/sound_items.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/views/register_types.h"
#include "ui/core/widgets/toggles.h"
#include "ui/core/widgets/ui_button_hold.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_button_cost.h"
#include "ui/core/widgets/widget_button_selection.h"
#include "ui/core/widgets/widget_debug_overlay.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/core/widgets/widget_number.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/crates/register_types.h"
#include "ui/feedback/register_types.h"
#include "ui/festival/register_types.h"
#include "ui/hints/register_types.h"
#include "ui/hud/alerts/alert_manager.h"
#include "ui/hud/alerts/widget_alert.h"
#include "ui/hud/bars/hud_bottom.h"
#include "ui/hud/bars/hud_top.h"
#include "ui/hud/currency/widget_currency.h"
#include "ui/hud/effects/visual_effects_manager.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/hud/motion/animation_events.h"
#include "ui/hud/motion/tween_controller.h"
#include "ui/hud/motion/tweeners.h"
#include "ui/hud/toasts/toaster.h"
#include "ui/hud/video/render_queue_modifier.h"
#include "ui/hud/video/video_controller.h"
#include "ui/incentives/register_types.h"
#include "ui/loading/register_types.h"
#include "ui/lucky/register_types.h"
#include "ui/map/city/register_types.h"
#include "ui/map/column/register_types.h"
#include "ui/map/investors/register_types.h"
#include "ui/map/panels/register_types.h"
#include "ui/map/screen/register_types.h"
#include "ui/map/sockets/register_types.h"
#include "ui/map/tabs/register_types.h"
#include "ui/map/welcome/register_types.h"
#include "ui/messaging/register_types.h"
#include "ui/progression/register_types.h"
#include "ui/rewards/register_types.h"
#include "ui/settings/register_types.h"
#include "ui/shop/register_types.h"
#include "ui/support/register_types.h"

namespace Trel {

// Keeps no record of having run, so a second call would repeat every add; the caller decides how
// often it runs.
void register_ui_types() {
    using Engine::Types;
    register_kit_addition_types();
    register_view_types();
    // WidgetBase and WidgetProgressBar are the bases that WidgetWelcomeToLineage and
    // WidgetRankProgress name in their describe functions; those two are added later, through
    // register_progression_view_types.
    Types::add<WidgetBase, WidgetIcon, WidgetNumberSimple, WidgetProgressBar, WidgetDebugOverlay, UISpriteToggle,
               UIToggleTriState, LocalizeTexture>();
    // add takes any number of types, so the division into calls only groups related classes.
    // Leaving a class out still compiles, which makes an omission easy to miss.
    Types::add<WidgetButtonBase, WidgetButton, WidgetButtonAd, WidgetButtonAdVIP, WidgetButtonCost,
               WidgetButtonCostTrel, UIButtonHold, WidgetButtonSelection, WidgetButtonSelectionScreen>();
    Types::add<WidgetScrollable, ScrollViewLayoutBase, ScrollViewLayoutGrid, ScreenScrollable, UIQuickScroll,
               WidgetScrollableLanguage, WidgetScrollableRewardable>();
    Types::add<WidgetTableScrollable, WidgetTableLoader, UIScrollableTable, TableRepositioner>();
    Types::add<SoundManager, SoundItem, SoundItemRandom, SoundItemResource, SoundItemSequential,
               SoundEffectController>();
    // WidgetWelcomeToLineage holds a reference to a TweenController and plays it on show.
    Types::add<TweenController, TweenPlayer, TweenSpin, TweenUV, TweenPositionPerAxis, TweenScalePerAxis,
               AnimationMessenger, AnimShake, CameraShake>();
    Types::add<VideoController, RenderQueueTarget, RenderQueueModifier>();
    Types::add<AlertManager, WidgetAlert, VisualEffectsManager, VisualEffect, VisualEffectLooping>();
    Types::add<BezierPath, FlyoffManager, FlyoffBase, FlyoffCurrency, FlyoffTextUp, FlyoffTextUpCurrency,
               FlyoffTransport, FlyoffAdvisorCard>();
    // These selection buttons are listed with the bottom HUD, not with the general button widgets
    // above.
    Types::add<HUDBottom, WidgetButtonSelectionScreenAdvisor, WidgetButtonSelectionScreenProfitBoost,
               WidgetButtonSelectionScreenShop>();
    Types::add<HUDTopBase, HUDBottomBase, HUDTop, WidgetCurrency, WidgetCurrencyDelta, WidgetCurrencyDeltaTrel,
               Toaster>();
    // From here on each area keeps its own list, so a class added to one of them needs no change
    // in this function.
    register_advisor_view_types();
    register_bidding_types();
    register_crate_view_types();
    // The map is split over several functions, one for each of its folders. Its welcome types are
    // not in this run: they are registered after progression.
    register_map_screen_types();
    register_map_column_types();
    register_map_tabs_types();
    register_map_socket_types();
    register_map_panel_types();
    register_map_city_types();
    register_map_investor_types();
    register_business_types();
    register_reward_view_types();
    // Brings in PopupRankUp and the two prestige scenes, which the rank-up flow opens through ids
    // made from their classes.
    register_progression_view_types();
    register_map_welcome_types();
    register_cloud_types();
    register_settings_types();
    register_feedback_types();
    register_loading_types();
    register_messaging_view_types();
    register_support_types();
    register_lucky_view_types();
    register_festival_view_types();
    register_incentive_view_types();
    register_shop_view_types();
    // A new area needs both its include and a call in this function; with the include alone its
    // types would compile but stay unregistered.
    register_hint_view_types();
}

}  // namespace Trel
