/*
 * Declares a form that leaves the staff's addresses to its subclass and does the checks, sending
 * and closing itself. The public click handlers lead to the private send_routine(), which keeps
 * its progress in statics until the listener reports back.
 */
#pragma once

#include <string>

#include "framework/services/feedback/user_feedback.h"
#include "ui/core/screens/screen_base.h"

namespace Engine {
class KitInput;
}

namespace Trel {

/// The form on which the player writes to support: address, subject and message, then a sending display and the
/// result, after which it closes.
class ScreenUserFeedbackBase : public ScreenBase {
public:
    static void describe(Engine::TypeInfo<ScreenUserFeedbackBase>& type);

    // Subclasses supply the addresses. The base passes them to UserFeedback at each showing and
    // also uses the editor's as the subject of a developer mail.
    virtual std::string EditorEmail() const = 0;
    virtual std::string DeveloperEmail() const = 0;

    void on_send_click();
    void on_developer_click();
    // Ends the wait of send_routine(); without this call the form would stay in its sending
    // display.
    void on_send_complete_listener(Ostrik::UserFeedback::ErrorCodes error_code, const std::string& text);

    // Appends to `builder`, and get_body_text() trims the result. An override that adds player
    // text has to escape it, as the base does.
    virtual void build_body_text(std::string& builder) const;
    std::string get_body_text() const;
    bool validate_body() const;
    bool validate_subject() const;
    bool validate_email() const;

    // Turns true just before a mail is handed over and false with its answer.
    static bool IsSending() { return s_is_sending; }

protected:
    Source UISourceDismiss() const override { return Source::ScreenSendFeedbackButtonDismiss; }
    void on_create() override;
    void on_show_start() override;
    void on_dismiss_start() override;
    void add_listeners() override;
    void remove_listeners() override;
    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

private:
    Engine::Routine send_routine();
    void start_send();
    void clear_fields();
    std::string text_of(const Engine::Ref<Engine::KitInput>& input) const;
    void set_text(const Engine::Ref<Engine::KitInput>& input, std::string_view text);
    void show_sending(bool is_sending);

    static inline bool s_is_sending = false;
    // Reset together with the error text before each mail is handed over.
    static inline int s_fail_count = 0;
    static inline std::string s_error_string;
    static inline bool s_clear_fields = true;

    Node m_button_developer, m_display_message, m_display_sending, m_spinner;
    Engine::Ref<Engine::KitInput> m_input_body, m_input_email, m_input_subject;
    Label m_label_sending;
    Slot m_send_routine;
};

/// The game's form, with the staff's addresses from the settings.
class ScreenUserFeedback : public ScreenUserFeedbackBase {
public:
    static constexpr std::string_view EDITOR_EMAIL_SETTING = "feedback.editor_emails";
    static constexpr std::string_view DEVELOPER_EMAIL_SETTING = "feedback.developer_emails";

    static void describe(Engine::TypeInfo<ScreenUserFeedback>& type) { type.base<ScreenUserFeedbackBase>(); }

    std::string EditorEmail() const override;
    std::string DeveloperEmail() const override;
};

}  // namespace Trel
