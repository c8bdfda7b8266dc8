/*
 * Runs the shop card for VIP time. populate_async accepts only a VIP product and sets the progress
 * bar; refresh then switches the displays from the state in VIPManager and starts the countdown.
 * The timer overrides answer for m_label_timer alone, and when the countdown ends they lead back
 * to refresh, which shows the new state.
 */
#include "ui/shop/cards/widget_product_vip.h"

#include "engine/core/reflection/type_info.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/shop/products/product_vip.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

namespace {

// Sixty days of 86400 seconds. From this much remaining time on, refresh shows the maxed display
// instead of the one for adding time.
constexpr double SECONDS_MAXED = 5184000;

// Builds a format with the colour around a {0} left for the time: red gives "[FF0000]{0}[-]".
// Channels are clamped so that each fits two hex digits, and rounded, so 0.5 becomes 80. Alpha is
// dropped.
std::string color_markup(Engine::Color color) {
    const auto channel = [](float value) { return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); };
    return fmt::format("[{:02X}{:02X}{:02X}]{{0}}[-]", channel(color.r), channel(color.g), channel(color.b));
}

}  // namespace

void WidgetProductVIP::describe(Engine::TypeInfo<WidgetProductVIP>& type) {
    using Self = WidgetProductVIP;
    type.base<WidgetProductBase>()
        .field("m_color_timer", &Self::m_color_timer)
        .field("m_color_timer_expiring_soon", &Self::m_color_timer_expiring_soon)
        .field("m_display_active", &Self::m_display_active)
        .field("m_display_inactive", &Self::m_display_inactive)
        .field("m_display_add_time", &Self::m_display_add_time)
        .field("m_display_maxed", &Self::m_display_maxed)
        .field("m_label_timer", &Self::m_label_timer)
        .field("m_progress_bar", &Self::m_progress_bar)
        .method("on_show_popup_click", &Self::on_show_popup_click);
}

Engine::Task<> WidgetProductVIP::populate_async(ProductPtr product) {
    m_product_vip = std::dynamic_pointer_cast<Trel::ProductVIP>(product);
    if (!m_product_vip) {
        Owner().set_active(false);
        co_return;
    }
    if (m_progress_bar) m_progress_bar->populate(VIPManager::SecondsRemaining(), VIPSettings::MAX_ACTIVATION_SECONDS);
    co_await WidgetProductBase::populate_async(std::move(product));
}

// Two independent pairs of displays, active or inactive and maxed or not, each with exactly one
// side on.
void WidgetProductVIP::refresh() {
    WidgetProductBase::refresh();
    const bool active = VIPManager::IsActive();
    const bool maxed = VIPManager::SecondsRemaining() >= SECONDS_MAXED;
    ShopViews::set_active(m_display_active, active);
    ShopViews::set_active(m_display_inactive, !active);
    ShopViews::set_active(m_display_maxed, maxed);
    ShopViews::set_active(m_display_add_time, !maxed);
    // No timer starts once VIP has run out, so the cycle of on_timer_complete and refresh ends
    // there.
    if (active && m_label_timer) start_timer(m_label_timer);
}

std::string WidgetProductVIP::get_timer_format(const Label& label) const {
    if (label != m_label_timer) return {};
    return color_markup(VIPManager::IsExpiringSoon() ? m_color_timer_expiring_soon : m_color_timer);
}

double WidgetProductVIP::get_timer_seconds(const Label& label) const {
    return label == m_label_timer ? VIPManager::SecondsRemaining() : 0;
}

void WidgetProductVIP::on_timer_complete(const Label& label) {
    if (label == m_label_timer) refresh();
}

void WidgetProductVIP::on_show_popup_click() {
    PopupManager::show(PopupID::from_name("PopupVIPMembership"));
}

void WidgetProductVIP::on_pool() {
    m_product_vip = nullptr;
    WidgetProductBase::on_pool();
}

}  // namespace Trel
