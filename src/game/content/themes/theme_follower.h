#pragma once

#include "engine/async/task.h"
#include "game/content/resources/resource_base.h"

namespace Trel {

/// Shows one element in the current theme: before its view is handed out, on every enable and on every change.
class ThemeFollower : public Ostrik::ValidationBehavior, public IAssetLoader {
public:
    using Token = Engine::CancellationToken;

    static void describe(Engine::TypeInfo<ThemeFollower>& type);

    const std::string& ID() const { return m_id; }

    /// The theme that it shows or is loading. Empty for the kinds that apply anew whenever they are asked.
    const std::string& CurrentTheme() const { return m_current_theme; }
    bool IsSettingTheme() const { return !m_application.IsDone(); }
    /// Replaced, and the old one cancelled, whenever another application starts.
    const Engine::CancellationSource& CancellationSourceTheme() const { return m_cancellation_source_theme; }

    /// Cancels an application that still runs.
    void apply_theme(const std::string& theme);

protected:
    void on_enable() override;
    void on_disable() override;

    virtual void add_listeners();
    virtual void remove_listeners();
    virtual Engine::Task<> apply_theme_async(std::string theme, Token token) = 0;

    /// Applies the current theme as an operation of that name.
    Engine::AsyncHandle<> start_operation(std::string name);
    void on_brand_changed_listener(const std::string& brand);

    std::string m_current_theme;

private:
    void start_application(const std::string& theme);
    void on_theme_changed_listener(const std::string& theme) { apply_theme(theme); }

    std::string m_id;
    Engine::CancellationSource m_cancellation_source_theme;
    Engine::Task<> m_application;
};

}  // namespace Trel
