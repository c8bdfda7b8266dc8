/*
 * Runs the feedback form from the click on send to its closing. A click checks the network, then
 * start_send() launches send_routine(), which cleans the fields, validates them, hands the mail to
 * UserFeedback and waits frame by frame. The answer comes through on_send_complete_event, whose
 * listener records any error and clears s_is_sending, and that ends the wait. Progress and outcome
 * live in static members, so the listener must stay subscribed while a send runs. A refused field
 * brings the form back, whereas a finished send closes it whether or not it succeeded.
 */
#include "ui/feedback/screen_user_feedback.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "engine/device/settings.h"
#include "engine/kit/controls/kit_input.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/foundation/text/string_extensions.h"
#include "framework/services/network/network_state_manager.h"
#include "game/spine/main/main_state.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {

namespace {

using Engine::Wait;
using Ostrik::UserFeedback;

// Drops each listed character wherever it stands: "a b\r\n" without " \r\n" becomes "ab".
std::string without(std::string_view text, std::string_view characters) {
    std::string kept;
    for (char c : text)
        if (characters.find(c) == std::string_view::npos) kept += c;
    return kept;
}

// The generic body counts as unwritten, in any letter case.
bool is_generic_body(std::string_view body) {
    return Engine::equals_ignore_case(body, UserFeedback::GENERIC_BODY);
}

}  // namespace

void ScreenUserFeedbackBase::describe(Engine::TypeInfo<ScreenUserFeedbackBase>& type) {
    type.base<ScreenBase>()
        .field("m_button_developer", &ScreenUserFeedbackBase::m_button_developer)
        .field("m_display_message", &ScreenUserFeedbackBase::m_display_message)
        .field("m_display_sending", &ScreenUserFeedbackBase::m_display_sending)
        .field("m_spinner", &ScreenUserFeedbackBase::m_spinner)
        .field("m_input_body", &ScreenUserFeedbackBase::m_input_body)
        .field("m_input_email", &ScreenUserFeedbackBase::m_input_email)
        .field("m_input_subject", &ScreenUserFeedbackBase::m_input_subject)
        .field("m_label_sending", &ScreenUserFeedbackBase::m_label_sending)
        .method("on_send_click", &ScreenUserFeedbackBase::on_send_click)
        .method("on_developer_click", &ScreenUserFeedbackBase::on_developer_click);
}

// A missing input reads as empty text, so the matching check refuses the form instead of the call
// failing.
std::string ScreenUserFeedbackBase::text_of(const Engine::Ref<Engine::KitInput>& input) const {
    return input ? input->Text() : std::string();
}

void ScreenUserFeedbackBase::set_text(const Engine::Ref<Engine::KitInput>& input, std::string_view text) {
    if (input) input->set_text(text);
}

void ScreenUserFeedbackBase::clear_fields() {
    for (const auto& input : {m_input_subject, m_input_email, m_input_body}) set_text(input, "");
}

void ScreenUserFeedbackBase::show_sending(bool is_sending) {
    if (m_display_message) m_display_message->set_active(!is_sending);
    if (m_display_sending) m_display_sending->set_active(is_sending);
    if (m_spinner) m_spinner->set_active(is_sending);
}

void ScreenUserFeedbackBase::on_create() {
    ScreenBase::on_create();
    // The one address that the field suggests and that no check accepts.
    if (m_input_email) m_input_email->set_default_text(std::string(Ostrik::StringExtensions::GENERIC_EMAIL_FORMAT));
}

void ScreenUserFeedbackBase::on_show_start() {
    ScreenBase::on_show_start();
    // The recipients are set on the shared UserFeedback instance at each showing, before a send
    // can start from this form.
    UserFeedback::Instance().set_target_editor_email(EditorEmail());
    UserFeedback::Instance().set_target_developer_email(DeveloperEmail());
    if (m_button_developer) m_button_developer->set_active(Engine::Device::IsDebugBuild());
    show_sending(false);
    // The flag starts true and turns false with the first send, so from then on showing the form
    // no longer clears it here.
    if (s_clear_fields) clear_fields();
}

void ScreenUserFeedbackBase::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    clear_fields();
}

void ScreenUserFeedbackBase::add_listeners() {
    ScreenBase::add_listeners();
    UserFeedback::on_send_complete_event.subscribe(this, &ScreenUserFeedbackBase::on_send_complete_listener);
}

// Undoes add_listeners() in reverse order: the form's own subscription first, then the base.
void ScreenUserFeedbackBase::remove_listeners() {
    UserFeedback::on_send_complete_event.unsubscribe(this, &ScreenUserFeedbackBase::on_send_complete_listener);
    ScreenBase::remove_listeners();
}

// Empty handles are excluded first, since an empty one would equal an empty m_send_routine.
bool ScreenUserFeedbackBase::is_active(const Slot& routine) const {
    return (routine && routine == m_send_routine) || ScreenBase::is_active(routine);
}

void ScreenUserFeedbackBase::on_stop_all_coroutines() {
    ScreenBase::on_stop_all_coroutines();
    // The stopped routine must not remain in the slot, or is_active() would still report it.
    m_send_routine = {};
}

bool ScreenUserFeedbackBase::validate_body() const {
    // Trimmed before the test, so blanks alone do not count as a message.
    const std::string body(Engine::trim(text_of(m_input_body)));
    return !body.empty() && !is_generic_body(body);
}

// Tests only for emptiness. send_routine() trims the field beforehand, so a subject of blanks is
// refused there too.
bool ScreenUserFeedbackBase::validate_subject() const {
    return !text_of(m_input_subject).empty();
}

// Wants both an '@' and a '.' somewhere in the text: "a@b" is refused for lacking the dot.
bool ScreenUserFeedbackBase::validate_email() const {
    const std::string email = text_of(m_input_email);
    return !email.empty() && !Engine::equals_ignore_case(email, Ostrik::StringExtensions::GENERIC_EMAIL_FORMAT) &&
           email.find('@') != std::string::npos && email.find('.') != std::string::npos;
}

void ScreenUserFeedbackBase::build_body_text(std::string& builder) const {
    // The player's words are escaped before any markup of ours is added.
    builder += UserFeedback::escape_html(Engine::trim(text_of(m_input_body)));
    builder += UserFeedback::SEPARATOR;
    builder += "Email: " + UserFeedback::escape_html(Engine::trim(text_of(m_input_email)));
}

std::string ScreenUserFeedbackBase::get_body_text() const {
    std::string builder;
    build_body_text(builder);
    return std::string(Engine::trim(builder));
}

// Without a network the form stays as it is, and the notice appears only while the game is
// playable.
void ScreenUserFeedbackBase::on_send_click() {
    if (!Ostrik::NetworkStateManager::isConnected()) {
        if (MainState::IsGamePlayable()) FlyoffManager::show_flyoff_no_internet();
        return;
    }
    start_send();
}

void ScreenUserFeedbackBase::start_send() {
    // The mailer answers nothing to a mail asked for while another is on its way.
    if (UserFeedback::Instance().IsSending()) return;
    s_clear_fields = false;
    // The handle goes to m_send_routine, which is_active() compares against.
    Ostrik::CoroutineHelper::start_coroutine(this, send_routine(), m_send_routine);
}

// Fills in what is missing so that the mail can pass validation: a body, a sender from the
// settings if the present one is invalid, and the editor's address as the subject. The send then
// takes the normal path.
void ScreenUserFeedbackBase::on_developer_click() {
    std::string body(Engine::trim(text_of(m_input_body)));
    if (body.empty() || is_generic_body(body)) set_text(m_input_body, "Developer Mail");
    set_text(m_input_email, without(Engine::trim(text_of(m_input_email)), " \r\n"));
    if (!validate_email()) set_text(m_input_email, Engine::Settings::get("feedback.developer_own_email"));
    set_text(m_input_subject, EditorEmail());
    on_send_click();
}

Engine::Routine ScreenUserFeedbackBase::send_routine() {
    disable_input(&Owner());
    // Gives input back on each way out, including the early co_return and the destruction of a
    // suspended routine. It goes through the screen pointer, so the screen must still exist at
    // that point.
    struct InputRelease {
        ScreenUserFeedbackBase* screen;
        ~InputRelease() { screen->enable_input(&screen->Owner()); }
    } const release{this};

    // The cleaned text is written back into the inputs, because the checks and the mail read it
    // again from there. Line breaks are dropped from subject and address to keep each on one line.
    set_text(m_input_body, Engine::trim(text_of(m_input_body)));
    set_text(m_input_subject, without(Engine::trim(text_of(m_input_subject)), "\r\n"));
    set_text(m_input_email, without(Engine::trim(text_of(m_input_email)), " \r\n"));
    show_sending(true);

    // Stops at the first problem in the order body, subject, address, so the player gets one
    // message at a time.
    const char* failure = !validate_body()      ? "ERROR_INVALID_FEEDBACK_BODY"
                          : !validate_subject() ? "ERROR_INVALID_FEEDBACK_SUBJECT"
                          : !validate_email()   ? "ERROR_INVALID_FEEDBACK_EMAIL"
                                                : nullptr;
    if (failure) {
        // The label in the sending display stands in when the generic popup is not available.
        if (PopupManager::IsPopupGenericAvailable())
            PopupManager::show_generic_message_popup(Engine::Localization::Get("TITLE_ERROR"),
                                                     Engine::Localization::Get(failure));
        else if (m_label_sending)
            m_label_sending->set_text(Engine::Localization::Get(failure));
        if (m_spinner) m_spinner->set_active(false);
        // Two seconds leave time to read the message before the form returns with the player's
        // text.
        co_await Wait::seconds(2);
        show_sending(false);
        co_return;
    }

    if (m_label_sending) m_label_sending->set_text(Engine::Localization::Get("DESCRIPTION_SEND_FEEDBACK_INFO"));
    // A frame passes before the send, so that the sending text can be drawn first.
    co_await Wait::frame();
    // Reset before the call: an answer arriving during send_feedback() would otherwise be
    // overwritten, and the loop below would go on waiting for it.
    s_is_sending = true;
    s_fail_count = 0;
    s_error_string.clear();
    UserFeedback::Instance().send_feedback(text_of(m_input_email), text_of(m_input_subject), text_of(m_input_body),
                                           get_body_text(), {});
    while (s_is_sending) co_await Wait::frame();

    if (!s_error_string.empty()) Ostrik::DebugManager::log_error("ScreenSendFeedback", s_error_string);
    if (m_spinner) m_spinner->set_active(false);
    if (m_label_sending)
        m_label_sending->set_text(Engine::Localization::Get(s_fail_count > 0 ? "DESCRIPTION_SEND_FEEDBACK_ERROR"
                                                                             : "DESCRIPTION_SEND_FEEDBACK_SUCCESS"));
    co_await Wait::seconds(2);
    dismiss(Source::ScreenSendFeedbackButtonSend);
}

// A code other than Valid counts as a failure, and its name is kept for the log. send_routine()
// picks up the result when it next tests s_is_sending.
void ScreenUserFeedbackBase::on_send_complete_listener(UserFeedback::ErrorCodes error_code, const std::string&) {
    if (error_code != UserFeedback::ErrorCodes::Valid) {
        s_error_string = Engine::enum_name(error_code);
        ++s_fail_count;
    }
    s_is_sending = false;
}

std::string ScreenUserFeedback::EditorEmail() const {
    return Engine::Settings::get(EDITOR_EMAIL_SETTING);
}

std::string ScreenUserFeedback::DeveloperEmail() const {
    return Engine::Settings::get(DEVELOPER_EMAIL_SETTING);
}

}  // namespace Trel
