/*
 * Turns a tap on a label into an opened link. The link under the last touch is tried first as an
 * index into the configured list; otherwise it must pass the scheme test before it reaches
 * UIManager, and a refused one is only logged.
 */
#include "ui/core/views/ui_open_url.h"

#include <charconv>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/net/uri.h"
#include "ui/core/manager/ui_manager.h"

namespace Trel {

void UIOpenURL::describe(Engine::TypeInfo<UIOpenURL>& type) {
    type.base<Engine::Component>().field("m_label", &UIOpenURL::m_label).field("m_urls", &UIOpenURL::m_urls);
}

void UIOpenURL::on_click() {
    if (!m_label || !IsEnabled()) return;
    const std::string link = m_label->get_url_at_position(Engine::KitTouches::LastWorldPosition());

    std::size_t index = 0;
    const auto [end, error] = std::from_chars(link.data(), link.data() + link.size(), index);
    // The number must fill the whole link and lie inside the list. "2" picks the third entry,
    // while "2a" stops early and "-1" does not parse as unsigned, so both go on to the scheme
    // test.
    const bool is_index = error == std::errc() && end == link.data() + link.size() && index < m_urls.size();
    if (is_index) return UIManager::open_url(m_urls[index], true);
    if (!is_web_or_mail_link(link)) {
        Ostrik::DebugManager::log_warning(fmt::format("UIOpenURL: refused the link '{}'", link));
        return;
    }
    UIManager::open_url(link, true);
}

bool UIOpenURL::is_web_or_mail_link(std::string_view link) {
    // The label's text may come from a downloaded table, so it opens nothing but a page or a mail.
    const auto uri = Engine::Uri::parse(link);
    return uri && (uri->scheme == "http" || uri->scheme == "https" || uri->scheme == "mailto");
}

}  // namespace Trel
