/*
 * Supplies what a running view uses: its input lock, cached lookups of its buttons, occlusion
 * tests, label countdowns and flyoff texts. Requests to disable input go to a Mutex, which calls
 * toggle_input when it closes or opens, and a polling routine keeps checking it while it is
 * closed. Each countdown is a routine kept under its label's address, so it can be replaced or
 * stopped on its own. The touch targets and button widgets are searched for once and kept until a
 * resource is attached.
 */
#include <algorithm>

#include "engine/async/frame_time.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/widgets/kit_panel.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/views/ui_base.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {

using Engine::Wait;
using Ostrik::CoroutineHelper;

namespace {

// Polls less often the further off the end is: 90,000 seconds left gives a step of 60, 7,200 gives
// 10, and 30 gives TIMER_POLL_RATE. The limits are exclusive, so exactly 3,600 already uses
// TIMER_POLL_RATE, and 2 or less uses UI_REFRESH_RATE.
float countdown_step(double seconds_left) {
    if (seconds_left > 86'400) return 60;
    if (seconds_left > 3'600) return 10;
    return seconds_left > 2 ? UIManager::TIMER_POLL_RATE : UIManager::UI_REFRESH_RATE;
}

}  // namespace

Mutex& UIBase::MutexInput() {
    // Created at the first request; the queries test the pointer instead, so asking about a view
    // that was never locked creates nothing.
    if (!m_mutex_input)
        m_mutex_input = std::make_unique<Mutex>(this, Engine::Action<bool>(this, &UIBase::toggle_input));
    return *m_mutex_input;
}

void UIBase::disable_input(const Mutex::Behaviour& requester, const Slot& routine) {
    MutexInput().latch(requester, routine);
}

void UIBase::enable_input(const Mutex::Behaviour& requester, const Slot& routine) {
    MutexInput().release(requester, routine);
}

Engine::Routine UIBase::disable_input_routine(Mutex::Behaviour requester, Engine::Delegate<Slot()> get_coroutine) {
    // The requester's object holds the lock for the frame in which its routine does not exist yet;
    // get_coroutine is asked only after that.
    disable_input(&requester->Owner());
    co_await Wait::frame();
    enable_input(&requester->Owner());
    disable_input(requester, get_coroutine());
}

void UIBase::validate_disable_input_requests() {
    if (m_mutex_input) m_mutex_input->validate_requests();
    for (const auto& widget : WidgetsButton())
        if (widget && widget->IsInputDisabled()) widget->validate_disable_input_requests();
}

void UIBase::toggle_input(bool is_locked) {
    Touchables().toggle_lock(m_locked_touchables, is_locked);
    toggle_additional_input(!is_locked);
    // Nothing has to stop this routine when the lock opens, as it ends at its next poll.
    if (is_locked && IsActiveAndEnabled())
        CoroutineHelper::start_coroutine(this, watch_input_routine(), m_coroutine_mutex);
}

// The check does work as well as ask: when it drops the last vanished requester, the Mutex reports
// open and toggle_input gives the input back.
Engine::Routine UIBase::watch_input_routine() {
    // Asking drops the requesters that have vanished.
    do {
        co_await UIManager::WAIT_FOR_TIMER;
    } while (IsInputDisabled());
}

const UIHelper::TouchTargets& UIBase::Touchables() {
    // Buttons added below the view later are not found until on_resource_attached resets the
    // cache.
    if (!m_touchables) m_touchables = UIHelper::get_box_colliders_and_buttons(Owner());
    return *m_touchables;
}

std::vector<UIBase::Button> UIBase::get_buttons(std::string_view action) {
    return UIHelper::with_action(Buttons(), action, this);
}

UIBase::Button UIBase::get_button(std::string_view action) {
    const auto buttons = get_buttons(action);
    return buttons.empty() ? nullptr : buttons.front();
}

const std::vector<Engine::Ref<WidgetButtonBase>>& UIBase::WidgetsButton() {
    if (!m_widgets_button) m_widgets_button = Owner().get_components_in_children<WidgetButtonBase>(true);
    return *m_widgets_button;
}

std::vector<Engine::Ref<WidgetButtonBase>> UIBase::get_widgets_button(std::string_view action) {
    return UIHelper::with_action(WidgetsButton(), action, this);
}

Engine::Ref<WidgetButtonBase> UIBase::get_widget_button(std::string_view action) {
    const auto widgets = get_widgets_button(action);
    return widgets.empty() ? nullptr : widgets.front();
}

UIBase::Node UIBase::TransformButtonDismiss() const {
    // An assigned transform wins over the button's own object; with neither, the result is null.
    if (m_transform_dismiss || !m_button_dismiss) return m_transform_dismiss;
    return &m_button_dismiss->Owner();
}

int UIBase::DepthPanelFore() const {
    return m_panel_fore ? m_panel_fore->Depth() : 0;
}

Engine::Ref<Engine::KitPanel> UIBase::get_front_panel() const {
    const auto panels = Owner().get_components_in_children<Engine::KitPanel>();
    // Negating the depth makes the smallest pair the frontmost panel, and the name settles ties:
    // depth 5 "B", 9 "C" and 9 "A" give "A".
    const auto front = std::ranges::min_element(
        panels, {}, [](const auto& panel) { return std::pair(-panel->Depth(), panel->Name()); });
    return front == panels.end() ? nullptr : *front;
}

int UIBase::get_front_panel_depth() const {
    const auto panel = get_front_panel();
    return panel ? panel->Depth() : 0;
}

bool UIBase::is_occluded(const Engine::Ref<UIBase>& other) const {
    // The other view must be strictly deeper, so a view compared with itself, as the active popup
    // is in is_occluded_by_popup, is not occluded. A view in transition is not occluded either.
    return other && !other->IsDismissInProgress() && IsIdle() && other->DepthPanelFore() > DepthPanelFore();
}

bool UIBase::is_occluded_by_popup() const {
    return is_occluded(PopupManager::get_active());
}

bool UIBase::is_occluded_by_screen() const {
    return is_occluded(ScreenManager::get_active());
}

bool UIBase::is_occluded_by_tutorial() const {
    return is_occluded(TutorialManager::get_active());
}

void UIBase::start_timer(const Label& label, double seconds) {
    if (!IsActiveAndEnabled()) return;
    // With no time left the label is set to 0 and any running countdown stopped, without a call to
    // on_timer_complete.
    if (!label || seconds <= 0) return stop_timer(label, true);
    CoroutineHelper::start_coroutine(this, timer_routine(label, seconds), m_label_coroutines[label.get()]);
}

void UIBase::start_timer(const std::vector<Label>& labels) {
    for (const Label& label : labels) start_timer(label);
}

void UIBase::start_timer(const std::vector<Label>& labels, double seconds) {
    for (const Label& label : labels) start_timer(label, seconds);
}

void UIBase::stop_timer(const Label& label, bool reset) {
    if (!label) return;
    if (reset) UIHelper::set_timer(label, 0);
    // For a label that never had a countdown, the lookup adds an empty slot.
    stop_coroutine(m_label_coroutines[label.get()]);
}

Engine::Routine UIBase::timer_routine(Label label, double seconds) {
    label->Owner().set_active(true);
    UIHelper::set_timer(label, seconds, get_timer_format(label));
    co_await Wait::frame();

    while (label && seconds > 0) {
        // The seconds passed in serve only for the first frame; from here get_timer_seconds
        // decides. The base returns 0, so a view that does not override it sees its countdown end
        // on this first pass.
        seconds = get_timer_seconds(label);
        UIHelper::set_timer(label, seconds, get_timer_format(label));
        on_timer_changed(label, seconds);
        co_await Wait::seconds(countdown_step(seconds));
    }
    UIHelper::set_timer(label, 0, get_timer_format(label));
    co_await UIManager::WAIT_FOR_TIMER;
    on_timer_complete(label);
}

void UIBase::show_flyoff_text(std::string text, const Node& origin, float delay) {
    const double now = Engine::FrameTime::Time();
    // The cooldown is static, so one view's text holds back those of the others: a flyoff at 10
    // that reports 1.5 seconds drops requests until 11.5.
    if (now < s_flyoff_cooldown_end) return;

    FlyoffManager::Options options;
    options.BezierOptions.Start = origin;
    options.Text = std::move(text);
    options.ShowDelay = delay;
    s_flyoff_cooldown_end = now + FlyoffManager::show_text_up_flyoff(options, FlyoffDepth());
}

}  // namespace Trel
