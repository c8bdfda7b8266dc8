/*
 * Asks a question and runs the callback that fits the answer. `invoke_show` stores both callbacks
 * and resets the decision, a click records the decision, and `invoke_callback` runs the match.
 * When confirming dismisses, that last step is left to `PopupManager`, which takes it after the
 * dismissal.
 */
#include "ui/core/popups/popup_confirmation.h"

#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/kit/controls/kit_button.h"

namespace Trel {

using Engine::Action;

void PopupConfirmation::describe(Engine::TypeInfo<PopupConfirmation>& type) {
    type.base<PopupGenericMessage>()
        .field("m_dismiss_on_confirm", &PopupConfirmation::m_dismiss_on_confirm)
        .field("m_button_confirm", &PopupConfirmation::m_button_confirm)
        .method("on_confirm_click", &PopupConfirmation::on_confirm_click)
        .method("on_decline_click", &PopupConfirmation::on_decline_click);
}

UIBase::Node PopupConfirmation::TransformButtonConfirm() const {
    return m_button_confirm ? &m_button_confirm->Owner() : nullptr;
}

void PopupConfirmation::show(const Args& args) {
    if (args.size() < 2) return;
    auto callbacks = args.find_all<Action<>>();
    // Pads with empty callbacks, so a show with only a confirm action still has a second one to
    // pass on.
    callbacks.resize(2);
    invoke_show(callbacks[0], callbacks[1], args);
}

void PopupConfirmation::invoke_show(Action<> on_confirm, Action<> on_decline, const Args& args) {
    m_on_confirm = std::move(on_confirm);
    m_on_decline = std::move(on_decline);
    m_decision_state = State::Invalid;
    PopupGenericMessage::show(args);
}

bool PopupConfirmation::navigate_backwards() {
    if (IsDismissInProgress()) return true;
    // The dismiss may clear it.
    const Action<> on_decline = m_on_decline;
    if (!PopupGenericMessage::navigate_backwards()) return false;
    // The dismissal just begun may have emptied the callbacks in `on_dismiss_start`, and
    // `on_decline_click` needs this one.
    m_on_decline = on_decline;
    on_decline_click();
    return true;
}

void PopupConfirmation::on_confirm_click() {
    // The buttons still take taps while it fades, and these must not change the answer.
    if (IsDismissInProgress()) return;
    m_decision_state = State::Confirmed;
    if (Engine::Device::IsEditor()) editor_on_popup_confirmation_confirm_event.raise();
    if (m_dismiss_on_confirm) {
        wait_to_dismiss(UISourceConfirm());
    } else {
        invoke_callback();
    }
}

void PopupConfirmation::on_decline_click() {
    // Only a dismissal by confirming blocks a decline. One begun by `navigate_backwards` must
    // pass, since that calls here after the dismissal has started.
    if (IsDismissInProgress() && DismissSource() == UISourceConfirm()) return;
    m_decision_state = State::Declined;
    if (Engine::Device::IsEditor()) editor_on_popup_confirmation_decline_event.raise();
    // The callback comes before the dismissal. If it shows this popup again, `invoke_show` sets
    // the state to `Invalid` and the check below keeps the popup open.
    invoke_callback();
    // It stays when the callback has put another question.
    if (m_decision_state == State::Declined) wait_to_dismiss(UISourceDecline());
}

void PopupConfirmation::invoke_callback() {
    // Taken out first, since a callback may show this popup again with new ones.
    const Action<> on_confirm = m_on_confirm, on_decline = m_on_decline;
    clear_callbacks();
    if (m_decision_state == State::Confirmed) on_confirm();
    if (m_decision_state == State::Declined) on_decline();
}

void PopupConfirmation::on_dismiss_start() {
    PopupGenericMessage::on_dismiss_start();
    // With `m_dismiss_on_confirm` the callbacks must outlive the dismissal, because the manager
    // runs the confirmed one at its end.
    if (!m_dismiss_on_confirm) clear_callbacks();
}

}  // namespace Trel
