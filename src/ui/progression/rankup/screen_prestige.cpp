/*
 * Chains the steps after a rank-up's rewards: the trucks scene, the franchise-plan scene, then the
 * map's own sequence or a plain scroll to its bottom. Each show_next function starts its step if
 * that is enabled and otherwise falls through to the next function, so disabled steps are skipped.
 * Both scenes hide the HUD when shown, dismiss themselves after their clip's playing time, and
 * start the next step from on_dismiss_start before releasing the HUD. Their speeds come from AB
 * variables, and a speed of 0 or less switches a scene off.
 */
#include "ui/progression/rankup/screen_prestige.h"

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_id.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/motion/animation_helper.h"
#include "ui/map/screen/screen_map.h"
#include "ui/progression/leaderboard/widget_leaderboard.h"

namespace Trel {

using Ostrik::ABVariables;

namespace {

constexpr float HUD_RELEASE_DELAY = 0.75f;

float speed_trucks() {
    return ABVariables::ANIMATION_SPEED_RANK_UP_TRUCKS->Value();
}

float speed_map() {
    return ABVariables::ANIMATION_SPEED_RANK_UP_MAP->Value();
}

/// The clip's time on screen at that speed.
float play_clip(const Engine::Ref<Engine::Animation>& animation, float speed) {
    // A clip of length 3 at speed 1.5 returns 2. A missing animation or clip, or a speed of 0,
    // returns 0, so the calling scene asks to be dismissed with no wait instead of hanging or
    // dividing by zero.
    if (!animation || !animation->Clip()) return 0;
    animation->stop();
    AnimationHelper::set_speed(animation, speed);
    animation->play();
    return speed > 0 ? animation->Clip()->Length() / speed : 0;
}

/// The next step shows a frame or more later and hides the HUD itself: releasing this request at once would bring
/// the bars in only to send them out again.
void release_hud_later() {
    const auto host = UIManager::Data();
    // The delayed call needs an active host to run on; without one the HUD is released immediately
    // so that it cannot stay hidden.
    if (!host || !host->Owner().IsActiveInHierarchy()) return HUD::show(UISource::Invalid);
    Ostrik::SceneBehaviourExtensions::wait_to_call(host, [] { HUD::show(UISource::Invalid); }, HUD_RELEASE_DELAY);
}

}  // namespace

// The chain

std::string RankUpSequence::get_city_name(int rank) {
    // The name comes from the main world's first lineage, whichever world is current. With no
    // lineages it is empty.
    const auto lineages = LineageEnums::get_lineages(WorldType::Main);
    if (lineages.empty()) return {};
    return LineageManager::get_map_display_name(WorldType::Main, lineages.front(), rank);
}

void RankUpSequence::show_next_after_rewards() {
    if (ScreenPrestige00::IsEnabled()) return ScreenManager::wait_to_show(ScreenID::from_class<ScreenPrestige00>());
    show_next_after_prestige_00();
}

void RankUpSequence::show_next_after_leaderboard(const Engine::Ref<WidgetLeaderboard>& leaderboard) {
    // The board stays up only when the map's sequence follows directly, that is, with both scenes
    // off and the sequence on. In every other case it is dismissed before the next step starts.
    if (ScreenPrestige00::IsEnabled() || ScreenPrestige01::IsEnabled() || !ScreenMap::IsPrestigeSequenceEnabled()) {
        if (leaderboard) leaderboard->dismiss();
    }
    show_next_after_rewards();
}

void RankUpSequence::show_next_after_prestige_00() {
    if (ScreenPrestige01::IsEnabled()) return ScreenManager::wait_to_show(ScreenID::from_class<ScreenPrestige01>());
    show_next_after_prestige_01();
}

void RankUpSequence::show_next_after_prestige_01() {
    if (ScreenMap::IsPrestigeSequenceEnabled()) return ScreenMap::show_prestige_sequence();
    show_map();
}

void RankUpSequence::show_map() {
    // A map that is already available scrolls at once. Otherwise the scroll is left to
    // on_screen_show_listener, which is subscribed on the first such call and stays subscribed;
    // later calls only raise the pending flag.
    if (const auto map = ScreenManager::get<ScreenMap>()) return map->scroll_to_bottom(true);
    // The map comes back from under the scenes a frame or more later: it scrolls once it shows.
    if (!std::exchange(s_is_listening, true))
        ScreenBase::on_screen_show_event.subscribe(&RankUpSequence::on_screen_show_listener);
    // Raised before the map is requested, so the listener finds it even if the show event fires
    // inside the call.
    s_is_scroll_to_bottom_pending = true;
    ScreenManager::show<ScreenMap>({});
}

void RankUpSequence::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    const auto map = screen.as<ScreenMap>();
    // The map test comes first so that other screens do not use up the pending flag. The exchange
    // clears it, so later shows of the map are not scrolled.
    if (!map || !std::exchange(s_is_scroll_to_bottom_pending, false)) return;
    map->scroll_to_bottom(true);
}

// Trucks

void ScreenPrestige00::describe(Engine::TypeInfo<ScreenPrestige00>& type) {
    type.base<ScreenBase>()
        .field("m_animation", &ScreenPrestige00::m_animation)
        .field("m_labels_city", &ScreenPrestige00::m_labels_city)
        .field("m_labels_farewell", &ScreenPrestige00::m_labels_farewell);
}

bool ScreenPrestige00::IsEnabled() {
    return speed_trucks() > 0;
}

void ScreenPrestige00::on_show_start() {
    ScreenBase::on_show_start();
    // The flag keeps hide and release paired: a second on_show_start without a dismissal does not
    // hide the HUD again.
    if (!m_is_hud_hidden) {
        m_is_hud_hidden = true;
        HUD::dismiss(UISource::Invalid);
    }
    // The prestige has already happened, so this is the new rank: at rank 4 the city label names
    // the city of 4 and the farewell that of 3.
    const int rank = PlayerRankManager::get_rank(WorldManager::CurrentWorld());
    UIHelper::set_value(m_labels_city, RankUpSequence::get_city_name(rank));
    UIHelper::set_loc(m_labels_farewell, "DESCRIPTION_GREATEST_VORSK", RankUpSequence::get_city_name(rank - 1));
    wait_to_dismiss(play_clip(m_animation, speed_trucks()), UISource::Invalid);
    // Loads the next scene while the trucks are still playing, and only if it is going to be
    // shown.
    if (ScreenPrestige01::IsEnabled()) ScreenManager::preload(ScreenID::from_class<ScreenPrestige01>());
}

void ScreenPrestige00::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    // The next step is requested first, so it can place its own hide before the delayed release
    // arrives. The exchange releases the HUD only if this scene hid it.
    RankUpSequence::show_next_after_prestige_00();
    if (std::exchange(m_is_hud_hidden, false)) release_hud_later();
}

// Franchise plan

void ScreenPrestige01::describe(Engine::TypeInfo<ScreenPrestige01>& type) {
    type.base<ScreenBase>()
        .field("m_animation", &ScreenPrestige01::m_animation)
        .field("m_labels_franchise_plan", &ScreenPrestige01::m_labels_franchise_plan);
}

bool ScreenPrestige01::IsEnabled() {
    return speed_map() > 0;
}

void ScreenPrestige01::on_show_start() {
    ScreenBase::on_show_start();
    // Each scene keeps its own flag, so this hide is matched by this scene's release and not by
    // the one from the trucks.
    if (!m_is_hud_hidden) {
        m_is_hud_hidden = true;
        HUD::dismiss(UISource::Invalid);
    }
    const int rank = PlayerRankManager::get_rank(WorldManager::CurrentWorld());
    UIHelper::set_loc(m_labels_franchise_plan, "PHRASE_FRANCHISE_PLAN", RankUpSequence::get_city_name(rank));
    wait_to_dismiss(play_clip(m_animation, speed_map()), UISource::Invalid);
}

void ScreenPrestige01::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    // As with the trucks, the next step goes first and the HUD release follows.
    RankUpSequence::show_next_after_prestige_01();
    if (std::exchange(m_is_hud_hidden, false)) release_hud_later();
}

}  // namespace Trel
