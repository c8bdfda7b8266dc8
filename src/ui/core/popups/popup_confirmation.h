#pragma once

#include "ui/core/popups/popup_generic_message.h"

namespace Trel {

/// A question. Its first callback argument confirms, its second declines; a show runs at most one of them, once.
class PopupConfirmation : public PopupGenericMessage {
public:
    enum class State { Invalid = -1, Confirmed, Declined };

    static inline Engine::Event<> editor_on_popup_confirmation_confirm_event;
    static inline Engine::Event<> editor_on_popup_confirmation_decline_event;

    static void describe(Engine::TypeInfo<PopupConfirmation>& type);

    State DecisionState() const { return m_decision_state; }
    /// Confirming closes it, and the callback runs once it has left the stack.
    bool DismissOnConfirm() const { return m_dismiss_on_confirm; }
    Node TransformButtonConfirm() const;
    virtual Source UISourceConfirm() const { return Source::PopupConfirmationButtonConfirm; }
    virtual Source UISourceDecline() const { return Source::PopupConfirmationButtonDecline; }

    void show(const Args& args) override;
    using PopupGenericMessage::invoke_show;
    void invoke_show(Engine::Action<> on_confirm, Engine::Action<> on_decline, const Args& args);
    /// Declines.
    bool navigate_backwards() override;
    virtual void on_confirm_click();
    virtual void on_decline_click();
    void invoke_callback();

protected:
    void on_dismiss_start() override;
    virtual void clear_callbacks() { m_on_confirm = m_on_decline = nullptr; }

private:
    bool m_dismiss_on_confirm = false;
    Button m_button_confirm;
    Engine::Action<> m_on_confirm, m_on_decline;
    State m_decision_state = State::Invalid;
};

}  // namespace Trel
