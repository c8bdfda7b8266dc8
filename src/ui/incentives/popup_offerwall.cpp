/*
 * Shows a sale with a countdown and sends the player on to the offerwall. `enqueue_packs` has to
 * fill the shared list before a show, or the popup dismisses itself at once. A show takes the
 * front product and starts the timer, whose seconds come from the configured end date. A click
 * redirects with that product's incent type, and `on_incent_complete` closes the popup when the
 * redirect has paid off.
 */
#include "ui/incentives/popup_offerwall.h"

#include "engine/core/named_enum.h"
#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/shop/products/product_offerwall.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/manager/ui_manager.h"

namespace Trel {

namespace {

constexpr std::string_view LOG_SYSTEM = "PopupOfferwall";

}  // namespace

void PopupOfferwall::describe(Engine::TypeInfo<PopupOfferwall>& type) {
    type.base<PopupBase>()
        .field("m_label_timer", &PopupOfferwall::m_label_timer)
        .method("on_offerwall_click", &PopupOfferwall::on_offerwall_click);
}

Trel::Cooldown& PopupOfferwall::Cooldown() {
    static Trel::Cooldown cooldown(SAVE_KEY_COOLDOWN);
    return cooldown;
}

Engine::DateTime PopupOfferwall::DateSaleEnd() {
    const std::string value = Ostrik::ABVariables::OFFERWALL_TAPJOY_SALE_DATE->Value();
    if (const auto date = Engine::DateTime::parse_exact(value, DATE_FORMAT)) return *date;
    Ostrik::DebugManager::log_error(LOG_SYSTEM, "Invalid Offerwall.TapJoy.SaleDate \"" + value + "\"");
    return Engine::DateTime::MIN;
}

// A setting that does not parse gives the minimum date, which lies before the device's date, so
// the sale then counts as over.
double PopupOfferwall::SecondsRemaining() {
    return std::max(0.0, (DateSaleEnd() - TimeManager::DateDevice()).TotalSeconds());
}

// New packs go behind those already waiting, so the front one, which a show picks, changes only if
// the list was empty.
void PopupOfferwall::enqueue_packs(const std::vector<std::shared_ptr<Trel::ProductOfferwall>>& products) {
    s_product_offerwalls.insert(s_product_offerwalls.end(), products.begin(), products.end());
}

void PopupOfferwall::on_show_start() {
    PopupBase::on_show_start();
    if (s_product_offerwalls.empty()) {
        dismiss(Source::InvalidState);
        return;
    }
    // A show without a source leaves the cooldown as it is.
    if (ShowSource() != Source::Invalid) Cooldown().start(TrelSettings::OfferwallPopupCooldown());
    m_product_offerwall = s_product_offerwalls.front();
    refresh();
}

void PopupOfferwall::refresh() {
    PopupBase::refresh();
    start_timer(m_label_timer);
}

// Other labels get 0, and so does the last second of the sale: 1.5 s left gives 1.5, but 0.8 s
// gives 0.
double PopupOfferwall::get_timer_seconds(const Label& label) {
    if (label != m_label_timer) return 0;
    const double seconds = SecondsRemaining();
    return seconds > 1 ? seconds : 0;
}

void PopupOfferwall::on_offerwall_click() {
    if (!m_product_offerwall) return;
    UIManager::incent_redirect(this, m_product_offerwall->Price().IncentType());
}

// Only the kind decides: the status and the points are not looked at, and any kind but Tapjoy
// returns false and leaves the popup open.
bool PopupOfferwall::on_incent_complete(IncentType incent_type, IncentRewardStatus, int, const Engine::Arg&) {
    if (incent_type != IncentType::Tapjoy) return false;
    dismiss(UISource());
    return true;
}

std::string PopupOfferwall::get_ui_name(IncentType, const Engine::Arg&) const {
    return Owner().Name();
}

std::string PopupOfferwall::get_ui_location(IncentType, const Engine::Arg&) const {
    return m_product_offerwall ? m_product_offerwall->MetricsID() : std::string();
}

std::optional<std::string> PopupOfferwall::get_ui_source(IncentType, const Engine::Arg&) const {
    if (ShowSource() == Source::Invalid) return std::nullopt;
    return Engine::enum_name(ShowSource());
}

}  // namespace Trel
