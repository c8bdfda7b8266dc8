/*
 * Keeps a component in step with the current theme while it is enabled. Enabling subscribes to
 * theme changes and catches up with the present theme, and disabling undoes the subscription. Each
 * application gets its own cancellation source, and starting a new one cancels the last.
 */
#include "game/content/themes/theme_follower.h"

#include "engine/core/reflection/type_info.h"
#include "game/content/resources/task_operation.h"
#include "game/content/themes/theme_manager.h"

namespace Trel {

void ThemeFollower::describe(Engine::TypeInfo<ThemeFollower>& type) {
    type.base<Engine::Component>().field("m_id", &ThemeFollower::m_id);
}

void ThemeFollower::on_enable() {
    ValidationBehavior::on_enable();
    add_listeners();
    // Changes made while this was disabled were not heard, so the present theme is applied here.
    apply_theme(ThemeManager::CurrentTheme());
}

void ThemeFollower::on_disable() {
    // The application is cancelled, so the next enable must not take its theme as shown.
    if (IsSettingTheme()) m_current_theme.clear();
    ValidationBehavior::on_disable();
    remove_listeners();
}

void ThemeFollower::add_listeners() {
    // Unsubscribing first keeps a repeated call from leaving two subscriptions.
    remove_listeners();
    ThemeManager::on_theme_changed_event.subscribe(this, &ThemeFollower::on_theme_changed_listener);
}

void ThemeFollower::remove_listeners() {
    ThemeManager::on_theme_changed_event.unsubscribe(this, &ThemeFollower::on_theme_changed_listener);
}

void ThemeFollower::on_brand_changed_listener(const std::string&) {
    apply_theme(ThemeManager::CurrentTheme());
}

void ThemeFollower::apply_theme(const std::string& theme) {
    if (theme != m_current_theme) start_application(theme);
}

void ThemeFollower::start_application(const std::string& theme) {
    // Cancelled before it is replaced, or the running application could no longer be stopped
    // through it. The new source is linked to the disable token, so disabling stops the work too.
    m_cancellation_source_theme.cancel();
    m_cancellation_source_theme = Engine::CancellationSource::linked({CancellationSourceDisable().token()});
    m_application = apply_theme_async(theme, m_cancellation_source_theme.token());
}

Engine::AsyncHandle<> ThemeFollower::start_operation(std::string name) {
    // Skips the comparison in apply_theme, so the theme is applied again even if it is already
    // shown.
    start_application(ThemeManager::CurrentTheme());
    return TaskOperation<>::start(m_application, std::move(name));
}

}  // namespace Trel
