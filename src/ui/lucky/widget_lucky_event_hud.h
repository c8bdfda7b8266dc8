#pragma once

#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitTweener;
}

namespace Trel {

class LuckyEventSimple;

/// The pulsing button on the map that offers the pending lucky event. Its animation is the event's life.
class WidgetLuckyEventHUD : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetLuckyEventHUD>& type);

    const Node& TransformButton() const { return m_transform_button; }

    void on_click();
    void on_tween_button_finished();
    void show_flyoffs(const LuckyEventSimple& event);

protected:
    void on_show_start() override;
    void on_disable() override;
    void on_update() override;

private:
    Engine::Ref<Engine::KitTweener> m_tween_button;
    Node m_transform_button;
    bool m_is_tween_finished = false;
};

}  // namespace Trel
