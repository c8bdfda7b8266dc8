#pragma once

#include "engine/kit/controls/kit_control.h"

namespace Engine {

class KitScrollView;

/// Hands the drags and the wheel on its object to a scroll view.
class KitDragScrollView : public KitControl {
public:
    static void describe(TypeInfo<KitDragScrollView>& type);

    /// The one that was set, or else the nearest above. Without any it does nothing.
    Ref<KitScrollView> ScrollView() const;
    void set_scroll_view(Ref<KitScrollView> scroll_view) { m_scroll_view = std::move(scroll_view); }

    bool TakesTaps() const override { return false; }
    void on_press(bool is_pressed) override;
    void on_drag(Vec2 delta) override;
    void on_scroll(float notches) override;

protected:
    void on_disable() override;
    void on_destroy() override { on_press(false); }

private:
    Ref<KitScrollView> m_scroll_view;
    Ref<KitScrollView> m_held;
};

}  // namespace Engine
