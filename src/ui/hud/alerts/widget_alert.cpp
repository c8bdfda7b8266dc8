/*
 * Chooses which alert a badge shows and what its text says. `refresh` picks an active type from
 * the widget's list, or `Invalid` when banners or the whitelist forbid it, and passes it to the
 * displays. The listeners all lead back to `refresh`, so the badge keeps no count of its own.
 */
#include "ui/hud/alerts/widget_alert.h"

#include "engine/core/reflection/type_info.h"
#include "ui/core/screens/screen_manager.h"

namespace Trel {

void WidgetAlert::Display::describe(Engine::TypeInfo<Display>& type) {
    type.base<EnumDisplay>()
        .field("m_alert_types", &Display::m_alert_types)
        .field("m_is_bang_for_one", &Display::m_is_bang_for_one)
        .field("m_is_bang_for_all", &Display::m_is_bang_for_all);
}

bool WidgetAlert::Display::contains_enum(int value) const {
    return std::ranges::count(m_alert_types, static_cast<Trel::AlertType>(value)) > 0;
}

// `value` is the alert type, not the count, which is fetched here. With a count of 1,
// `m_is_bang_for_one` gives "!"; with 3 it gives "3", unless `m_is_bang_for_all` is set.
void WidgetAlert::Display::set_text(int value) {
    const int count = AlertManager::get_num_active(static_cast<Trel::AlertType>(value));
    EnumDisplay::set_text(m_is_bang_for_all || (m_is_bang_for_one && count == 1) ? "!" : std::to_string(count));
}

// `m_alert_type` is not registered, as `refresh` derives it.
void WidgetAlert::describe(Engine::TypeInfo<WidgetAlert>& type) {
    type.base<WidgetBase>()
        .field("m_alert_types", &WidgetAlert::m_alert_types)
        .field("m_is_banner", &WidgetAlert::m_is_banner)
        .field("m_displays", &WidgetAlert::m_displays)
        .field("m_screen_whitelist", &WidgetAlert::m_screen_whitelist);
}

void WidgetAlert::refresh() {
    WidgetEnumDisplay::refresh();
    // The banner switch binds banners alone; the whitelist applies to every badge.
    const bool is_allowed = (!m_is_banner || AlertManager::AreBannersEnabled()) && is_allowed_on_active_screen();
    m_alert_type = is_allowed ? AlertManager::get_active(m_alert_types) : Trel::AlertType::Invalid;
    populate(m_displays, m_alert_type);
}

bool WidgetAlert::is_allowed_on_active_screen() const {
    if (m_screen_whitelist.empty()) return true;
    const auto active = ScreenManager::get_active();
    // Testing `active` first keeps a null lookup from matching a null active screen.
    return active && std::ranges::any_of(m_screen_whitelist,
                                         [&](const ScreenID& id) { return ScreenManager::get(id) == active; });
}

// Refreshes for any type, even one outside the list, and ignores the count.
void WidgetAlert::on_alert_active_listener(Trel::AlertType, int) {
    refresh();
}

// Covers what `refresh` reads: the active screen, the alerts and the banner switch. If a screen
// event arrives before the banners are toggled, the toggle event refreshes again. Each
// subscription is bound to `this` and needs its match in `remove_listeners`.
void WidgetAlert::add_listeners() {
    WidgetEnumDisplay::add_listeners();
    ScreenBase::on_screen_show_event.subscribe(this, &WidgetAlert::on_screen_show_listener);
    AlertManager::on_alert_active_event.subscribe(this, &WidgetAlert::on_alert_active_listener);
    AlertManager::on_alert_banners_toggled_event.subscribe(this, &WidgetAlert::on_alert_banners_toggled_listener);
}

void WidgetAlert::remove_listeners() {
    WidgetEnumDisplay::remove_listeners();
    ScreenBase::on_screen_show_event.unsubscribe(this, &WidgetAlert::on_screen_show_listener);
    AlertManager::on_alert_active_event.unsubscribe(this, &WidgetAlert::on_alert_active_listener);
    AlertManager::on_alert_banners_toggled_event.unsubscribe(this, &WidgetAlert::on_alert_banners_toggled_listener);
}

}  // namespace Trel
