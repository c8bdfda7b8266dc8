#pragma once

#include "framework/foundation/runtime/validation_behavior.h"
#include "ui/core/scroll/scroll_view_layout.h"

namespace Engine {
class KitButton;
class KitTweener;
class KitWidget;
}  // namespace Engine

namespace Trel {

/// Two buttons that jump a list to its first or its last row. They show while the player scrolls, and not where the
/// end that they lead to is in view.
class UIQuickScroll : public Ostrik::ValidationBehavior {
public:
    static constexpr float IDLE_THRESHOLD = 3;
    static constexpr float FADE_SECONDS = 0.01f;
    static constexpr float FADE_HERTZ = 1 / FADE_SECONDS;

    static void describe(Engine::TypeInfo<UIQuickScroll>& type);

    void on_quick_scroll_top_click() { scroll_to(true); }
    void on_quick_scroll_bottom_click() { scroll_to(false); }

protected:
    void on_create() override;
    void on_update() override;
    void on_disable() override;

private:
    void scroll_to(bool is_top);
    void on_stopped_scrolling();
    float get_delta(const ScrollViewLayoutBase::Row& end, float step) const;

    Engine::Ref<ScrollViewLayoutBase> m_scroll_view_layout;
    Engine::Ref<Engine::KitTweener> m_tween_scroll_bar;
    Engine::Ref<Engine::KitWidget> m_widget_alpha_top, m_widget_alpha_bottom;
    Engine::Ref<Engine::KitButton> m_button_top, m_button_bottom;
    float m_last_interaction_time = -IDLE_THRESHOLD;
};

}  // namespace Trel
