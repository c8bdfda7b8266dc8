/*
 * Runs three guidance steps around the second business: a looping film with a text, a pointer at
 * the produce button, and a text that waits for the production queue. Each step's
 * register_tutorial leaves, skips or subscribes static listeners, and its unsubscribe_and_show
 * tests the conditions before asking TutorialManager to show it. The dismissal of one step starts
 * the next, with the heartbeat as a second way in for the first two. All three work on the slot
 * named by TutorialOutput_00::SLOT_ID.
 */
#include "game/guidance/tutorials/scripts/tutorial_output.h"

#include "engine/animation/video_player.h"
#include "engine/assets/resources.h"
#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/render/texture.h"
#include "game/economy/businesses/business_slot.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/helpers/scene_object_helper.h"
#include "game/spine/main/main_state.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/hud/motion/tween_helper.h"
#include "ui/map/column/widget_lineage_socket.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

using Ostrik::CoroutineHelper;

namespace {

constexpr std::string_view KEY_OUTPUT_00 = "TUTORIAL_OUTPUT_00";
constexpr std::string_view KEY_OUTPUT_01 = "TUTORIAL_OUTPUT_01";

// A missing slot counts as not produced, so registration then subscribes instead of skipping.
bool has_second_business_produced() {
    const BusinessSlot* slot = TutorialLookup::main_slot(TutorialOutput_00::SLOT_ID);
    return slot && slot->HasEverStartedMaturation();
}

/// Both texts name the second business, then the first; without either the template's text stays.
template <class View>
void set_output_text(View& view, std::string_view key) {
    const BusinessSlot* second = TutorialLookup::current_slot(TutorialOutput_00::SLOT_ID);
    const BusinessSlot* first = TutorialLookup::current_slot(BusinessSlotID::BusinessSlot00_00);
    if (second && first) view.set_text_step_loc(key, second->DisplayName(), first->DisplayName());
}

/// How many plays of the film the player watches; one where the settings are not there.
float required_loops() {
    return TrelSettings::Data() ? TrelSettings::OutputTutorialVideoLoops() : 1.0f;
}

}  // namespace

void TutorialOutput_00::describe(Engine::TypeInfo<TutorialOutput_00>& type) {
    type.base<TutorialBase>()
        .field("m_video_player", &TutorialOutput_00::m_video_player)
        .field("m_video_resource_id", &TutorialOutput_00::m_video_resource_id)
        .field("m_display_video", &TutorialOutput_00::m_display_video)
        .field("m_display_continue", &TutorialOutput_00::m_display_continue)
        .field("m_tweens_continue", &TutorialOutput_00::m_tweens_continue);
}

// The film

void TutorialOutput_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialOutput_00>()) return;
    if (has_second_business_produced()) return TutorialManager::skip<TutorialOutput_00>();
    subscribe(true);
}

// Removing both listeners first means that a repeated subscribe(true) leaves one subscription of
// each, not two.
void TutorialOutput_00::subscribe(bool is_subscribed) {
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&unsubscribe_and_show);
    WidgetLineageSocket::on_business_unlock_complete_event.unsubscribe(&on_business_unlock_complete_listener);
    if (!is_subscribed) return;
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&unsubscribe_and_show);
    WidgetLineageSocket::on_business_unlock_complete_event.subscribe(&on_business_unlock_complete_listener);
}

void TutorialOutput_00::on_business_unlock_complete_listener(BusinessSlot& slot) {
    if (slot.SlotID() == SLOT_ID) unsubscribe_and_show();
}

// A failed check returns with both subscriptions intact, so the next heartbeat tries again. They
// are dropped just before the step is shown, so that later heartbeats do not ask for it again.
void TutorialOutput_00::unsubscribe_and_show() {
    if (!WorldManager::IsCurrentWorldMain() || !TutorialLookup::IsMapActive() || TutorialLookup::is_busy(true)) return;
    if (!TutorialLookup::is_open(TutorialLookup::main_slot(SLOT_ID))) return;
    subscribe(false);
    TutorialManager::show<TutorialOutput_00>();
}

// Input stays off from here until show_continue turns it back on. The loop count is cleared
// because video_routine adds it to the playing position, and a count left from an earlier showing
// would end the film early.
void TutorialOutput_00::on_show_start() {
    TutorialBase::on_show_start();
    disable_input(&Owner());
    set_output_text(*this, KEY_OUTPUT_00);
    if (m_display_continue) m_display_continue->set_active(false);
    TweenHelper::reset(m_tweens_continue);
    m_loops = 0;
    if (m_video_player) {
        m_video_player->set_clip(Engine::Resources::load<Engine::VideoClip>(m_video_resource_id.FilePath()));
        m_video_player->prepare();
    }
    // The picture stays hidden while the film is not yet prepared; video_routine turns it on once
    // it is.
    if (m_display_video) m_display_video->set_active(m_video_player && m_video_player->IsPrepared());
    CoroutineHelper::start_coroutine(this, video_routine(), m_video_routine);
}

// Each exit written here goes through show_continue, which gives input back. The length test also
// keeps the division further down from dividing by zero.
Engine::Routine TutorialOutput_00::video_routine() {
    // A film that cannot play must not hold the player: no player, no clip or an empty one goes straight on.
    if (!m_video_player || !m_video_player->Clip() || m_video_player->Length() <= 0) co_return show_continue();
    // A wait begun at 10 s gives up at 13 s, and the player goes on without the film.
    const double give_up = Engine::FrameTime::Time() + MAX_PREPARE_SECONDS;
    while (!m_video_player->IsPrepared()) {
        if (Engine::FrameTime::Time() >= give_up) co_return show_continue();
        co_await Engine::Wait::frame();
    }
    if (m_display_video) m_display_video->set_active(true);
    m_video_player->play();
    while (true) {
        co_await Engine::Wait::frame();
        // Full plays plus the fraction of the current one: 3 s into a 6 s clip after one loop
        // gives 3 / 6 + 1 = 1.5. This lets a fractional target such as 1.5 end the wait in
        // mid-play, which the loop-point listener alone could not do before the second loop.
        const double played = m_video_player->Time() / m_video_player->Length() + m_loops;
        if (played >= required_loops()) break;
    }
    show_continue();
}

void TutorialOutput_00::add_listeners() {
    TutorialBase::add_listeners();
    if (m_video_player) m_video_player->on_loop_point_event.subscribe(this, &TutorialOutput_00::on_loop_point_listener);
}

void TutorialOutput_00::remove_listeners() {
    TutorialBase::remove_listeners();
    if (m_video_player)
        m_video_player->on_loop_point_event.unsubscribe(this, &TutorialOutput_00::on_loop_point_listener);
}

// With a target of 2 the second loop point ends the wait here; with 1.5 the first one gives just
// 1, and the routine goes on polling.
void TutorialOutput_00::on_loop_point_listener() {
    ++m_loops;
    if (required_loops() <= static_cast<float>(m_loops)) show_continue();
}

// Reached from the routine and from the loop-point listener. The routine is stopped first, since
// after a loop point it would find the target met on its next frame and run all this a second
// time.
void TutorialOutput_00::show_continue() {
    CoroutineHelper::stop_coroutine(this, m_video_routine);
    enable_input(&Owner());
    if (m_display_continue) m_display_continue->set_active(true);
    TweenHelper::play(m_tweens_continue, true, false);
}

void TutorialOutput_00::on_dismiss_complete() {
    TutorialBase::on_dismiss_complete();
    // Only now that the step has faded out, with the film's picture on it.
    if (!m_video_player) return;
    if (const auto target = m_video_player->TargetTexture()) target->discard_contents();
}

// Reports the film's routine as the step's own, besides those the base knows. The test for a
// non-empty handle keeps an empty one from matching an empty m_video_routine.
bool TutorialOutput_00::is_active(const Slot& routine) const {
    return TutorialBase::is_active(routine) || (routine && routine == m_video_routine);
}

void TutorialOutput_00::on_stop_all_coroutines() {
    TutorialBase::on_stop_all_coroutines();
    m_video_routine = {};
}

// The produce button

void TutorialOutput_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialOutput_01, TutorialOutput_02>()) return;
    // Once production has started there is nothing left to point at, so the queue step, which
    // waits for this one's dismissal, is skipped with it.
    if (has_second_business_produced()) {
        TutorialManager::skip<TutorialOutput_01>();
        return TutorialManager::skip<TutorialOutput_02>();
    }
    subscribe(true);
}

void TutorialOutput_01::subscribe(bool is_subscribed) {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&unsubscribe_and_show);
    if (!is_subscribed) return;
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&unsubscribe_and_show);
}

void TutorialOutput_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (TutorialLookup::is_dismissal_of<TutorialOutput_00>(tutorial)) unsubscribe_and_show();
}

// The film step's dismissal leads here directly; the heartbeat covers a film step that was
// completed earlier, when this step could not yet be shown.
void TutorialOutput_01::unsubscribe_and_show() {
    if (!TutorialManager::is_complete<TutorialOutput_00>() || !TutorialLookup::IsMapActive() ||
        TutorialLookup::is_busy(true))
        return;
    subscribe(false);
    TutorialManager::show<TutorialOutput_01>();
}

// The buttons are enabled before the target is handed over, so the one pointed at is not left off.
// With several buttons all are enabled and the first is the target; with no panel or no buttons
// there is none.
TutorialOutput_01::Node TutorialOutput_01::get_widget_transform() {
    const auto panel = TutorialLookup::map_business(TutorialLookup::current_slot(TutorialOutput_00::SLOT_ID));
    if (!panel || panel->ButtonProduce().empty()) return nullptr;
    for (const auto& button : panel->ButtonProduce()) {
        if (button) SceneObjectHelper::set_enabled<Engine::KitButton>(&button->Owner(), true);
    }
    return TutorialLookup::owner_of(panel->ButtonProduce().front());
}

void TutorialOutput_01::on_show_start() {
    TutorialInteraction::on_show_start();
    disable_input(&Owner());
    set_output_text(*this, KEY_OUTPUT_01);
    if (const auto map = ScreenManager::get<ScreenMap>()) map->scroll_to_bottom(false);
}

void TutorialOutput_01::add_listeners() {
    TutorialInteraction::add_listeners();
    BusinessSlot::on_economy_cycle_created_event.subscribe(this, &TutorialOutput_01::on_economy_cycle_created_listener);
}

void TutorialOutput_01::remove_listeners() {
    TutorialInteraction::remove_listeners();
    BusinessSlot::on_economy_cycle_created_event.unsubscribe(this,
                                                             &TutorialOutput_01::on_economy_cycle_created_listener);
}

// Production ends this step, however it was started: a new cycle of the second business counts,
// and cycles of other businesses are ignored.
void TutorialOutput_01::on_economy_cycle_created_listener(BusinessSlot& slot, BusinessMaturationCycle, bool) {
    if (slot.SlotID() == TutorialOutput_00::SLOT_ID) dismiss(Source::Invalid);
}

// Waiting for the queue

void TutorialOutput_02::register_tutorial() {
    if (TutorialManager::is_complete<TutorialOutput_02>()) return;
    // A save marked 0.13 skips the step; one marked 0.15 goes on to follow dismissals.
    if (MainState::SaveSystemDataAppVersion() < MIN_VERSION) return TutorialManager::skip<TutorialOutput_02>();
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

void TutorialOutput_02::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (TutorialLookup::is_dismissal_of<TutorialOutput_01>(tutorial)) unsubscribe_and_show();
}

// The slot is stored before the step is shown because on_update reads it. Without a map or a slot
// the listener stays subscribed and nothing is shown.
void TutorialOutput_02::unsubscribe_and_show() {
    if (!TutorialLookup::IsMapActive()) return;
    s_slot_01 = TutorialLookup::main_slot(TutorialOutput_00::SLOT_ID);
    if (!s_slot_01) return;
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialOutput_02>();
}

// Polls while the step is up. With three cycles queued it returns until the queue is empty, then
// hurries the cycle still maturing, if there is one, and dismisses. A missing slot dismisses at
// once.
void TutorialOutput_02::on_update() {
    TutorialBase::on_update();
    if (!IsUp()) return;
    if (s_slot_01 && !s_slot_01->ProductionQueue().empty()) return;
    // The last cycle is due at once, so that the text and the delivery end together.
    if (s_slot_01 && s_slot_01->IsMaturing()) s_slot_01->reset_maturation_time();
    dismiss(Source::Invalid);
}

}  // namespace Trel
