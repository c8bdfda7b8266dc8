#pragma once

#include "ui/core/widgets/widget_button.h"

namespace Trel {

/// The map's way into the bidding game: "ready", or the time to the next pitch.
class WidgetButtonBiddingGame : public WidgetButtonBase {
public:
    static void describe(Engine::TypeInfo<WidgetButtonBiddingGame>& type);

    void refresh() override;
    void on_click() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    double get_timer_seconds(const Label& label) const override;
    void on_timer_complete(const Label& label) override;

private:
    void on_pitch_cooldown_changed_listener() { refresh(); }

    Label m_label_timer;
    TweenHelper::List m_tweens_ready;
};

}  // namespace Trel
