/*
 * Declares the support screen, on which a gift is put together and sent, and the widget that
 * stands for one of its rewards. A widget announces its removal or a new value through static
 * events that carry the widget itself, and the screen has a listener of matching signature for
 * each. Login, validity and the advanced view are kept per screen, while the progress and failure
 * of sending are static and so outlive the screen that started it.
 */
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data/value.h"
#include "game/content/resources/resource_id.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
// Forward declarations are enough here and in Trel below, because the header refers to these types
// only through Ref and shared_ptr; code that calls into them needs their own headers.
class KitInput;
class KitLayout;
class KitToggle;
}  // namespace Engine

namespace Trel {

class IRewardable;
class ScrollViewLayoutGrid;

/// One reward of the gift being composed: a rewardable and the value typed for it.
class WidgetRewardCSToolAdmin : public WidgetBase {
public:
    // Shared by the widgets rather than owned by one, so a single subscription hears them all and
    // the argument tells which one spoke.
    static inline Engine::Event<Engine::Ref<WidgetRewardCSToolAdmin>> on_reward_remove_event;
    static inline Engine::Event<Engine::Ref<WidgetRewardCSToolAdmin>> on_reward_value_change_event;

    static void describe(Engine::TypeInfo<WidgetRewardCSToolAdmin>& type);

    void populate(std::shared_ptr<IRewardable> rewardable, double value);
    /// The reward string of this line; nothing, and the value cleared, when the value gives none.
    std::optional<std::string> get_reward_data();
    std::string RewardableID() const;
    std::string RewardableValue() const;

    void on_input_value_change();
    void on_remove_click();

private:
    // Shared ownership keeps the rewardable alive for as long as this line refers to it, even if
    // its source lets go.
    std::shared_ptr<IRewardable> m_rewardable;
    Label m_label_unique_id;
    Engine::Ref<Engine::KitInput> m_input_value;
};

/// The staff build's screen: log in, compose a gift for a player, send it as a user packet and mail a receipt.
class ScreenCustomerService : public ScreenBase {
public:
    static constexpr std::string_view SEPARATOR = "\n\n--------------------\n\n";
    // The class name in front keeps these keys apart from those of other screens. Renaming a key
    // leaves what was saved under the old one unread.
    static constexpr std::string_view SAVE_KEY_REMEMBER_ME = "ScreenCustomerService::RememberMe";
    static constexpr std::string_view SAVE_KEY_USER_ID = "ScreenCustomerService::UserID";
    static constexpr std::string_view SAVE_KEY_PASSWORD = "ScreenCustomerService::Password";
    /// "pbkdf2-sha256$iterations$salt$hash", salt and hash in Base64: only in the tool's own settings, never shipped.
    static constexpr std::string_view PASSWORD_HASH_SETTING = "support.password_hash";
    static constexpr std::string_view DEVELOPER_EMAIL = "support.receipt_emails";

    static void describe(Engine::TypeInfo<ScreenCustomerService>& type);

    static std::string EMAIL_SUFFIX();
    /// Whether the password matches the stored check. False while no check is set.
    static bool is_password_correct(std::string_view password);

    void on_login_click();
    void on_type_click();
    void on_advanced_click();
    void on_rewardable_list_toggle_click();
    void on_validate_click();
    void on_send_click();
    void on_reset_form_click();
    void on_reset_all_click();
    void on_input_filter_changed();
    void on_form_input_changed();

    void on_rewardable_selected_listener(const std::shared_ptr<IRewardable>& rewardable);
    void on_reward_remove_listener(const Engine::Ref<WidgetRewardCSToolAdmin>& widget);
    void on_reward_value_change_listener(const Engine::Ref<WidgetRewardCSToolAdmin>& widget);

    void refresh_displays();
    void refresh_form_buttons();
    void refresh_reward_list();
    void dismiss_rewardable_list();
    std::string get_body_text() const;
    bool navigate_backwards() override;

    bool IsLoggedIn() const { return m_is_logged_in; }
    bool IsFormValid() const { return m_is_form_valid; }

protected:
    void on_show_start() override;
    void on_dismiss_start() override;
    void add_listeners() override;
    void remove_listeners() override;
    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

private:
    void post();
    void invalidate();
    void clear_aux();
    std::string selected_rewardable_type() const;
    Engine::Routine send_routine();
    Engine::Routine receipt_routine();

    // Static, so a new screen sees the same flags and error text as the one before it.
    static inline bool s_is_sending_packet = false;
    // The one atomic in this group: it may be read and written from different threads, whereas the
    // plain flags and the string have to stay on one thread or be guarded.
    static inline std::atomic<bool> s_is_sending_email = false;
    static inline bool s_packet_failed = false;
    static inline std::string s_error_string;

    std::string m_admin_email, m_user_id;
    bool m_is_logged_in = false, m_is_form_valid = false, m_is_advanced = false;
    Engine::ValueMap m_packet;
    // A Ref reads as false once its object is destroyed, but its entry stays in the vector, so
    // removing a reward means erasing it here too.
    std::vector<Engine::Ref<WidgetRewardCSToolAdmin>> m_widgets_reward;

    Node m_display_login, m_display_form, m_display_standard, m_display_advanced, m_display_list, m_display_sending,
        m_display_complete, m_display_failed, m_error_email, m_error_password, m_button_validate, m_button_send,
        m_sprite_advanced, m_sprite_menu, m_widget_menu;
    Engine::Ref<Engine::KitInput> m_input_email, m_input_password, m_input_message, m_input_user_id, m_input_filter;
    Engine::Ref<Engine::KitToggle> m_toggle_remember_me, m_toggle_advisor, m_toggle_crate, m_toggle_currency,
        m_toggle_festival, m_toggle_pack, m_toggle_rank;
    Engine::Ref<ScrollViewLayoutGrid> m_list_rewardables;
    Engine::Ref<Engine::KitLayout> m_grid_rewards;
    Trel::ResourceID m_resource_id_reward;
    Slot m_send_routine, m_receipt_routine;
};

}  // namespace Trel
