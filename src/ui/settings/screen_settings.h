/*
 * Declares the settings screen: click and change handlers for its controls, refresh and build
 * steps for what it displays, and the show, dismiss, create and listener hooks it overrides from
 * ScreenBase. Two static events let other code hear of a volume change without holding the screen.
 * The flags and widget references are kept per instance.
 */
#pragma once

#include "engine/core/event.h"
#include "game/content/resources/sound_type.h"
#include "ui/core/screens/screen_base.h"

namespace Engine {
// Forward declarations are enough here because the header names these types only inside
// Engine::Ref; code that calls into them needs their own headers.
class KitSlider;
class KitToggle;
}  // namespace Engine

namespace Trel {

class WidgetAvatar;
class WidgetLanguageList;

/// Volumes, switches, the language, the cloud, support, the avatar, the legal pages and the version.
class ScreenSettings : public ScreenBase {
public:
    static constexpr std::string_view FEEDBACK_EMAIL_SETTING = "feedback.support_email";
    // The leading question mark means this must follow directly after the address, and the
    // ampersand separates the two fields. A space or other reserved character in a value would
    // have to be percent-encoded.
    static constexpr std::string_view FEEDBACK_EMAIL_QUERY = "?subject=VorskZuvo&body=Feedback";

    // Both events carry no value, so a subscriber has to read the new volume elsewhere.
    static inline Engine::Event<> on_volume_music_changed_event;
    static inline Engine::Event<> on_volume_sfx_changed_event;

    static void describe(Engine::TypeInfo<ScreenSettings>& type);

    /// "mailto:" and the support address, with the subject and body.
    static std::string FEEDBACK_EMAIL();

    void on_volume_music_change();
    void on_volume_sfx_change();
    void on_notifications_click();
    void on_profit_delivery_click();
    void on_vibration_click();
    void on_language_click();
    void on_game_social_save_click();
    void on_game_social_load_click();
    void on_feedback_click();
    void on_avatar_selected_click();
    void on_qv_ad_partners_click();
    void on_qv_privacy_click();
    void on_qv_tos_click();
    void on_velmo_ad_partners_click();
    void on_velmo_privacy_click();
    void on_velmo_tos_click();

    void refresh_buttons();
    void refresh_language();
    void build_languages();

protected:
    void on_show_start() override;
    void on_dismiss_start() override;
    void add_listeners() override;
    void remove_listeners() override;
    void on_create() override;
    void on_destroy() override;

private:
    /// False, with a flyoff that says why, unless the cloud can be reached.
    bool can_open_cloud();
    void try_show_popup_cloud_load();
    void toggle_language_list(bool show);
    void on_volume_music_drag_finish_listener();
    void on_volume_sfx_drag_finish_listener();
    void on_language_changed_listener();

    Engine::Ref<Engine::KitSlider> m_slider_music, m_slider_sfx;
    Engine::Ref<Engine::KitToggle> m_widget_button_notifications, m_widget_button_show_profits,
        m_widget_button_vibration;
    Node m_display_language;
    Label m_label_language, m_label_account_id, m_label_version_number;
    Engine::Ref<WidgetLanguageList> m_widget_language_list;
    Engine::Ref<WidgetAvatar> m_widget_avatar;
    SoundType m_sound_sfx_test = SoundType::UIButtonConfirm;
    // Starts false with each new ScreenSettings object, since it is an instance member and not a
    // static one.
    bool m_has_auto_shown_cloud_load_this_session = false;
    bool m_is_refreshing = false;
};

}  // namespace Trel
