#pragma once

#include "engine/kit/widgets/kit_panel.h"

namespace Engine {

/// The outermost panel. It scales design pixels so that the screen spans world y -1 to 1 and the design size fits; a
/// taller window gets more height, a wider one more width and beyond that a bar on each side.
class KitRoot : public KitPanel {
public:
    static void describe(TypeInfo<KitRoot>& type);

    Vec2 DesignSize() const { return m_design_size; }
    /// The screen's height in design pixels.
    float ActiveHeight() const;
    /// Design pixels to one pixel of the screen.
    float PixelSizeAdjustment() const;

    void draw(Canvas& canvas) override;

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void fit_screen();

    Vec2 m_design_size{1080, 1920};
    float m_max_width = 1280;
    Color m_bar_color = Color::BLACK;
};

}  // namespace Engine
