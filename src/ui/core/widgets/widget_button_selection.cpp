/*
 * Keeps one selected button per group of siblings and, for the screen buttons, ties that selection
 * to the screen being shown. Changes pass through set_selected, which stores the state, calls the
 * on_selection_changed hook, redraws and then raises a static event. Every listening button hears
 * that event, and a selected sibling answers by dropping its own selection without raising
 * another. The screen version uses the hook to open its screen or go home, and listens to screen
 * events to follow navigation that began elsewhere.
 */
#include "ui/core/widgets/widget_button_selection.h"

#include "engine/core/reflection/type_info.h"
#include "framework/services/session/session_manager.h"
#include "ui/core/screens/screen_manager.h"

namespace Trel {

namespace {

// Lets a button leave out one of its looks: an unassigned node is skipped.
void set_active(const WidgetBase::Node& display, bool is_active) {
    if (display) display->set_active(is_active);
}

}  // namespace

void WidgetButtonSelection::describe(Engine::TypeInfo<WidgetButtonSelection>& type) {
    type.base<WidgetBase>()
        .field("m_click_behavior", &WidgetButtonSelection::m_click_behavior)
        .field("m_display_available", &WidgetButtonSelection::m_display_available)
        .field("m_display_unavailable", &WidgetButtonSelection::m_display_unavailable)
        .field("m_display_selected", &WidgetButtonSelection::m_display_selected)
        .field("m_is_available", &WidgetButtonSelection::m_is_available)
        .method("on_click", &WidgetButtonSelection::on_click);
}

// The flag changes before the deselection, so the redraw inside set_selected already shows the
// unavailable look. Losing availability also ends the selection, and listeners are told through
// the usual event.
void WidgetButtonSelection::set_is_available(bool is_available) {
    if (m_is_available == is_available) return;
    m_is_available = is_available;
    if (!is_available) set_selected(false);
    refresh();
}

// The early return also ends loops: the hook may open a screen whose show event calls back here,
// and by then m_is_selected already holds the new value. The event goes last, so listeners find
// the state and look up to date.
void WidgetButtonSelection::set_selected(bool is_selected) {
    if (m_is_selected == is_selected) return;
    m_is_selected = is_selected;
    on_selection_changed();
    refresh();
    on_widget_button_selection_event.raise(this);
}

// In Select mode a click on the selected button changes nothing; in Toggle mode the same click
// deselects it.
void WidgetButtonSelection::on_click() {
    if (!m_is_available) return;
    set_selected(m_click_behavior == ClickBehavior::Toggle ? !m_is_selected : true);
}

// Exactly one of the three conditions holds at a time. Availability wins: an unavailable button
// shows that look even if it is selected.
void WidgetButtonSelection::refresh() {
    WidgetBase::refresh();
    set_active(m_display_unavailable, !m_is_available);
    set_active(m_display_available, m_is_available && !m_is_selected);
    set_active(m_display_selected, m_is_available && m_is_selected);
}

void WidgetButtonSelection::add_listeners() {
    WidgetBase::add_listeners();
    Ostrik::SessionManager::OnApplicationResumeEvent().subscribe(
        this, &WidgetButtonSelection::on_application_resume_listener);
    // The event is static and shared by every group, so the listener has to filter by parent.
    on_widget_button_selection_event.subscribe(this, &WidgetButtonSelection::on_widget_button_selection_listener);
}

void WidgetButtonSelection::remove_listeners() {
    WidgetBase::remove_listeners();
    Ostrik::SessionManager::OnApplicationResumeEvent().unsubscribe(
        this, &WidgetButtonSelection::on_application_resume_listener);
    on_widget_button_selection_event.unsubscribe(this, &WidgetButtonSelection::on_widget_button_selection_listener);
}

void WidgetButtonSelection::on_application_resume_listener(bool /*is_new_session_on_return*/) {
    refresh();
}

// With A selected and B clicked under the same parent, B raises the event and A gets past these
// checks and deselects. B skips its own event, and a deselection elsewhere is ignored because that
// widget is no longer selected.
void WidgetButtonSelection::on_widget_button_selection_listener(const Engine::Ref<WidgetButtonSelection>& widget) {
    if (!widget || widget.get() == this) return;
    if (widget->Owner().Parent() != Owner().Parent() || !widget->IsSelected() || !m_is_selected) return;
    // Quietly: the sibling has told everyone already.
    m_is_selected = false;
    // Raised just around the hook, so that an override can tell this case from a deselection by
    // the player.
    m_is_deselected_by_sibling = true;
    on_selection_changed();
    m_is_deselected_by_sibling = false;
    refresh();
}

void WidgetButtonSelectionScreen::describe(Engine::TypeInfo<WidgetButtonSelectionScreen>& type) {
    type.base<WidgetButtonSelection>()
        .field("m_screen_id", &WidgetButtonSelectionScreen::m_screen_id)
        .field("m_source", &WidgetButtonSelectionScreen::m_source)
        .field("m_anchor_hint", &WidgetButtonSelectionScreen::m_anchor_hint);
}

// Drops clicks during a screen transition or within SCREEN_BUFFER of a screen change. Calls to
// set_selected from the screen listeners do not pass through here and are not held back.
void WidgetButtonSelectionScreen::on_click() {
    const auto active = ScreenManager::get_active();
    if (active && active->IsTransitioning()) return;
    if (ScreenManager::is_any_recent(SCREEN_BUFFER)) return;
    WidgetButtonSelection::on_click();
}

// Catches up with screen changes missed while disabled. The selection is set from the active
// screen, so the hook finds the two in agreement and neither opens a screen nor goes home.
void WidgetButtonSelectionScreen::on_enable() {
    WidgetButtonSelection::on_enable();
    if (m_screen_id.IsNull()) return set_is_available(false);
    // Redraws just when the button was unavailable before; set_selected below redraws by itself if
    // the selection changes.
    if (!std::exchange(m_is_available, true)) refresh();
    set_selected(ScreenManager::is_active(m_screen_id));
}

void WidgetButtonSelectionScreen::add_listeners() {
    WidgetButtonSelection::add_listeners();
    ScreenBase::on_screen_dismiss_event.subscribe(this, &WidgetButtonSelectionScreen::on_screen_dismiss_listener);
    ScreenBase::on_screen_show_event.subscribe(this, &WidgetButtonSelectionScreen::on_screen_show_listener);
}

void WidgetButtonSelectionScreen::remove_listeners() {
    ScreenBase::on_screen_show_event.unsubscribe(this, &WidgetButtonSelectionScreen::on_screen_show_listener);
    ScreenBase::on_screen_dismiss_event.unsubscribe(this, &WidgetButtonSelectionScreen::on_screen_dismiss_listener);
    WidgetButtonSelection::remove_listeners();
}

// Acts when selection and active screen disagree. Selected with the screen not active opens it;
// deselected with the screen still active goes home. When they agree, as after a sync from the
// screen's state, nothing happens.
void WidgetButtonSelectionScreen::on_selection_changed() {
    const bool is_active = ScreenManager::is_active(m_screen_id);
    if (m_is_selected && !is_active) return ScreenManager::show(m_screen_id, {m_source, get_screen_args()});
    // The sibling's screen is on its way, and going home would close it.
    if (!m_is_selected && is_active && !IsDeselectedBySibling()) ScreenManager::go_back_to_home({m_source});
}

// Selects the button when its screen was opened by other means, such as code or another button. If
// the button is already selected, set_selected returns at once.
void WidgetButtonSelectionScreen::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (screen && screen->ResourceID() == m_screen_id) set_selected(true);
}

void WidgetButtonSelectionScreen::on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen) {
    if (screen && screen->ResourceID() == m_screen_id) set_selected(false);
}

}  // namespace Trel
