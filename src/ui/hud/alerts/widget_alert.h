#pragma once

#include "ui/core/screens/screen_id.h"
#include "ui/core/widgets/enum_display.h"
#include "ui/hud/alerts/alert_manager.h"

namespace Trel {

/// A badge that shows the first active one of its alert types.
class WidgetAlert : public WidgetEnumDisplay {
public:
    static void describe(Engine::TypeInfo<WidgetAlert>& type);

    /// `Invalid` while it shows nothing.
    Trel::AlertType AlertType() const { return m_alert_type; }
    void refresh() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;

private:
    class Display : public EnumDisplay {
    public:
        static void describe(Engine::TypeInfo<Display>& type);

        bool contains_enum(int value) const override;

    protected:
        void set_text(int value) override;

    private:
        std::vector<Trel::AlertType> m_alert_types;
        /// When "!" stands for the count.
        bool m_is_bang_for_one = false, m_is_bang_for_all = false;
    };

    void on_alert_active_listener(Trel::AlertType alert_type, int);
    void on_alert_banners_toggled_listener(bool) { refresh(); }
    void on_screen_show_listener(const Engine::Ref<ScreenBase>&) { refresh(); }
    bool is_allowed_on_active_screen() const;

    std::vector<Trel::AlertType> m_alert_types;
    bool m_is_banner = false;
    std::vector<Display> m_displays;
    /// Empty for every screen.
    std::vector<ScreenID> m_screen_whitelist;
    Trel::AlertType m_alert_type = Trel::AlertType::Invalid;
};

}  // namespace Trel
