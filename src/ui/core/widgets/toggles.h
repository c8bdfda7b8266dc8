#pragma once

#include "engine/kit/controls/kit_control.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "ui/hud/motion/tween_helper.h"

namespace Trel {

/// Swaps a sprite between two names.
class UISpriteToggle : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<UISpriteToggle>& type);

    bool Toggled() const { return m_toggled; }
    void toggle(bool toggled);

private:
    Engine::Ref<Engine::KitSprite> m_sprite;
    std::string m_sprite_untoggled, m_sprite_toggled;
    bool m_toggled = false;
};

/// A toggle that is neither on nor off until its first click.
class UIToggleTriState : public Engine::KitControl {
public:
    static void describe(Engine::TypeInfo<UIToggleTriState>& type);

    /// The one whose callbacks are running.
    static Engine::Ref<UIToggleTriState> Current() { return s_current; }

    std::optional<bool> State() const { return m_is_active; }
    /// Runs no callbacks.
    void set(std::optional<bool> state);
    Engine::KitEventDelegate::List& OnChangeEvents() { return m_on_change_events; }

    void on_click() override;

private:
    static inline Engine::Ref<UIToggleTriState> s_current;

    Engine::Ref<Engine::KitWidget> m_sprite_active, m_sprite_inactive;
    /// Reveals the looks.
    TweenHelper::Tween m_tween;
    Engine::KitEventDelegate::List m_on_change_events;
    std::optional<bool> m_is_active;
};

}  // namespace Trel
