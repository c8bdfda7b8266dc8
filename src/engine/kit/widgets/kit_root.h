#pragma once

#include "engine/kit/widgets/kit_panel.h"

namespace Engine {

/// The outermost panel. It scales design pixels so that the screen spans world y -1 to 1 and the design size fits; a
/// taller window gets more height, a wider one more width and beyond that a bar on each side. On a window so small
/// that a design pixel comes out below `min_text_scale` screen pixels, texts are drawn larger, as at that scale; the
/// labels that have a box still wrap and shrink within it.
class KitRoot : public KitPanel {
public:
    static void describe(TypeInfo<KitRoot>& type);

    Vec2 DesignSize() const { return m_design_size; }
    /// The screen's height in design pixels.
    float ActiveHeight() const;
    /// Design pixels to one pixel of the screen.
    float PixelSizeAdjustment() const;
    /// How much larger than their design size texts are drawn on this window; 1 on all but small ones.
    static float TextScale() { return s_text_scale; }
    /// Raised when that changes, after the labels have measured again.
    static inline Event<> on_text_scale_changed_event;

    void draw(Canvas& canvas) override;

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void fit_screen();

    Vec2 m_design_size{1080, 1920};
    float m_max_width = 1280;
    /// Screen pixels to a design pixel below which texts grow; 0 keeps them at their design size.
    float m_min_text_scale = 0;
    static inline float s_text_scale = 1;
    Color m_bar_color = Color::BLACK;
};

}  // namespace Engine
