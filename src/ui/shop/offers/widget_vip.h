#pragma once

#include "engine/core/geometry.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

/// The VIP status: locked with its rank, or active or not with a countdown. A tap opens the membership popup.
class WidgetVIP : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetVIP>& type);

    void refresh() override;
    void on_vip_click();
    /// The badge sits just under the top bar: its rising text goes on the layer over the bars, or they would hide it.
    Trel::FlyoffDepth FlyoffDepth() const override { return Trel::FlyoffDepth::Popup; }

protected:
    void add_listeners() override;
    void remove_listeners() override;
    double get_timer_seconds(const Label& label) const override;
    void on_timer_changed(const Label& label, double seconds) override;

private:
    void on_vip_expiration_changed_listener() { refresh(); }

    Engine::Color m_color_timer = Engine::Color(0, 0, 0, 1);
    Engine::Color m_color_timer_expiring_soon = Engine::Color(1, 0, 0, 1);
    std::vector<Node> m_display_active, m_display_active_fx, m_display_inactive, m_display_locked, m_display_unlocked;
    std::vector<Label> m_label_unlock_rank, m_label_unlock_rank_number;
    Label m_label_timer;
};

}  // namespace Trel
