/*
 * Shows the legal links and opens the page behind each one through a single path, `open`. When the
 * device cannot open a page, `open` puts a text in the popup and stretches the frame to fit it,
 * remembering the frame's first height and place. `show` uses those remembered values to undo the
 * stretch before the base class shows the popup again.
 */
#include "ui/messaging/popup_landing_links.h"

#include <algorithm>

#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/kit/localization.h"
#include "engine/render/text/font.h"
#include "game/messaging/consent/trel_urls.h"
#include "ui/core/manager/ui_manager.h"

namespace Trel {

void PopupLandingLinks::describe(Engine::TypeInfo<PopupLandingLinks>& type) {
    type.base<PopupBase>()
        .field("m_country_code", &PopupLandingLinks::m_country_code)
        .field("m_label_unopened", &PopupLandingLinks::m_label_unopened)
        .field("m_frame", &PopupLandingLinks::m_frame)
        .field("m_frame_height_unopened", &PopupLandingLinks::m_frame_height_unopened)
        .method("on_qv_tos_click", &PopupLandingLinks::on_qv_tos_click)
        .method("on_qv_privacy_click", &PopupLandingLinks::on_qv_privacy_click)
        .method("on_velmo_privacy_click", &PopupLandingLinks::on_velmo_privacy_click)
        .method("on_velmo_tos_click", &PopupLandingLinks::on_velmo_tos_click);
}

void PopupLandingLinks::show(const Args& args) {
    const auto texts = args.find_all<std::string>();
    m_country_code = texts.empty() ? std::string() : texts.front();
    if (m_label_unopened) m_label_unopened->Owner().set_active(false);
    // A stored height of 0 means the frame has not been stretched yet, so there is nothing to put
    // back.
    if (m_frame && m_frame_height > 0) {
        m_frame->set_height(m_frame_height);
        m_frame->Owner().set_local_position(m_frame_place);
    }
    PopupBase::show(args);
}

void PopupLandingLinks::on_update() {
    PopupBase::on_update();
    if (IsUp() && Engine::Input::was_key_released(Engine::Key::Escape)) navigate_backwards();
}

void PopupLandingLinks::open(const std::string& url) {
    // The landing comes before the game's flyoffs, so the popup itself says when nothing here opens the page.
    if (Engine::Device::open_url(url) || !m_label_unopened) return;
    m_label_unopened->set_text(UIManager::unopened_text(url));
    m_label_unopened->Owner().set_active(true);
    if (!m_frame) return;
    // Taken only at the first failure. A later one would measure the frame already stretched, and
    // it would creep further down with each tap.
    if (m_frame_height == 0) {
        m_frame_height = m_frame->Height();
        m_frame_place = m_frame->Owner().LocalPosition();
    }
    // It grows downwards only: the links stay under the finger that taps them one after another.
    const int height = std::max(m_frame_height, m_frame_height_unopened);
    m_frame->set_height(height);
    // Half the growth moves the centre down and leaves the top edge in place: from 600 to 700 the
    // frame shifts by 50. If the unopened height is the smaller, the growth is 0 and nothing
    // moves.
    m_frame->Owner().set_local_position(m_frame_place - Engine::Vec3(0, (height - m_frame_height) / 2.0f, 0));
}

void PopupLandingLinks::on_qv_tos_click() {
    open(TrelURLs::URL_ZANDRIC_TERMS_OF_SERVICE());
}

void PopupLandingLinks::on_qv_privacy_click() {
    open(TrelURLs::URL_ZANDRIC_PRIVACY());
}

void PopupLandingLinks::on_velmo_privacy_click() {
    open(TrelURLs::get_url_privacy(m_country_code));
}

void PopupLandingLinks::on_velmo_tos_click() {
    open(TrelURLs::get_url_tos(m_country_code));
}

}  // namespace Trel
