/*
 * Drives a widget through showing, idling and being dismissed, and runs its input lock and its
 * countdowns. A show activates the object, plays tweens and completes after their delay; a
 * dismissal plays its own tweens and deactivates the object last. The handle of each pending
 * completion is also the state: while it is set, the widget counts as in transition. Touch
 * targets, button widgets and the view above are looked up on first need and kept until something
 * is attached or the widget returns to the pool. Listeners follow enabling and disabling, except
 * that a dismissal drops them at its start.
 */
#include "ui/core/widgets/widget_base.h"

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/scroll/kit_drag_scroll_view.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "game/spine/time/time_helper.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {
namespace {

using namespace Engine;
using Ostrik::CoroutineHelper;

/// A countdown from beyond this never ends, and is not shown.
constexpr double ENDLESS_SECONDS = 0x1p63;

/// A countdown is written only as often as its text can change.
Wait timer_wait(double seconds) {
    // With two days left the text is written once a minute, with two hours left every 10 seconds,
    // with 45 seconds left every half second, and in the last two seconds every tenth.
    if (seconds > TimeHelper::SECONDS_IN_DAY) return Wait::seconds(60);
    if (seconds > TimeHelper::SECONDS_IN_HOUR) return Wait::seconds(10);
    return Wait::seconds(seconds > 2 ? 0.5f : 0.1f);
}

Choreography::Options text_options(const std::string& text, const Ref<SceneObject>& origin) {
    return {.BezierOptions = {.Start = origin}, .Text = text};
}

}  // namespace

void WidgetBase::describe(TypeInfo<WidgetBase>& type) {
    type.base<Component>()
        .field("m_tweens_show", &WidgetBase::m_tweens_show)
        .field("m_tweens_dismiss", &WidgetBase::m_tweens_dismiss)
        .field("m_is_visible_padding", &WidgetBase::m_is_visible_padding);
}

bool WidgetBase::IsOnScreen() const {
    const Vec3 position = Owner().Position();
    // Only the position counts, not the size, and depth is ignored. An object at (0.5, -1.1) is on
    // screen with a padding of 0.2 but not with 0.
    return Owner().IsActiveInHierarchy() &&
           std::max(std::abs(position.x), std::abs(position.y)) <= 1 + m_is_visible_padding;
}

bool WidgetBase::is_tweening() const {
    return TweenHelper::is_any_playing(m_tweens_dismiss) || TweenHelper::is_any_playing(m_tweens_show);
}

void WidgetBase::show(bool is_tween_skipped) {
    // A widget that is still being shown is not idle, so a second call starts its show again.
    if (IsIdle()) return;
    // The dismissal that is cut off has taken the listeners, and no enabling will bring them back.
    if (IsDismissInProgress()) add_listeners();
    // This also ends a pending dismissal, whose completion would otherwise deactivate the widget
    // in the middle of its show. Countdowns and delayed calls on this widget stop with it.
    stop_all_coroutines();
    m_is_tween_skipped = is_tween_skipped;
    on_show_start();
}

void WidgetBase::dismiss(bool is_tween_skipped) {
    // Its own flag is asked, not the hierarchy's, so a widget below an inactive parent can still
    // be dismissed; it then goes without tweens.
    if (!Owner().IsActiveSelf() || IsDismissInProgress()) return;
    m_is_tween_skipped = is_tween_skipped;
    on_dismiss_start();
}

void WidgetBase::wait_to_dismiss(float delay) {
    CoroutineHelper::wait_to_call(this, {this, [this] { dismiss(); }}, m_wait_to_dismiss, delay);
}

void WidgetBase::wait_to_refresh(float delay) {
    CoroutineHelper::wait_to_call(this, {this, &WidgetBase::refresh}, m_wait_to_refresh, delay);
}

void WidgetBase::on_show_start() {
    // Activation comes first, because `take_tween_skip` skips the tweens of whatever is inactive.
    Owner().set_active(true);
    stop_coroutine(m_wait_for_show_complete);
    stop_tweens();
    const float delay = play_tweens_show(take_tween_skip());
    // Without a delay the show completes inside this call, so a caller of `show` may find the
    // widget settled on return.
    if (delay <= 0) return on_show_complete();
    CoroutineHelper::wait_to_call(this, {this, &WidgetBase::on_show_complete}, m_wait_for_show_complete, delay);
}

void WidgetBase::on_show_complete() {
    // Cleared before the events go out, so that whoever receives them no longer sees a show in
    // progress.
    m_wait_for_show_complete = nullptr;
    send_events_on_show();
}

void WidgetBase::on_dismiss_start() {
    stop_all_coroutines();
    stop_tweens();
    // The object stays active while its tweens play, and without listeners an unpause can't
    // refresh it as it leaves.
    remove_listeners();
    const float delay = play_tweens_dismiss(take_tween_skip());
    if (delay <= 0) return on_dismiss_complete();
    CoroutineHelper::wait_to_call(this, {this, &WidgetBase::on_dismiss_complete}, m_wait_for_dismiss_complete, delay);
}

void WidgetBase::on_dismiss_complete() {
    m_wait_for_dismiss_complete = nullptr;
    // The events follow the deactivation, so their receivers find the widget already inactive.
    Owner().set_active(false);
    send_events_on_dismiss();
}

bool WidgetBase::take_tween_skip() {
    // The request holds for one transition: the exchange clears it whether or not the object is
    // active.
    return std::exchange(m_is_tween_skipped, false) || !Owner().IsActiveInHierarchy();
}

float WidgetBase::play_tweens(const TweenHelper::List& tweens, bool is_skipped) const {
    if (!is_skipped) return TweenHelper::play(tweens, true, !is_tweening());
    // One by one, since they have just been stopped: a widget that once faded out must not be shown invisible.
    for (const auto& tween : tweens) TweenHelper::skip(tween);
    // Zero makes the caller complete the transition at once.
    return 0;
}

void WidgetBase::stop_tweens() {
    TweenHelper::stop(m_tweens_show);
    TweenHelper::stop(m_tweens_dismiss);
}

Mutex& WidgetBase::MutexInput() {
    // Made on the first request, so a widget that is never locked has none; `IsInputDisabled`
    // answers false without making it.
    if (!m_mutex_input) m_mutex_input.emplace(this, Action<bool>(this, &WidgetBase::toggle_input));
    return *m_mutex_input;
}

Routine WidgetBase::disable_input(Mutex::Behaviour requester, Delegate<RoutineHandle()> get_routine) {
    const Node object = &requester->Owner();
    // The requester's object holds the lock for the frame in which the routine's handle is
    // unknown. The routine's own lock is taken before this one is released, so input doesn't open
    // in between.
    disable_input(object);
    co_await Wait::frame();
    disable_input(requester, get_routine());
    enable_input(object);
}

void WidgetBase::toggle_input(bool is_locked) {
    touch_targets().toggle_lock(m_touch_targets_locked, is_locked);
    // The hook takes availability, the opposite of the lock.
    toggle_additional_input(!is_locked);
    if (is_locked && Owner().IsActiveInHierarchy())
        CoroutineHelper::start_coroutine(this, watch_input_routine(), m_coroutine_mutex);
}

/// Asking the lock is what drops the requesters that have gone without releasing it.
Routine WidgetBase::watch_input_routine() {
    do {
        co_await CoroutineHelper::WAIT_FOR_HALF_SECOND;
    } while (IsInputDisabled());
}

const UIHelper::TouchTargets& WidgetBase::touch_targets() {
    // References that come from here, those of `Buttons` among them, end when the list is reset,
    // so they must not be kept across an attachment or a return to the pool.
    if (!m_touch_targets) m_touch_targets = UIHelper::get_box_colliders_and_buttons(Owner());
    return *m_touch_targets;
}

std::vector<Ref<KitButton>> WidgetBase::get_buttons(std::string_view method_name) {
    // The list is passed by value, so the filter leaves the kept one whole.
    return UIHelper::with_action(Buttons(), method_name, this);
}

Ref<KitButton> WidgetBase::get_button(std::string_view method_name) {
    const auto buttons = get_buttons(method_name);
    return buttons.empty() ? nullptr : buttons.front();
}

const std::vector<Ref<WidgetButtonBase>>& WidgetBase::WidgetsButton() {
    if (!m_widgets_button) m_widgets_button = Owner().get_components_in_children<WidgetButtonBase>(true);
    return *m_widgets_button;
}

std::vector<Ref<WidgetButtonBase>> WidgetBase::get_widgets_button(std::string_view method_name) {
    return UIHelper::with_action(WidgetsButton(), method_name, this);
}

Ref<WidgetButtonBase> WidgetBase::get_widget_button(std::string_view method_name) {
    const auto widgets = get_widgets_button(method_name);
    return widgets.empty() ? nullptr : widgets.front();
}

void WidgetBase::assign_scroll_view(const Ref<KitScrollView>& scroll_view) {
    for (const auto& drag : Owner().get_components_in_children<KitDragScrollView>(true))
        drag->set_scroll_view(scroll_view);
}

void WidgetBase::start_timer(UIHelper::Labels labels) {
    for (const Label& label : labels.Present()) start_timer(label, get_timer_seconds(label));
}

void WidgetBase::start_timer(UIHelper::Labels labels, double seconds) {
    for (const Label& label : labels.Present()) {
        // A label with no time left, or on an inactive widget, is set to zero and loses its old
        // countdown.
        if (seconds <= 0 || !Owner().IsActiveInHierarchy()) {
            stop_timer(label);
        } else {
            // Handles are kept by label, so several labels of one widget can count side by side.
            CoroutineHelper::start_coroutine(this, timer_routine(label, seconds), m_label_coroutines[label.get()]);
        }
    }
}

void WidgetBase::stop_timer(const Label& label) {
    if (!label) return;
    UIHelper::set_timer(label, 0);
    // The routine is cut short here, so `on_timer_complete` isn't called.
    stop_coroutine(m_label_coroutines[label.get()]);
}

// The given seconds serve only for the first text and to enter the loop; after a frame
// `get_timer_seconds` decides. Started with 30 where that answers 0, the label shows 30 for one
// frame and then 0, and completes after 0.1 and another half second.
Routine WidgetBase::timer_routine(Label label, double seconds) {
    if (seconds > ENDLESS_SECONDS) co_return;
    label->Owner().set_active(true);
    UIHelper::set_timer(label, seconds, get_timer_format(label));
    co_await Wait::frame();

    // The label is tested on each pass, since it may be destroyed during a wait.
    while (label && seconds > 0) {
        seconds = get_timer_seconds(label);
        UIHelper::set_timer(label, seconds, get_timer_format(label));
        // Called for the last value too, so an override must take zero.
        on_timer_changed(label, seconds);
        co_await timer_wait(seconds);
    }
    UIHelper::set_timer(label, 0, get_timer_format(label));
    co_await CoroutineHelper::WAIT_FOR_HALF_SECOND;
    on_timer_complete(label);
}

Ref<UIBase> WidgetBase::get_ui_base() const {
    if (m_ui_base) return m_ui_base;
    const auto found = Owner().get_component_in_parent<UIBase>();
    // A tutorial only borrows a widget, so it is answered without being kept.
    if (found && found->CategoryKey() != UIBase::CLASS_NAME_TUTORIAL) m_ui_base = found;
    return found;
}

UISource WidgetBase::get_ui_base_source() const {
    const auto view = get_ui_base();
    return view ? view->UISource() : UISource::Invalid;
}

FlyoffDepth WidgetBase::FlyoffDepth() const {
    // Whatever doesn't lie in a `ScreenBase` counts as a popup.
    return is_ui_base<ScreenBase>() ? FlyoffDepth::Screen : FlyoffDepth::Popup;
}

void WidgetBase::show_flyoff_text(const std::string& text, const Node& origin) {
    if (text.empty() || FrameTime::Time() < s_flyoff_cooldown_end) return;
    // The manager's answer is how long to stay silent: 1.5 at time 10 drops each text asked for
    // before 11.5.
    s_flyoff_cooldown_end =
        FrameTime::Time() + FlyoffManager::show_text_up_flyoff(text_options(text, origin), FlyoffDepth());
}

void WidgetBase::show_flyoff_text_currency(CurrencyType currency_type, const std::string& text, const Node& origin) {
    if (!currency_type.IsValid() || text.empty() || FrameTime::Time() < s_flyoff_cooldown_end) return;
    s_flyoff_cooldown_end =
        FrameTime::Time() + FlyoffManager::show_text_up_flyoff_currency(text_options(text, origin), currency_type);
}

void WidgetBase::return_to_pool(bool send_to_recycling) {
    // Unlocking comes before the reset, since it asks for the touch targets and would gather them
    // anew. The view is forgotten because the next use may lie in another one.
    toggle_input(false);
    m_touch_targets.reset();
    m_ui_base = nullptr;
    ResourceBase::return_to_pool(send_to_recycling);
}

bool WidgetBase::is_active(const RoutineHandle& handle) const {
    // Without this an empty handle would equal every field that is not set.
    if (!handle) return false;
    return (m_mutex_input && m_mutex_input->is_active(handle)) || handle == m_coroutine_mutex ||
           handle == m_wait_for_show_complete || handle == m_wait_for_dismiss_complete || handle == m_wait_to_dismiss ||
           handle == m_wait_to_refresh;
}

void WidgetBase::on_stop_all_coroutines() {
    if (m_mutex_input) m_mutex_input->on_stop_all_coroutines();
}

void WidgetBase::on_enable() {
    ResourceBase::on_enable();
    add_listeners();
    // While a show is pending, enabling the object again doesn't redraw it.
    if (!IsShowInProgress()) refresh();
}

void WidgetBase::on_disable() {
    ResourceBase::on_disable();
    // Locks don't outlast a disabling: the widget comes back without its former requesters.
    if (m_mutex_input) m_mutex_input->clear();
    remove_listeners();
}

void WidgetBase::on_destroy() {
    ResourceBase::on_destroy();
    remove_listeners();
}

void WidgetBase::add_listeners() {
    // Removing first keeps a repeated call, from `show` or from enabling, from subscribing twice.
    remove_listeners();
    TimeManager::on_pause_event.subscribe(this, &WidgetBase::on_pause_listener);
    TimeManager::on_unpause_event.subscribe(this, &WidgetBase::on_unpause_listener);
}

void WidgetBase::remove_listeners() {
    TimeManager::on_pause_event.unsubscribe(this, &WidgetBase::on_pause_listener);
    TimeManager::on_unpause_event.unsubscribe(this, &WidgetBase::on_unpause_listener);
}

}  // namespace Trel
