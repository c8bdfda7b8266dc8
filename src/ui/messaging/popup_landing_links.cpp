#include "ui/messaging/popup_landing_links.h"

#include "engine/core/reflection/type_info.h"
#include "game/messaging/consent/trel_urls.h"
#include "ui/core/manager/ui_manager.h"

namespace Trel {

void PopupLandingLinks::describe(Engine::TypeInfo<PopupLandingLinks>& type) {
    type.base<PopupBase>()
        .field("m_country_code", &PopupLandingLinks::m_country_code)
        .method("on_qv_tos_click", &PopupLandingLinks::on_qv_tos_click)
        .method("on_qv_privacy_click", &PopupLandingLinks::on_qv_privacy_click)
        .method("on_velmo_privacy_click", &PopupLandingLinks::on_velmo_privacy_click)
        .method("on_velmo_tos_click", &PopupLandingLinks::on_velmo_tos_click);
}

void PopupLandingLinks::show(const Args& args) {
    const auto texts = args.find_all<std::string>();
    m_country_code = texts.empty() ? std::string() : texts.front();
    PopupBase::show(args);
}

void PopupLandingLinks::on_qv_tos_click() {
    UIManager::open_url(TrelURLs::URL_ZANDRIC_TERMS_OF_SERVICE(), false);
}

void PopupLandingLinks::on_qv_privacy_click() {
    UIManager::open_url(TrelURLs::URL_ZANDRIC_PRIVACY(), false);
}

void PopupLandingLinks::on_velmo_privacy_click() {
    UIManager::open_url(TrelURLs::get_url_privacy(m_country_code), false);
}

void PopupLandingLinks::on_velmo_tos_click() {
    UIManager::open_url(TrelURLs::get_url_tos(m_country_code), false);
}

}  // namespace Trel
