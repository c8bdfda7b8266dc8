/*
 * Drives a view from its show, through dismissal or tombstoning, to hidden. A show goes through
 * invoke_show and on_show_start, and end_show follows a frame later to subscribe the listeners; a
 * dismissal goes through on_dismiss_start, and end_dismiss hides the object once the tweens have
 * had their time. The routine slots double as state: IsTransitioning reads whether the show or
 * dismiss slot is filled, so each end step empties its slot before calling the virtual hook. Show
 * and dismissal times go into static maps that all views share.
 */
#include "ui/core/views/ui_base.h"

#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/widgets/kit_panel.h"
#include "engine/render/particle_system.h"
#include "framework/diagnostics/debug_menu/debug_menu_display.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/motion/particle_system_helper.h"
#include "ui/hud/motion/tween_helper.h"

namespace Trel {

using Ostrik::CoroutineHelper;
using Ostrik::DebugManager;

void UIBase::describe(Engine::TypeInfo<UIBase>& type) {
    type.base<Engine::Component>()
        .field("m_tweens_show", &UIBase::m_tweens_show)
        .field("m_tweens_dismiss", &UIBase::m_tweens_dismiss)
        .field("m_on_show_sound", &UIBase::m_on_show_sound)
        .field("m_on_show_sound_delay", &UIBase::m_on_show_sound_delay)
        .field("m_on_dismiss_sound", &UIBase::m_on_dismiss_sound)
        .field("m_disable_hud_top", &UIBase::m_disable_hud_top)
        .field("m_disable_hud_bottom", &UIBase::m_disable_hud_bottom)
        .field("m_particle_systems", &UIBase::m_particle_systems)
        .field("m_panel_fore", &UIBase::m_panel_fore)
        .field("m_button_dismiss", &UIBase::m_button_dismiss)
        .field("m_transform_dismiss", &UIBase::m_transform_dismiss)
        .field("m_tables_debug", &UIBase::m_tables_debug)
        .method("on_dismiss_click", &UIBase::on_dismiss_click);
}

void UIBase::show(const Args& args) {
    try {
        invoke_show(args);
    } catch (...) {
        if (Engine::Device::IsEditor()) throw;
        Engine::Console::exception(std::current_exception());
        // Without this the pending end_show would still run a frame later and subscribe the
        // listeners of a view that has just been hidden.
        stop_coroutine(m_wait_for_show_complete);
        Owner().set_active(false);
        on_show_failed();
        ScreenManager::go_back_to_home({Source::UIBaseInvokeException});
    }
}

void UIBase::invoke_show(const Args& args) {
    // An active view keeps its stored arguments, its source and its show time; only refresh sees
    // the new arguments.
    if (Owner().IsActiveSelf()) return refresh(args);

    const Source source = args.get(Source::Invalid);
    Owner().set_active(true);
    m_show_args = args;
    if (source == Source::Invalid && RequireShowSource())
        DebugManager::log_error("UIBase: invalid UISource used to show: " + Name());
    // Reads and clears the flag in one step. A view opened from source A, tombstoned and then
    // resurrected arrives here with the manager's resurrect code, but the flag is still set, so A
    // stays.
    if (!std::exchange(m_is_tombstoned, false)) m_show_source = source;
    m_dismiss_source = Source::Invalid;
    record_time(s_time_show);
    on_show_start();
}

void UIBase::on_show_start() {
    refresh_debug_tables();
    const float duration = TweenHelper::play(m_tweens_show);
    // Two separate waits: this one ends the transition after a frame, the next one outlasts the
    // tweens by a hundredth of a second, so tweens of 0.3 s report at 0.31 s. IsTransitioning
    // looks only at the first.
    CoroutineHelper::wait_to_call(this, {this, &UIBase::end_show}, m_wait_for_show_complete);
    CoroutineHelper::wait_to_call(this, {this, &UIBase::on_wait_for_show_tweens_complete},
                                  m_wait_for_show_tweens_complete, duration + 0.01);
    toggle_hud_input(false);
    if (m_on_show_sound != SoundType::Invalid) SoundManager::play_sound(m_on_show_sound, m_on_show_sound_delay);
}

void UIBase::toggle_hud_input(bool enable) {
    const Node self = &Owner();
    for (const auto& [is_asked, bar] : {std::pair<bool, UIBase*>(m_disable_hud_bottom, HUD::Bottom().get()),
                                        std::pair<bool, UIBase*>(m_disable_hud_top, HUD::Top().get())}) {
        // A bar is itself a UIBase, so the last test keeps it from locking its own input when it
        // is the view being shown.
        if (!is_asked || !bar || bar == this) continue;
        enable ? bar->enable_input(self) : bar->disable_input(self);
    }
}

void UIBase::end_show() {
    // Emptied first, so that overrides of on_show_complete already find the show finished.
    m_wait_for_show_complete = {};
    on_show_complete();
}

void UIBase::refresh_debug_tables() {
    // Debug builds show them while the tester has not hidden the debug tools.
    const bool shows_debug = Engine::Device::IsDebugBuild() && !Ostrik::DebugMenuDisplay::IsSystemHidden;
    for (const auto& table : m_tables_debug) {
        table->Owner().set_active(shows_debug);
        table->set_reposition_now();
    }
    if (shows_debug) refresh_debug();
}

void UIBase::hide_debug_tables() {
    for (const auto& table : m_tables_debug)
        if (table) table->Owner().set_active(false);
}

void UIBase::dismiss(Source source) {
    // Turns away a second dismissal while the first still runs, and a view that is neither active
    // nor tombstoned, so the source and time of the first one stand.
    if (!CanLeave()) return;
    if (source == Source::Invalid && RequireDismissSource())
        DebugManager::log_error("UIBase: invalid UISource used to dismiss: " + Name());
    m_dismiss_source = source;
    record_time(s_time_dismiss);
    on_dismiss_start();
}

void UIBase::on_dismiss_start() {
    // Comes before the dismissal's own wait is started, so that wait is not among those stopped.
    CoroutineHelper::stop_all_coroutines(this, m_wait_for_show_complete);
    remove_listeners();

    const Engine::Action<> end(this, &UIBase::end_dismiss);
    if (m_is_tombstoned) {
        // A tombstoned view is usually inactive, so UIManager runs the wait in its place, and no
        // tweens are played for something already hidden.
        UIManager::ui_wait_to_call(end, m_wait_for_dismiss_complete, 0);
    } else {
        // Both sets drive the same properties, and a show tween that outlasted the other would win.
        if (!m_tweens_dismiss.empty()) TweenHelper::stop(m_tweens_show);
        CoroutineHelper::wait_to_call(this, end, m_wait_for_dismiss_complete,
                                      static_cast<double>(TweenHelper::play(m_tweens_dismiss)));
    }
    // The bars get their input back as the dismissal starts, not when its tweens end.
    toggle_hud_input(true);
    if (m_on_dismiss_sound != SoundType::Invalid) SoundManager::play_sound(m_on_dismiss_sound);
}

void UIBase::finish_dismiss() {
    if (!IsDismissInProgress()) return;
    // Stopped before end_dismiss is called by hand, or the wait would call it a second time.
    m_wait_for_dismiss_complete.stop();
    end_dismiss();
}

void UIBase::end_dismiss() {
    m_wait_for_dismiss_complete = {};
    on_dismiss_complete();
}

void UIBase::on_dismiss_complete() {
    // Cleared so that the next show counts as a new one and records its own source.
    m_is_tombstoned = false;
    // One that is cut off a frame short would play on into the next show.
    TweenHelper::stop(m_tweens_dismiss);
    ParticleSystemHelper::stop(m_particle_systems, true);
    Owner().set_active(false);
}

UIBase::Slot UIBase::wait_to_dismiss(float seconds, Source source) {
    if (!Owner().IsActiveInHierarchy()) return {};
    // The view itself holds this request, and nothing here releases it: on_disable clears the lock
    // when the view goes.
    disable_input(&Owner());
    // Kept in a field because the delayed callback takes no arguments; on_wait_to_dismiss takes it
    // out and puts Invalid back.
    m_wait_to_dismiss_source = source;
    CoroutineHelper::wait_to_call(this, {this, &UIBase::on_wait_to_dismiss}, m_wait_to_dismiss,
                                  static_cast<double>(seconds));
    return m_wait_to_dismiss;
}

void UIBase::on_wait_to_dismiss() {
    m_wait_to_dismiss = {};
    dismiss(std::exchange(m_wait_to_dismiss_source, Source::Invalid));
}

void UIBase::tombstone() {
    // Passes for a view that is already tombstoned too, in which case on_tombstone runs again. No
    // dismissal time or source is recorded.
    if (!CanLeave()) return;
    m_is_tombstoned = true;
    on_tombstone();
}

void UIBase::resurrect(Source source) {
    const bool is_from_manager = source == Source::ScreenManagerResurrect || source == Source::PopupManagerResurrect;
    // A tombstoned view that is being dismissed is on its way out, so it is left to finish.
    if (!is_from_manager || !m_is_tombstoned || IsDismissInProgress()) return;
    // One that stayed up while hidden was shown already: it is not shown a second time.
    if (Owner().IsActiveSelf()) {
        // Has to be cleared here, since invoke_show would only refresh an active view and leave
        // the flag set.
        m_is_tombstoned = false;
        return on_resurrect_in_place();
    }
    invoke_show({source});
}

bool UIBase::navigate_backwards() {
    // Drops stale requests first, in the button widgets as well, so that a requester that has
    // vanished does not block the back key.
    validate_disable_input_requests();
    if (IsInputDisabled()) return false;
    dismiss(Source::NavigateBackwards);
    return true;
}

void UIBase::wait_to_refresh(float seconds) {
    if (!Owner().IsActiveInHierarchy()) return;
    CoroutineHelper::wait_to_call(this, {this, &UIBase::on_wait_to_refresh}, m_wait_to_refresh,
                                  static_cast<double>(seconds));
}

void UIBase::on_wait_to_refresh() {
    // Emptied before the refresh, which may ask for another delayed refresh; clearing afterwards
    // would lose the handle of that new wait.
    m_wait_to_refresh = {};
    refresh();
}

void UIBase::add_listeners() {
    // Makes a repeated call harmless, as each event would otherwise be subscribed twice. The call
    // is virtual, so an override that calls the base first must subscribe its own events after it.
    remove_listeners();
    TimeManager::on_pause_event.subscribe(this, &UIBase::on_pause_listener);
    TimeManager::on_unpause_event.subscribe(this, &UIBase::on_unpause_listener);
    TimeManager::on_midnight_updated_event.subscribe(this, &UIBase::on_midnight_updated_listener);
    SaveSystem::on_save_system_load_finished_event.subscribe(this, &UIBase::on_save_system_load_finished_listener);
}

void UIBase::remove_listeners() {
    TimeManager::on_pause_event.unsubscribe(this, &UIBase::on_pause_listener);
    TimeManager::on_unpause_event.unsubscribe(this, &UIBase::on_unpause_listener);
    TimeManager::on_midnight_updated_event.unsubscribe(this, &UIBase::on_midnight_updated_listener);
    SaveSystem::on_save_system_load_finished_event.unsubscribe(this, &UIBase::on_save_system_load_finished_listener);
}

void UIBase::record_time(Times& times) const {
    // One event is stored under up to three keys. A popup writes "PopupBase", "UIBase" and its own
    // path, so the "UIBase" entry holds the latest time of any view; a view without a category
    // skips the empty key.
    for (const std::string_view key : {CategoryKey(), CLASS_NAME_UI_BASE, std::string_view(OwnKey())}) {
        if (!key.empty()) times[std::string(key)] = TimeManager::SecondsInGame();
    }
}

double UIBase::get_time_show(std::string_view key) {
    const auto found = s_time_show.find(key);
    return found == s_time_show.end() ? -1 : found->second;
}

double UIBase::get_time_dismiss(std::string_view key) {
    const auto found = s_time_dismiss.find(key);
    return found == s_time_dismiss.end() ? -1 : found->second;
}

bool UIBase::is_recent(std::string_view key, double buffer) {
    // Counts from the later of the two events: shown at 100, dismissed at 130 and asked at 134
    // with a buffer of 5 gives 4, which is recent. A gap equal to the buffer is not.
    return TimeManager::SecondsInGame() - std::max(get_time_show(key), get_time_dismiss(key)) < buffer;
}

double UIBase::SecondsShown() const {
    // A dismissal later than the show freezes the result: shown at 100 and dismissed at 130 gives
    // 30 from then on. Shown again at 200, the old dismissal is ignored and the count runs from
    // 200.
    return (TimeDismissed() > TimeShown() ? TimeDismissed() : TimeManager::SecondsInGame()) - TimeShown();
}

double UIBase::SecondsSinceLastDismissed() const {
    return TimeDismissed() > TimeShown() ? TimeManager::SecondsInGame() - TimeDismissed() : 0;
}

bool UIBase::is_active(const Slot& routine) const {
    // An empty handle could otherwise match a slot that is not in use.
    if (!routine) return false;
    if (m_mutex_input && m_mutex_input->is_active(routine)) return true;
    // Input locks taken for a routine last only while the requester reports it active, so a slot
    // used for such a lock has to be listed here.
    return routine == m_coroutine_mutex || routine == m_wait_for_show_complete ||
           routine == m_wait_for_show_tweens_complete || routine == m_wait_for_dismiss_complete ||
           routine == m_wait_to_dismiss || routine == m_wait_to_refresh;
}

void UIBase::stop_all_coroutines() {
    // Refused during a transition, since losing the wait that ends it would leave the view half
    // shown or half dismissed.
    if (!IsTransitioning()) ResourceBase::stop_all_coroutines();
}

void UIBase::on_stop_all_coroutines() {
    if (m_mutex_input) m_mutex_input->on_stop_all_coroutines();
}

void UIBase::on_disable() {
    ResourceBase::on_disable();
    // Opening the lock calls toggle_input(false), so the touch targets are not left locked for the
    // next show.
    if (m_mutex_input) m_mutex_input->clear();
    remove_listeners();
}

void UIBase::on_destroy() {
    ResourceBase::on_destroy();
    remove_listeners();
}

}  // namespace Trel
