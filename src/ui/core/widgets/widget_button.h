#pragma once

#include "game/events/incentives/incentivize_enums.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitButton;
}

namespace Trel {

/// A button with an available and an unavailable look, and static click events.
class WidgetButtonBase : public WidgetBase {
public:
    using Button = Engine::Ref<Engine::KitButton>;

    static inline Engine::Event<Engine::Ref<WidgetButtonBase>> on_click_event;
    static inline Engine::Event<Engine::Ref<WidgetButtonBase>> on_unavailable_click_event;

    static void describe(Engine::TypeInfo<WidgetButtonBase>& type);

    bool IsAvailable() const { return m_is_available; }
    void set_is_available(bool is_available);

    void refresh() override;
    virtual bool ShouldShowDefault() const { return m_is_available || !m_display_unavailable; }
    virtual bool ShouldShowUnavailable() const { return !m_is_available; }
    virtual void on_click();
    virtual void on_unavailable_click();
    /// Takes no tap for `seconds`: it has just taken a new meaning under a finger that may still be tapping.
    void hold_taps(double seconds);
    bool IsHoldingTaps() const;

    /// Of the button that is on screen, or else the widget's own.
    Node FlyoffOrigin() const;
    bool contains(const Button& button) const;
    bool has_action(std::string_view action) const;
    bool has_action(const Engine::Object* target, std::string_view action) const;

protected:
    WidgetButtonBase() = default;

    Button m_button_default, m_button_unavailable;
    Node m_display_default, m_display_unavailable;
    bool m_is_available = true;
    /// The frame clock's time until which it takes no tap.
    double m_taps_held_until = 0;
};

/// The plain button.
class WidgetButton : public WidgetButtonBase {
public:
    static void describe(Engine::TypeInfo<WidgetButton>& type);
};

/// Plays a rewarded video, and looks otherwise while none is ready.
class WidgetButtonAd : public WidgetButton {
public:
    static inline Engine::Event<Engine::Ref<WidgetButtonAd>> on_loading_click_event;

    static void describe(Engine::TypeInfo<WidgetButtonAd>& type);

    Trel::IncentType IncentType() const { return m_incent_type; }

    /// Again every second while it is on screen, so that it follows the ads.
    void refresh() override;
    bool ShouldShowDefault() const override;
    virtual bool ShouldShowNoCache() const;
    void on_no_cache_click();

protected:
    static bool is_video_ready(Trel::IncentType incent_type);

    Button m_button_no_cache;
    Node m_display_no_cache;
    Trel::IncentType m_incent_type = Trel::IncentType::Invalid;
};

/// An ad button that VIP membership makes free, for the kinds of video that it covers.
class WidgetButtonAdVIP : public WidgetButtonAd {
public:
    static void describe(Engine::TypeInfo<WidgetButtonAdVIP>& type);

    void refresh() override;
    bool ShouldShowDefault() const override;
    bool ShouldShowUnavailable() const override;
    bool ShouldShowNoCache() const override;
    bool ShouldShowVIP() const { return m_is_available && IsFree(); }
    bool ShouldShowVIPUnavailable() const { return !m_is_available && IsFree(); }
    void on_vip_click();

private:
    bool IsFree() const;

    Button m_button_vip;
    Node m_display_vip, m_display_vip_unavailable;
    std::vector<Node> m_display_active_fx;
};

}  // namespace Trel
