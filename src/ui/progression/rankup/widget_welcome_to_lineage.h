#pragma once

#include "ui/core/widgets/widget_base.h"

namespace Trel {

class TweenController;

/// The banner over the map's scroll into the new city.
class WidgetWelcomeToLineage : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetWelcomeToLineage>& type);

protected:
    void on_create() override;
    void on_show_start() override;

private:
    Label m_label_city;
    Engine::Ref<TweenController> m_tween_controller;
};

}  // namespace Trel
