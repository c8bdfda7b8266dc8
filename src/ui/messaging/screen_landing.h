#pragma once

#include "engine/core/named_enum.h"
#include "ui/core/screens/screen_base.h"

namespace Trel {

class PopupBase;
class PopupLandingLinks;
class WidgetLoadingHints;

ENGINE_ENUM(RegulationType, None, GDPR, LGPD);

/// The notice that the player sees before the game loads, in the variant of their country's law; where that asks for
/// it, the player accepts or declines the use of their data for advertising.
class ScreenLanding : public ScreenBase {
public:
    static constexpr std::string_view SAVE_KEY_HAS_BEEN_SHOWN = "ScreenLanding::HasBeenShown";

    static inline Engine::Event<> on_gdpr_accept_event;
    static inline Engine::Event<> on_gdpr_decline_event;

    static void describe(Engine::TypeInfo<ScreenLanding>& type);

    /// Set as the screen begins to close, and never cleared.
    static bool HasBeenShown();
    static void set_has_been_shown(bool is_shown);

    /// The first text is the country's code.
    void show(const Args& args) override;
    Trel::RegulationType RegulationType() const { return m_regulation_type; }

    void on_accept_click();
    void on_decline_click();
    void on_info_click();

    bool is_active(const Slot& routine) const override {
        return (routine && routine == m_wait_to_dismiss) || ScreenBase::is_active(routine);
    }
    void on_stop_all_coroutines() override;

protected:
    void on_show_start() override;
    void on_dismiss_start() override;
    void on_popup_dismiss_listener(const Engine::Ref<PopupBase>& popup) override;

private:
    void on_auto_dismiss();

    Trel::RegulationType m_regulation_type = RegulationType::None;
    Node m_display_eu, m_display_brazil, m_display_non_eu;
    float m_delay_auto_dismiss = 5.5f;
    Slot m_wait_to_dismiss;
    Engine::Ref<PopupLandingLinks> m_popup_landing_links;
    Engine::Ref<WidgetLoadingHints> m_widget_loading_hints;
    Label m_label_qvid, m_label_manifest, m_label_version;
    std::string m_country_code;
};

}  // namespace Trel
