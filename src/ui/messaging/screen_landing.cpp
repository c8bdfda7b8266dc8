/*
 * Shows the first legal notice in the form the player's country calls for. `show` turns the
 * country code into a regulation type, and `on_show_start` picks the display from it. Under GDPR
 * or LGPD the screen waits for accept or decline and raises the matching event; elsewhere it
 * dismisses itself after a delay. Opening the links stops that delay, and closing them then
 * dismisses the screen.
 */
#include "ui/messaging/screen_landing.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/analytics/qv_velmo.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/country_codes.h"
#include "game/spine/text/string_helper.h"
#include "ui/loading/screen_loading.h"
#include "ui/messaging/popup_landing_links.h"

namespace Trel {

void ScreenLanding::describe(Engine::TypeInfo<ScreenLanding>& type) {
    type.base<ScreenBase>()
        .field("m_display_eu", &ScreenLanding::m_display_eu)
        .field("m_display_brazil", &ScreenLanding::m_display_brazil)
        .field("m_display_non_eu", &ScreenLanding::m_display_non_eu)
        .field("m_delay_auto_dismiss", &ScreenLanding::m_delay_auto_dismiss)
        .field("m_popup_landing_links", &ScreenLanding::m_popup_landing_links)
        .field("m_widget_loading_hints", &ScreenLanding::m_widget_loading_hints)
        .field("m_label_qvid", &ScreenLanding::m_label_qvid)
        .field("m_label_manifest", &ScreenLanding::m_label_manifest)
        .field("m_label_version", &ScreenLanding::m_label_version)
        .method("on_accept_click", &ScreenLanding::on_accept_click)
        .method("on_decline_click", &ScreenLanding::on_decline_click)
        .method("on_info_click", &ScreenLanding::on_info_click);
}

bool ScreenLanding::HasBeenShown() {
    return SaveSystem::get_bool(SAVE_KEY_HAS_BEEN_SHOWN);
}

void ScreenLanding::set_has_been_shown(bool is_shown) {
    SaveSystem::set_bool(SAVE_KEY_HAS_BEEN_SHOWN, is_shown);
}

void ScreenLanding::show(const Args& args) {
    const auto texts = args.find_all<std::string>();
    m_country_code = texts.empty() ? std::string() : texts.front();
    // GDPR is tested first, so a code on both lists would count as GDPR; one on neither, gives
    // `None`. This must precede `ScreenBase::show`, as `on_show_start` reads the type.
    m_regulation_type = CountryCodes::is_gdpr_country(m_country_code)   ? RegulationType::GDPR
                        : CountryCodes::is_lgpd_country(m_country_code) ? RegulationType::LGPD
                                                                        : RegulationType::None;
    ScreenBase::show(args);
}

void ScreenLanding::on_show_start() {
    ScreenBase::on_show_start();
    m_display_eu->set_active(m_regulation_type == RegulationType::GDPR);
    m_display_brazil->set_active(m_regulation_type == RegulationType::LGPD);
    m_display_non_eu->set_active(m_regulation_type == RegulationType::None);
    if (m_regulation_type == RegulationType::None) {
        // The handle is kept in `m_wait_to_dismiss` so that `on_info_click` can stop the wait.
        Ostrik::CoroutineHelper::wait_to_call(this, {this, &ScreenLanding::on_auto_dismiss}, m_wait_to_dismiss,
                                              m_delay_auto_dismiss);
        if (m_widget_loading_hints) m_widget_loading_hints->show();
    }
    UIHelper::set_value(m_label_qvid, ScreenLoading::player_id_line());
    UIHelper::set_value(m_label_manifest, ScreenLoading::manifest_line());
    UIHelper::set_value(m_label_version, StringHelper::build_version_number(true));
}

void ScreenLanding::on_dismiss_start() {
    // Set on every dismissal, whether by accepting, declining or the delay running out.
    set_has_been_shown(true);
    ScreenBase::on_dismiss_start();
}

void ScreenLanding::on_accept_click() {
    // The dismissal starts before the event is raised, so listeners run with the screen already on
    // its way out.
    dismiss(UISource::Invalid);
    on_gdpr_accept_event.raise();
}

void ScreenLanding::on_decline_click() {
    dismiss(UISource::Invalid);
    on_gdpr_decline_event.raise();
}

void ScreenLanding::on_info_click() {
    // Otherwise the screen could dismiss itself while the player is still at the links.
    Ostrik::CoroutineHelper::stop_coroutine(this, m_wait_to_dismiss);
    if (m_popup_landing_links) m_popup_landing_links->show({QVVelmo::CountryCode()});
}

void ScreenLanding::on_popup_dismiss_listener(const Engine::Ref<PopupBase>& popup) {
    ScreenBase::on_popup_dismiss_listener(popup);
    if (popup != m_popup_landing_links) return;
    // The delay was stopped for the links and is not started again, so closing them has to dismiss
    // the screen. Under GDPR or LGPD it stays up, since an answer is still needed.
    if (m_regulation_type == RegulationType::None) dismiss(UISource::Invalid);
}

void ScreenLanding::on_stop_all_coroutines() {
    ScreenBase::on_stop_all_coroutines();
    // The wait has ended with the other coroutines, so its handle is dropped too.
    m_wait_to_dismiss = {};
}

void ScreenLanding::on_auto_dismiss() {
    // The wait has just run out; clearing the handle keeps a later `on_info_click` from stopping a
    // finished coroutine.
    m_wait_to_dismiss = {};
    dismiss(UISource::Invalid);
}

}  // namespace Trel
