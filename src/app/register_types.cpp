/*
 * Fills the type registry by calling one registration function for each area of the engine, the
 * game and the framework. Code that meets a class name in content looks it up there, so a class
 * that is not registered cannot be found by name. The debug menu's pages have a call of their own.
 */
#include "app/register_types.h"

#include "engine/animation/register_types.h"
#include "engine/assets/palette.h"
#include "engine/audio/register_types.h"
#include "engine/core/reflection/type.h"
#include "engine/input/register_types.h"
#include "engine/kit/register_types.h"
#include "engine/render/register_types.h"
#include "framework/ads/adapters/register_types.h"
#include "framework/ads/contract/register_types.h"
#include "framework/ads/engine/register_types.h"
#include "framework/analytics/register_types.h"
#include "framework/diagnostics/debug_menu/pages/register_pages.h"
#include "framework/diagnostics/debug_menu/register_types.h"
#include "framework/foundation/input/register_types.h"
#include "framework/services/app/register_types.h"
#include "framework/services/device/register_types.h"
#include "framework/services/notifications/register_types.h"
#include "framework/services/social/register_types.h"
#include "game/analytics/register_types.h"
#include "game/content/register_types.h"
#include "game/economy/register_types.h"
#include "game/events/register_types.h"
#include "game/guidance/register_types.h"
#include "game/messaging/register_types.h"
#include "game/shop/register_types.h"
#include "game/spine/register_types.h"
#include "tools/debug/wipe/debug_data_wipe.h"
#include "ui/register_types.h"

namespace App {

// Has to run before content is loaded. An animation track named CLASS.FIELD, for one, asks
// `Types::find` for the class and fails when it gets null. A new area with classes that content
// names needs its call added here.
void register_types() {
    // Added directly and not through a group's function, as is `DebugDataWipe` at the end.
    Engine::Types::add<Engine::Palette>();
    Engine::register_animation_types();
    Engine::register_audio_types();
    Engine::register_input_types();
    Engine::register_render_types();
    Engine::register_kit_types();
    Trel::register_content_types();
    Trel::register_spine_types();
    Trel::register_ui_types();
    Trel::register_shop_types();
    Trel::register_economy_types();
    Trel::register_event_types();
    Trel::register_guidance_types();
    Trel::register_messaging_types();
    Trel::register_game_analytics_types();
    Ostrik::register_input_types();
    Ostrik::register_debug_menu_types();
    Ostrik::register_app_types();
    Ostrik::register_device_types();
    Ostrik::register_notification_types();
    Ostrik::register_social_types();
    Ostrik::register_analytics_types();
    Ostrik::register_ad_contract_types();
    Ostrik::register_ad_engine_types();
    Ostrik::register_ad_adapter_types();
    Engine::Types::add<Ostrik::DebugDataWipe>();
}

// Kept apart from `register_types`, which registers the menu's types but not its pages, so a
// caller that wants the pages must call both.
void register_debug_pages() {
    Ostrik::register_debug_menu_pages();
}

}  // namespace App
