/*
 * Lets a support admin log in, put together a gift for a player and send it as a user packet,
 * followed by a mailed receipt. The form has two steps: on_validate_click freezes the input into
 * m_packet and m_user_id, and on_send_click sends just that, so edits to the form call invalidate
 * and ask for a new validation. send_routine drives the sending, first post and then
 * receipt_routine, and waits on static flags that the callbacks clear. refresh_displays and
 * refresh_form_buttons derive what is visible from the login, advanced and valid flags and must
 * follow a change to them.
 */
#include "ui/support/screen_customer_service.h"

#include "engine/core/data/bytes.h"
#include "engine/core/data/json.h"
#include "engine/core/reflection/type_info.h"
#include "engine/core/text/format.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "engine/crypto/hash.h"
#include "engine/device/preferences.h"
#include "engine/device/protected_store.h"
#include "engine/device/settings.h"
#include "engine/kit/controls/kit_input.h"
#include "engine/kit/controls/kit_toggle.h"
#include "engine/kit/layout/kit_layout.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/net/mail.h"
#include "framework/config/ab_variables.h"
#include "framework/diagnostics/errors/error_display.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/services/feedback/user_feedback.h"
#include "framework/services/packets/user_packet_manager.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/rewards/rewardable.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/spine/text/string_helper.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/scroll/scroll_view_layout.h"
#include "ui/core/scroll/scrollable_rows.h"
#include "ui/hud/bars/hud.h"

namespace Trel {

namespace {

using Engine::Wait;

// Returns its own string, so it can be given a temporary such as the result of text_of.
std::string trimmed(std::string_view text) {
    return std::string(Engine::trim(text));
}

std::string text_of(const Engine::Ref<Engine::KitInput>& input) {
    return input ? input->Text() : std::string();
}

void set_active(const UIBase::Node& node, bool active) {
    if (node) node->set_active(active);
}

}  // namespace

// Reflection knows only the members listed here, so a new input or click handler needs an entry
// too.
void WidgetRewardCSToolAdmin::describe(Engine::TypeInfo<WidgetRewardCSToolAdmin>& type) {
    type.base<WidgetBase>()
        .field("m_label_unique_id", &WidgetRewardCSToolAdmin::m_label_unique_id)
        .field("m_input_value", &WidgetRewardCSToolAdmin::m_input_value)
        .method("on_input_value_change", &WidgetRewardCSToolAdmin::on_input_value_change)
        .method("on_remove_click", &WidgetRewardCSToolAdmin::on_remove_click);
}

// Rows are pooled: a null rewardable hides the row, and a real one turns it back on and overwrites
// the old value and ID.
void WidgetRewardCSToolAdmin::populate(std::shared_ptr<IRewardable> rewardable, double value) {
    m_rewardable = std::move(rewardable);
    Owner().set_active(static_cast<bool>(m_rewardable));
    if (!m_rewardable) return;
    if (m_input_value) m_input_value->set_text(StringHelper::build_string(value, 0, {}, 2, true));
    if (m_label_unique_id) m_label_unique_id->set_text(m_rewardable->UniqueID());
}

// Gives the row's part of the packet as the ID, a comma and a space, then the rewardable's own
// data. If the text is no number or the rewardable returns no data for it, the input is emptied to
// show the admin which row failed, and on_validate_click rejects the form.
std::optional<std::string> WidgetRewardCSToolAdmin::get_reward_data() {
    const auto value = Engine::parse_double(trimmed(text_of(m_input_value)));
    if (m_rewardable && value) {
        const auto data = m_rewardable->get_reward_data(*value);
        if (data && !data->empty()) return m_rewardable->UniqueID() + ", " + *data;
    }
    if (m_input_value) m_input_value->set_text("");
    return std::nullopt;
}

// Read again for the receipt, together with RewardableValue, which returns the text as typed and
// not the parsed number.
std::string WidgetRewardCSToolAdmin::RewardableID() const {
    return m_rewardable ? m_rewardable->UniqueID() : "";
}

std::string WidgetRewardCSToolAdmin::RewardableValue() const {
    return text_of(m_input_value);
}

void WidgetRewardCSToolAdmin::on_input_value_change() {
    on_reward_value_change_event.raise(this);
}

void WidgetRewardCSToolAdmin::on_remove_click() {
    on_reward_remove_event.raise(this);
}

void ScreenCustomerService::describe(Engine::TypeInfo<ScreenCustomerService>& type) {
    type.base<ScreenBase>()
        .field("m_display_login", &ScreenCustomerService::m_display_login)
        .field("m_display_form", &ScreenCustomerService::m_display_form)
        .field("m_display_standard", &ScreenCustomerService::m_display_standard)
        .field("m_display_advanced", &ScreenCustomerService::m_display_advanced)
        .field("m_display_list", &ScreenCustomerService::m_display_list)
        .field("m_display_sending", &ScreenCustomerService::m_display_sending)
        .field("m_display_complete", &ScreenCustomerService::m_display_complete)
        .field("m_display_failed", &ScreenCustomerService::m_display_failed)
        .field("m_error_email", &ScreenCustomerService::m_error_email)
        .field("m_error_password", &ScreenCustomerService::m_error_password)
        .field("m_button_validate", &ScreenCustomerService::m_button_validate)
        .field("m_button_send", &ScreenCustomerService::m_button_send)
        .field("m_sprite_advanced", &ScreenCustomerService::m_sprite_advanced)
        .field("m_sprite_menu", &ScreenCustomerService::m_sprite_menu)
        .field("m_widget_menu", &ScreenCustomerService::m_widget_menu)
        .field("m_input_email", &ScreenCustomerService::m_input_email)
        .field("m_input_password", &ScreenCustomerService::m_input_password)
        .field("m_input_message", &ScreenCustomerService::m_input_message)
        .field("m_input_user_id", &ScreenCustomerService::m_input_user_id)
        .field("m_input_filter", &ScreenCustomerService::m_input_filter)
        .field("m_toggle_remember_me", &ScreenCustomerService::m_toggle_remember_me)
        .field("m_toggle_advisor", &ScreenCustomerService::m_toggle_advisor)
        .field("m_toggle_crate", &ScreenCustomerService::m_toggle_crate)
        .field("m_toggle_currency", &ScreenCustomerService::m_toggle_currency)
        .field("m_toggle_festival", &ScreenCustomerService::m_toggle_festival)
        .field("m_toggle_pack", &ScreenCustomerService::m_toggle_pack)
        .field("m_toggle_rank", &ScreenCustomerService::m_toggle_rank)
        .field("m_list_rewardables", &ScreenCustomerService::m_list_rewardables)
        .field("m_grid_rewards", &ScreenCustomerService::m_grid_rewards)
        .field("m_resource_id_reward", &ScreenCustomerService::m_resource_id_reward)
        .method("on_login_click", &ScreenCustomerService::on_login_click)
        .method("on_type_click", &ScreenCustomerService::on_type_click)
        .method("on_advanced_click", &ScreenCustomerService::on_advanced_click)
        .method("on_rewardable_list_toggle_click", &ScreenCustomerService::on_rewardable_list_toggle_click)
        .method("on_validate_click", &ScreenCustomerService::on_validate_click)
        .method("on_send_click", &ScreenCustomerService::on_send_click)
        .method("on_reset_form_click", &ScreenCustomerService::on_reset_form_click)
        .method("on_reset_all_click", &ScreenCustomerService::on_reset_all_click)
        .method("on_input_filter_changed", &ScreenCustomerService::on_input_filter_changed)
        .method("on_form_input_changed", &ScreenCustomerService::on_form_input_changed);
}

// In lower case because on_login_click lowers the typed address before comparing. An empty setting
// refuses every address.
std::string ScreenCustomerService::EMAIL_SUFFIX() {
    return Engine::to_lower(Engine::Settings::get(Ostrik::UserFeedback::STUDIO_DOMAIN_SETTING));
}

// The setting has four parts split by $: the scheme name, the iteration count, the salt and the
// expected hash, the last two in base64. Anything missing or malformed refuses the password.
bool ScreenCustomerService::is_password_correct(std::string_view password) {
    const auto parts = Engine::split(Engine::Settings::get(PASSWORD_HASH_SETTING), '$');
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256") return false;
    const int iterations = Engine::parse_int(parts[1]).value_or(0);
    const auto salt = Engine::from_base64(parts[2]);
    const auto expected = Engine::from_base64(parts[3]);
    // An empty hash must fail here, because the length of the derived key is taken from it and two
    // empty keys would compare as equal.
    if (iterations <= 0 || !salt || !expected || expected->empty()) return false;
    const auto actual = Engine::Crypto::pbkdf2_sha256(Engine::as_bytes(password), *salt, iterations,
                                                      static_cast<int>(expected->size()));
    // The comparison takes the same time wherever the bytes differ, so its duration tells nothing
    // about the hash.
    return Engine::Crypto::equal_in_constant_time(actual, *expected);
}

// Hides the HUD until on_dismiss_start brings it back, and fills in the remembered login. The
// login flag is not reset, so a screen object shown again while logged in opens on the form.
void ScreenCustomerService::on_show_start() {
    ScreenBase::on_show_start();
    HUD::dismiss(Source::Invalid);
    set_active(m_error_email, false);
    set_active(m_error_password, false);
    const bool remember = Engine::Preferences::get_int(SAVE_KEY_REMEMBER_ME) == 1;
    if (m_toggle_remember_me) m_toggle_remember_me->set_value(remember);
    if (remember) {
        // SAVE_KEY_USER_ID holds the admin's email, not the ID of the player who gets the gift.
        if (m_input_email) m_input_email->set_text(Engine::Preferences::get_string(SAVE_KEY_USER_ID));
        if (m_input_password) m_input_password->set_text(Engine::ProtectedStore::get_string(SAVE_KEY_PASSWORD));
    }
    refresh_displays();
    refresh_form_buttons();
}

void ScreenCustomerService::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    HUD::show(Source::Invalid);
}

// The events belong to the widget classes, not to single rows, so one subscription also covers
// rows created later. remove_listeners must undo the same three.
void ScreenCustomerService::add_listeners() {
    ScreenBase::add_listeners();
    WidgetScrollableRewardable::on_rewardable_selected_event.subscribe(
        this, &ScreenCustomerService::on_rewardable_selected_listener);
    WidgetRewardCSToolAdmin::on_reward_remove_event.subscribe(this, &ScreenCustomerService::on_reward_remove_listener);
    WidgetRewardCSToolAdmin::on_reward_value_change_event.subscribe(
        this, &ScreenCustomerService::on_reward_value_change_listener);
}

void ScreenCustomerService::remove_listeners() {
    WidgetScrollableRewardable::on_rewardable_selected_event.unsubscribe(
        this, &ScreenCustomerService::on_rewardable_selected_listener);
    WidgetRewardCSToolAdmin::on_reward_remove_event.unsubscribe(this,
                                                                &ScreenCustomerService::on_reward_remove_listener);
    WidgetRewardCSToolAdmin::on_reward_value_change_event.unsubscribe(
        this, &ScreenCustomerService::on_reward_value_change_listener);
    ScreenBase::remove_listeners();
}

// Counts the two routines of this screen as active besides those the base class knows.
bool ScreenCustomerService::is_active(const Slot& routine) const {
    return (routine && (routine == m_send_routine || routine == m_receipt_routine)) || ScreenBase::is_active(routine);
}

// Both slots are emptied with the base's routines, so that is_active no longer matches them.
void ScreenCustomerService::on_stop_all_coroutines() {
    ScreenBase::on_stop_all_coroutines();
    m_send_routine = m_receipt_routine = {};
}

// Shows the login or the form, and the standard or the advanced part. It also clears the complete,
// failed and sending displays, which is how the form returns after a gift has been sent. The
// rewardable list is not touched; its own toggle handles it.
void ScreenCustomerService::refresh_displays() {
    set_active(m_display_advanced, m_is_advanced);
    set_active(m_display_standard, !m_is_advanced);
    set_active(m_display_form, m_is_logged_in);
    set_active(m_display_login, !m_is_logged_in);
    set_active(m_display_complete, false);
    set_active(m_display_failed, false);
    set_active(m_display_sending, false);
    set_active(m_widget_menu, false);
}

// Validate and Send take turns: Validate shows until the form is valid, and then Send takes its
// place if the admin is logged in.
void ScreenCustomerService::refresh_form_buttons() {
    set_active(m_button_send, m_is_logged_in && m_is_form_valid);
    set_active(m_button_validate, !m_is_form_valid);
    set_active(m_sprite_advanced, m_is_advanced);
    set_active(m_sprite_menu, !m_is_advanced);
}

void ScreenCustomerService::on_login_click() {
    if (m_is_logged_in) return;
    const std::string email = Engine::to_lower(trimmed(text_of(m_input_email)));
    const std::string suffix = EMAIL_SUFFIX();
    // The address must be longer than the suffix, so the suffix alone is no login: with a suffix
    // of 12 characters, at least 13 are needed.
    const bool email_ok = !suffix.empty() && email.size() > suffix.size() && email.ends_with(suffix);
    const std::string password = trimmed(text_of(m_input_password));
    const bool password_ok = is_password_correct(password);
    m_is_logged_in = email_ok && password_ok;
    // Kept for the receipt, so that it names the address that logged in even if the input changes
    // later.
    if (m_is_logged_in) m_admin_email = email;
    // The two checks are made separately, so both errors can show at once.
    set_active(m_error_email, !email_ok);
    set_active(m_error_password, !password_ok);
    const bool remember = m_toggle_remember_me && m_toggle_remember_me->Value();
    Engine::Preferences::set_int(SAVE_KEY_REMEMBER_ME, remember ? 1 : 0);
    // Email and password are saved only after a login that succeeded; a mistyped one doesn't
    // replace the saved pair.
    if (remember && m_is_logged_in) {
        Engine::Preferences::set_string(SAVE_KEY_USER_ID, email);
        Engine::ProtectedStore::set_string(SAVE_KEY_PASSWORD, password);
    }
    refresh_displays();
    refresh_form_buttons();
}

std::string ScreenCustomerService::selected_rewardable_type() const {
    // The names are the type keys that find_rewardables expects, which need not match the toggle:
    // the festival toggle asks for FestivalReward. The first toggle that is on wins, and an empty
    // string means that none is.
    const std::pair<const Engine::Ref<Engine::KitToggle>*, std::string_view> types[] = {
        {&m_toggle_advisor, "Advisor"},         {&m_toggle_crate, "Crate"}, {&m_toggle_currency, "Currency"},
        {&m_toggle_festival, "FestivalReward"}, {&m_toggle_pack, "Pack"},   {&m_toggle_rank, "Rank"}};
    for (const auto& [toggle, name] : types)
        if (*toggle && (*toggle)->Value()) return std::string(name);
    return {};
}

// Choosing a type also leaves the advanced part, and the list is then filled for the new type.
void ScreenCustomerService::on_type_click() {
    clear_aux();
    refresh_displays();
    refresh_form_buttons();
    refresh_reward_list();
}

// Fills the list from the chosen type and the filter text. Without a type it becomes empty.
void ScreenCustomerService::refresh_reward_list() {
    if (!m_list_rewardables) return;
    ScrollViewLayoutBase::Rows rows;
    const std::string type = selected_rewardable_type();
    // The shared pointers are built with an empty owner: they carry the address but hold no count
    // and delete nothing when the rows go away.
    if (!type.empty())
        for (IRewardable* rewardable : RewardableProviderManager::find_rewardables(type, text_of(m_input_filter)))
            // The providers own the rewardables for as long as the game runs.
            rows.push_back(std::shared_ptr<IRewardable>(std::shared_ptr<void>(), rewardable));
    // An empty list is set up from scratch, while one that already has rows is rebuilt in place.
    if (m_list_rewardables->Data().empty())
        m_list_rewardables->setup(std::move(rows));
    else
        m_list_rewardables->rebuild(std::move(rows));
}

void ScreenCustomerService::dismiss_rewardable_list() {
    if (m_list_rewardables) m_list_rewardables->reset_scroll_position();
    set_active(m_display_list, false);
}

// The rows are refreshed before the list appears, so that it opens with the current type and
// filter.
void ScreenCustomerService::on_rewardable_list_toggle_click() {
    if (m_display_list && m_display_list->IsActiveSelf()) return dismiss_rewardable_list();
    refresh_reward_list();
    set_active(m_display_list, true);
}

void ScreenCustomerService::on_rewardable_selected_listener(const std::shared_ptr<IRewardable>& rewardable) {
    dismiss_rewardable_list();
    // Without a row resource nothing can be created; the list has closed all the same.
    if (m_resource_id_reward.IsNull()) return;
    const auto handle = ResourceManager::create_async<WidgetRewardCSToolAdmin>(
        m_resource_id_reward, m_grid_rewards ? &m_grid_rewards->Owner() : &Owner());
    // The row joins the gift only once it has loaded. Until then validation doesn't see it, and
    // the invalidate at the end withdraws a validation made in the meantime.
    handle.when_done([this, rewardable](const Engine::LoadHandle<WidgetRewardCSToolAdmin>& done) {
        const auto widget = done.Result();
        if (!widget) return;
        widget->populate(rewardable, 0);
        m_widgets_reward.push_back(widget);
        if (m_grid_rewards) m_grid_rewards->reposition();
        // A new line is a change to the gift.
        invalidate();
    });
}

// Called on edits, so it redraws the buttons only when the form goes from valid to invalid. While
// the form is invalid, further calls change nothing.
void ScreenCustomerService::invalidate() {
    const bool was_valid = std::exchange(m_is_form_valid, false);
    if (was_valid) refresh_form_buttons();
}

void ScreenCustomerService::on_reward_remove_listener(const Engine::Ref<WidgetRewardCSToolAdmin>& widget) {
    // The row leaves the list before it goes to the pool, so validation and the receipt never read
    // a row that has been given back.
    std::erase(m_widgets_reward, widget);
    if (widget) widget->return_to_pool();
    if (m_grid_rewards) m_grid_rewards->reposition();
    invalidate();
}

void ScreenCustomerService::on_reward_value_change_listener(const Engine::Ref<WidgetRewardCSToolAdmin>&) {
    // A value that changes while a packet is on its way doesn't withdraw the validation.
    if (!s_is_sending_packet) invalidate();
}

// The filter isn't part of the gift, yet a change to it asks for a new validation like other
// edits.
void ScreenCustomerService::on_input_filter_changed() {
    invalidate();
    refresh_reward_list();
}

void ScreenCustomerService::on_form_input_changed() {
    // Send takes what was validated; an edit since would go out unseen.
    invalidate();
}

// Builds the packet afresh and decides whether it may be sent. That takes a player ID and rows
// that all give data; the message is optional and is added only if it isn't blank.
void ScreenCustomerService::on_validate_click() {
    m_packet.clear();
    std::string rewards;
    bool rewards_pass = true;
    // Each row adds a bar and its data: rows A and B give "|A, x|B, y", and no rows give an empty
    // string, which passes. The loop goes on after a failure so that every bad row gets its input
    // emptied in one go.
    for (const auto& widget : m_widgets_reward) {
        if (!widget) continue;
        if (const auto data = widget->get_reward_data())
            rewards += "|" + *data;
        else
            rewards_pass = false;
    }
    if (rewards_pass) m_packet["rewards"] = rewards;
    const std::string message = trimmed(text_of(m_input_message));
    if (!message.empty()) m_packet["message"] = message;
    // post sends this copy and not the input, so the packet goes to the ID that was validated.
    m_user_id = trimmed(text_of(m_input_user_id));
    m_is_form_valid = rewards_pass && !m_user_id.empty();
    refresh_form_buttons();
}

// Nothing starts unless the form is valid, even if the click arrives after an edit has withdrawn
// the validation.
void ScreenCustomerService::on_send_click() {
    if (!m_is_form_valid) return;
    Ostrik::CoroutineHelper::start_coroutine(this, send_routine(), m_send_routine);
}

// Sends the gift, then the receipt. The form is hidden meanwhile and comes back at once only on
// failure; after a success it stays hidden until refresh_displays runs again, for instance through
// a reset.
Engine::Routine ScreenCustomerService::send_routine() {
    disable_input(&Owner());
    // A guard rather than a call at the end: its destructor enables input again on the early
    // return, on the normal end, and when the coroutine is destroyed while it waits.
    struct InputRelease {
        ScreenCustomerService* screen;
        ~InputRelease() { screen->enable_input(&screen->Owner()); }
    } const release{this};

    set_active(m_display_complete, false);
    set_active(m_display_failed, false);
    set_active(m_display_form, false);
    set_active(m_display_sending, true);
    post();
    while (s_is_sending_packet) co_await Wait::frame();
    set_active(m_display_sending, false);
    if (s_packet_failed) {
        // The gift was not stored: no receipt, and the form stays as it was for another try.
        set_active(m_display_failed, true);
        set_active(m_display_form, true);
        co_return;
    }
    // The receipt starts only after the packet has been stored, and the complete display waits for
    // it to end. A mail that fails doesn't turn the result into a failure, because the gift itself
    // has arrived.
    Ostrik::CoroutineHelper::start_coroutine(this, receipt_routine(), m_receipt_routine);
    while (m_receipt_routine) co_await Wait::frame();
    set_active(m_display_complete, true);
}

void ScreenCustomerService::post() {
    if (!m_is_logged_in) return;
    // The flags are set before the call, since a callback that ran at once would otherwise have
    // its result overwritten and send_routine would wait without end.
    s_is_sending_packet = true;
    s_packet_failed = false;
    Ostrik::UserPacketManager::Instance().debug_add_packet(
        m_user_id, "CustomerService", Engine::Json::write(m_packet),
        [](const std::string& packet_id, Ostrik::UserPacketManager::ErrorCode error) {
            // No error but an empty packet ID still counts as a failure. The callback touches only
            // static state, so it doesn't need the screen to exist when it runs.
            s_packet_failed = error != Ostrik::UserPacketManager::ErrorCode::None || packet_id.empty();
            s_is_sending_packet = false;
        });
}

// Mails a record of the gift. A problem here is logged and ends the routine, with no effect on the
// gift.
Engine::Routine ScreenCustomerService::receipt_routine() {
    s_error_string.clear();
    Engine::MailMessage message;
    Engine::SmtpOptions options;
    // Everything read from settings and variables is gathered inside the try, so an exception
    // there is logged and the routine ends before the mail flag is set.
    try {
        message.from = Ostrik::ABVariables::FEEDBACK_SENDER_EMAIL->Value();
        // The setting may list several addresses split by commas; blank pieces and the spaces
        // around an address are dropped.
        for (const auto& address :
             Engine::split(Engine::Settings::get(DEVELOPER_EMAIL), ',', Engine::EmptyPieces::Drop))
            if (!trimmed(address).empty()) message.to.push_back(trimmed(address));
        message.subject = Engine::format("Vorsk Zuvo::CustomerService || {0}", m_user_id);
        message.html_body = get_body_text();
        message.is_plain_text = true;
        options.host = Ostrik::ABVariables::FEEDBACK_SENDER_HOST->Value();
        options.port = Ostrik::ABVariables::FEEDBACK_SENDER_PORT->Value();
        options.user_name = Ostrik::ABVariables::FEEDBACK_SENDER_USER_NAME->Value();
        options.password = Ostrik::ABVariables::FeedbackSenderPassword();
        options.ca_file = Engine::Settings::get(Ostrik::UserFeedback::CA_FILE_SETTING);
    } catch (...) {
        Ostrik::ErrorDisplay::Instance().log_exception(std::current_exception());
        co_return;
    }
    // Set before the send for the same reason as in post: the callback clears it, and may do so
    // early.
    s_is_sending_email = true;
    const bool started = Engine::MailClient::send_async(options, std::move(message), [](const std::string& error) {
        if (!error.empty()) s_error_string = "ScreenCloudPatch: [send_message] " + error;
        s_is_sending_email = false;
    });
    // If no mail was started, the flag has to be cleared here, or the wait below would not end.
    if (!started) {
        s_error_string = "ScreenCloudPatch: [send_message] another mail is still on its way";
        s_is_sending_email = false;
    }
    while (s_is_sending_email) co_await Wait::frame();
    if (!s_error_string.empty()) Ostrik::DebugManager::log_error(s_error_string);
    // send_routine waits for this routine, so the pause also keeps the sending display up for two
    // more seconds.
    co_await Wait::seconds(2);
    co_await Wait::frame();
}

// The player ID is the validated copy, while the message and the row values are read from the
// inputs as they are now. The receipt must therefore be written before a reset clears them.
std::string ScreenCustomerService::get_body_text() const {
    std::string text = "Receipt of Customer Support Transaction\n\n";
    text += Engine::format("Admin: {0}", m_admin_email) + "\n";
    text += Engine::format("Target User ID: {0}", m_user_id) + "\n";
    text += std::string(SEPARATOR) + "\n" + trimmed(text_of(m_input_message)) + "\n" + std::string(SEPARATOR) + "\n";
    for (const auto& widget : m_widgets_reward)
        if (widget) text += Engine::format("{0}: {1}\n", widget->RewardableID(), widget->RewardableValue());
    return trimmed(text);
}

// Only drops the flag; callers follow it with refresh_displays and refresh_form_buttons to make
// the change visible.
void ScreenCustomerService::clear_aux() {
    m_is_advanced = false;
}

void ScreenCustomerService::on_advanced_click() {
    m_is_advanced = true;
    refresh_displays();
    refresh_form_buttons();
}

// Gives the rows back, empties the filter and returns to the standard part, but keeps the message
// and the player ID. That suits sending another gift to the same player.
void ScreenCustomerService::on_reset_form_click() {
    for (const auto& widget : m_widgets_reward)
        if (widget) widget->return_to_pool();
    m_widgets_reward.clear();
    // The old m_packet stays until the next validation; this flag is what keeps it from being sent
    // again.
    m_is_form_valid = false;
    if (m_input_filter) m_input_filter->set_text("");
    clear_aux();
    refresh_displays();
    refresh_form_buttons();
}

// Clears the message and the player ID first, then leaves the rest and the redraw to
// on_reset_form_click. The login stays.
void ScreenCustomerService::on_reset_all_click() {
    if (m_input_message) m_input_message->set_text("");
    if (m_input_user_id) m_input_user_id->set_text("");
    m_user_id.clear();
    on_reset_form_click();
}

// Returns true in both cases, so the back action counts as handled here. With a popup already open
// it adds no quit popup on top.
bool ScreenCustomerService::navigate_backwards() {
    if (PopupManager::is_any_active(false)) return true;
    PopupManager::show_quit_popup(Source::NavigateBackwards);
    return true;
}

}  // namespace Trel
