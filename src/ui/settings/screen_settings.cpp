/*
 * Shows the stored settings and writes each change back as a control is used. The controls are
 * only a view: refresh_buttons() copies the values of MainState and SoundManager into them when
 * the screen opens and after each toggle, with m_is_refreshing set so that the handlers ignore the
 * reports that this causes. The language takes another path, in which a localize event rebuilds
 * the list and the label. The remaining handlers open popups, other screens or links.
 */
#include "ui/settings/screen_settings.h"

#include <utility>

#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/device/settings.h"
#include "engine/kit/controls/kit_slider.h"
#include "engine/kit/controls/kit_toggle.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/services/network/network_state_manager.h"
#include "game/analytics/qv_velmo.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "game/messaging/consent/trel_urls.h"
#include "game/spine/cloud/cloud_save_handler.h"
#include "game/spine/main/main_state.h"
#include "game/spine/text/localization_manager.h"
#include "game/spine/text/string_helper.h"
#include "ui/cloud/popup_cloud_data_base.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/feedback/screen_user_feedback.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/settings/screen_avatar_selection.h"
#include "ui/settings/widget_avatar.h"
#include "ui/settings/widget_language_list.h"

namespace Trel {

namespace {

void open(const std::string& url) {
    UIManager::open_url(url, true);
}

}  // namespace

void ScreenSettings::describe(Engine::TypeInfo<ScreenSettings>& type) {
    type.base<ScreenBase>()
        .field("m_slider_music", &ScreenSettings::m_slider_music)
        .field("m_slider_sfx", &ScreenSettings::m_slider_sfx)
        .field("m_widget_button_notifications", &ScreenSettings::m_widget_button_notifications)
        .field("m_widget_button_show_profits", &ScreenSettings::m_widget_button_show_profits)
        .field("m_widget_button_vibration", &ScreenSettings::m_widget_button_vibration)
        .field("m_display_language", &ScreenSettings::m_display_language)
        .field("m_label_language", &ScreenSettings::m_label_language)
        .field("m_widget_language_list", &ScreenSettings::m_widget_language_list)
        .field("m_label_account_id", &ScreenSettings::m_label_account_id)
        .field("m_label_version_number", &ScreenSettings::m_label_version_number)
        .field("m_widget_avatar", &ScreenSettings::m_widget_avatar)
        .field("m_sound_sfx_test", &ScreenSettings::m_sound_sfx_test)
        .method("on_volume_music_change", &ScreenSettings::on_volume_music_change)
        .method("on_volume_sfx_change", &ScreenSettings::on_volume_sfx_change)
        .method("on_notifications_click", &ScreenSettings::on_notifications_click)
        .method("on_profit_delivery_click", &ScreenSettings::on_profit_delivery_click)
        .method("on_vibration_click", &ScreenSettings::on_vibration_click)
        .method("on_language_click", &ScreenSettings::on_language_click)
        .method("on_game_social_save_click", &ScreenSettings::on_game_social_save_click)
        .method("on_game_social_load_click", &ScreenSettings::on_game_social_load_click)
        .method("on_feedback_click", &ScreenSettings::on_feedback_click)
        .method("on_avatar_selected_click", &ScreenSettings::on_avatar_selected_click)
        .method("on_qv_ad_partners_click", &ScreenSettings::on_qv_ad_partners_click)
        .method("on_qv_privacy_click", &ScreenSettings::on_qv_privacy_click)
        .method("on_qv_tos_click", &ScreenSettings::on_qv_tos_click)
        .method("on_velmo_ad_partners_click", &ScreenSettings::on_velmo_ad_partners_click)
        .method("on_velmo_privacy_click", &ScreenSettings::on_velmo_privacy_click)
        .method("on_velmo_tos_click", &ScreenSettings::on_velmo_tos_click);
}

// The query is appended as it stands, so the constant has to begin with the question mark that
// separates a mailto address from its fields.
std::string ScreenSettings::FEEDBACK_EMAIL() {
    return "mailto:" + Engine::Settings::get(FEEDBACK_EMAIL_SETTING) + std::string(FEEDBACK_EMAIL_QUERY);
}

void ScreenSettings::on_create() {
    ScreenBase::on_create();
    build_languages();
    // This subscription lasts until on_destroy(), not just while the screen is shown, so a
    // language change behind a hidden screen still rebuilds the list. The event tells only of
    // later changes, hence the first build above.
    Engine::Localization::on_localize_event.subscribe(this, &ScreenSettings::on_language_changed_listener);
}

void ScreenSettings::on_destroy() {
    // The event is static and outlives the screen, so it must not keep a callback into one that is
    // being destroyed.
    Engine::Localization::on_localize_event.unsubscribe(this, &ScreenSettings::on_language_changed_listener);
    ScreenBase::on_destroy();
}

void ScreenSettings::on_language_changed_listener() {
    build_languages();
}

void ScreenSettings::on_show_start() {
    ScreenBase::on_show_start();
    // The settings may have changed since the last show, so the controls are read anew each time.
    refresh_buttons();
    refresh_language();
    if (m_label_account_id) m_label_account_id->set_text(Engine::Localization::Get("LABEL_COMING_SOON"));
    if (m_label_version_number) m_label_version_number->set_text(StringHelper::build_version_number(false));
    // Filled only when the widget has no avatar yet or the choice has changed since, for instance
    // in ScreenAvatarSelection. Reopening the screen with the same avatar leaves the widget as it
    // is.
    if (m_widget_avatar && (!m_widget_avatar->Avatar() || m_widget_avatar->Avatar() != AvatarManager::AvatarSelected()))
        m_widget_avatar->populate_async(AvatarManager::AvatarSelected());
    try_show_popup_cloud_load();
}

void ScreenSettings::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    // Closes the list along with the screen, so that it is not still open at the next show.
    toggle_language_list(false);
}

void ScreenSettings::add_listeners() {
    ScreenBase::add_listeners();
    // A slider reports in two ways: the change methods bound in describe() set the volume as the
    // value moves, while these listeners act once, when the drag ends.
    if (m_slider_music)
        m_slider_music->on_drag_finished_event.subscribe(this, &ScreenSettings::on_volume_music_drag_finish_listener);
    if (m_slider_sfx)
        m_slider_sfx->on_drag_finished_event.subscribe(this, &ScreenSettings::on_volume_sfx_drag_finish_listener);
}

void ScreenSettings::remove_listeners() {
    if (m_slider_music)
        m_slider_music->on_drag_finished_event.unsubscribe(this, &ScreenSettings::on_volume_music_drag_finish_listener);
    if (m_slider_sfx)
        m_slider_sfx->on_drag_finished_event.unsubscribe(this, &ScreenSettings::on_volume_sfx_drag_finish_listener);
    ScreenBase::remove_listeners();
}

void ScreenSettings::refresh_buttons() {
    // A toggle that is set reports the change as a tap would.
    const bool was_refreshing = std::exchange(m_is_refreshing, true);
    // Without the flag, setting this toggle could run on_notifications_click(), which would flip
    // the stored value and call this method again.
    if (m_widget_button_notifications) m_widget_button_notifications->set_value(MainState::NotificationsOn());
    if (m_widget_button_show_profits) m_widget_button_show_profits->set_value(MainState::ShowProfitsOn());
    if (m_widget_button_vibration) m_widget_button_vibration->set_value(MainState::VibrationOn());
    if (m_slider_music) m_slider_music->set_value(SoundManager::VolumeMusic());
    if (m_slider_sfx) m_slider_sfx->set_value(SoundManager::VolumeSFX());
    // Put back rather than cleared: if it was already true, an outer refresh is still setting its
    // controls and needs the guard until it ends.
    m_is_refreshing = was_refreshing;
}

void ScreenSettings::refresh_language() {
    // With a single language there is nothing to choose, so the language display is hidden.
    if (m_display_language) m_display_language->set_active(LocalizationManager::Languages().size() > 1);
    if (!m_label_language) return;
    // Null entries are skipped. If no entry has the current language's ID, the label keeps its
    // former text.
    for (const LanguageDefinition* language : LocalizationManager::Languages())
        if (language && language->UniqueID() == LocalizationManager::Language())
            m_label_language->set_text(language->DisplayName());
}

void ScreenSettings::build_languages() {
    // Closed first, so that the entries are not replaced while the list is open. As a localize
    // event also ends up here, a change of language closes the list.
    toggle_language_list(false);
    if (m_widget_language_list) m_widget_language_list->populate();
    refresh_language();
}

// Acts only on a difference, so callers can ask for either state at any time: closing a list that
// is already closed does not call dismiss() again.
void ScreenSettings::toggle_language_list(bool show) {
    if (!m_widget_language_list) return;
    const bool is_shown = m_widget_language_list->Owner().IsActiveSelf();
    if (show && !is_shown) m_widget_language_list->show();
    if (!show && is_shown) m_widget_language_list->dismiss();
}

void ScreenSettings::on_volume_music_change() {
    if (m_is_refreshing) return;
    if (m_slider_music) SoundManager::set_volume_music(m_slider_music->Value());
}

void ScreenSettings::on_volume_sfx_change() {
    if (m_is_refreshing) return;
    if (m_slider_sfx) SoundManager::set_volume_sfx(m_slider_sfx->Value());
}

void ScreenSettings::on_volume_music_drag_finish_listener() {
    on_volume_music_changed_event.raise();
}

void ScreenSettings::on_volume_sfx_drag_finish_listener() {
    // Lets the player hear the new level, and is left out at zero, where there is nothing to hear.
    // Playing it here and not in on_volume_sfx_change() gives one sound per drag instead of one
    // per step.
    if (SoundManager::VolumeSFX() > 0) SoundManager::play_sound(m_sound_sfx_test);
    on_volume_sfx_changed_event.raise();
}

void ScreenSettings::on_notifications_click() {
    if (m_is_refreshing) return;
    // The stored value is flipped and the toggle then follows it; the toggle's own value is never
    // read. If the store says on, a tap stores off, and refresh_buttons() sets the toggle to off.
    // The next two methods work the same way.
    MainState::set_notifications_on(!MainState::NotificationsOn());
    refresh_buttons();
}

void ScreenSettings::on_profit_delivery_click() {
    if (m_is_refreshing) return;
    MainState::set_show_profits_on(!MainState::ShowProfitsOn());
    refresh_buttons();
}

void ScreenSettings::on_vibration_click() {
    if (m_is_refreshing) return;
    MainState::set_vibration_on(!MainState::VibrationOn());
    refresh_buttons();
}

void ScreenSettings::on_language_click() {
    // A missing list counts as closed, and the resulting request to show it is dropped by
    // toggle_language_list().
    toggle_language_list(!(m_widget_language_list && m_widget_language_list->Owner().IsActiveSelf()));
}

// The connection is tested before the login, so a player who is both offline and logged out sees
// only the message about the connection. Saving and loading both pass through this check.
bool ScreenSettings::can_open_cloud() {
    // Said as the game's other refusals are, by an error flyoff over the popups.
    if (!Ostrik::NetworkStateManager::isConnected()) {
        FlyoffManager::show_error_flyoff(Engine::Localization::Get("LABEL_NO_INTERNET_CONNECTION"));
        return false;
    }
    if (!CloudSaveHandler::IsLoggedIn()) {
        // The message names the login service of the platform: Game Center on iOS, Google Play on
        // anything else.
        FlyoffManager::show_error_flyoff(
            Engine::Localization::Get(Engine::Device::IsIOS() ? "LABEL_LOGIN_GAME_CENTER" : "LABEL_LOGIN_GOOGLE_PLAY"));
        return false;
    }
    return true;
}

void ScreenSettings::on_game_social_save_click() {
    if (can_open_cloud()) PopupManager::show<PopupCloudSave>();
}

void ScreenSettings::on_game_social_load_click() {
    if (can_open_cloud()) PopupManager::show<PopupCloudLoad>();
}

void ScreenSettings::try_show_popup_cloud_load() {
    // Any condition that fails ends this silently, unlike in can_open_cloud(), because the player
    // has not asked for anything yet. The order matters too: the cloud's progress is compared only
    // once the game is known to be connected and logged in.
    if (m_has_auto_shown_cloud_load_this_session || !Ostrik::NetworkStateManager::isConnected() ||
        !CloudSaveHandler::IsLoggedIn() || !CloudSaveHandlerTrel::Instance().IsCloudDataProgressionGreater())
        return;
    // Drops a load popup that is still waiting, so that the one shown next does not come up twice.
    PopupManager::clear_pending_popup(PopupID::from_class<PopupCloudLoad>());
    PopupManager::show<PopupCloudLoad>();
    // Set only after the popup has been requested. A visit that fails the conditions, say while
    // offline, leaves the offer open for a later one.
    m_has_auto_shown_cloud_load_this_session = true;
}

void ScreenSettings::on_feedback_click() {
    // The feedback screen is preferred; when the service is not available, a mail link takes its
    // place.
    if (Ostrik::UserFeedback::Instance().IsAvailable())
        ScreenManager::show(ScreenID::from_class<ScreenUserFeedback>());
    else
        open(FEEDBACK_EMAIL());
}

void ScreenSettings::on_avatar_selected_click() {
    ScreenManager::show<ScreenAvatarSelection>();
}

void ScreenSettings::on_qv_ad_partners_click() {
    open(TrelURLs::URL_ZANDRIC_AD_PARTNERS());
}
void ScreenSettings::on_qv_privacy_click() {
    open(TrelURLs::URL_ZANDRIC_PRIVACY());
}
void ScreenSettings::on_qv_tos_click() {
    open(TrelURLs::URL_ZANDRIC_TERMS_OF_SERVICE());
}
void ScreenSettings::on_velmo_ad_partners_click() {
    open(TrelURLs::URL_VELMO_AD_PARTNERS());
}
void ScreenSettings::on_velmo_privacy_click() {
    // The page depends on a country code, which is read at each tap. The same holds for the terms
    // below, while the four links above take no argument.
    open(TrelURLs::get_url_privacy(QVVelmo::CountryCode()));
}
void ScreenSettings::on_velmo_tos_click() {
    open(TrelURLs::get_url_tos(QVVelmo::CountryCode()));
}

}  // namespace Trel
