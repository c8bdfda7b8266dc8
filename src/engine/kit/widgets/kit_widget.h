#pragma once

#include "engine/kit/widgets/kit_rect.h"

namespace Engine {

ENGINE_ENUM(KitAspect, Free, BasedOnWidth, BasedOnHeight);

/// A rectangle with a colour. This base draws nothing: it serves as a container or a touch target.
class KitWidget : public KitRect {
public:
    static void describe(TypeInfo<KitWidget>& type);

    /// Every shown widget from front to back, across all cameras: the order in which touches meet them.
    static std::vector<Ref<KitWidget>> FrontToBack();

    /// The rectangle around the active widgets on and below `top`, in the space of `space`; none without any.
    /// Of a panel that clips, only its clip counts, unless it is `top`'s own.
    static std::optional<Rect> bounds_of_tree(SceneObject& top, const SceneObject& space);

    Inheritance Inherited() const override { return {.alpha = m_color.a, .is_grey = m_is_grey}; }

    /// Its alpha passes on to the widgets below it.
    Engine::Color Color() const { return m_color; }
    virtual void set_color(Engine::Color color) { m_color = color; }
    float Alpha() const override { return m_color.a; }
    void set_alpha(float alpha) override { m_color.a = std::clamp(alpha, 0.0f, 1.0f); }

    /// A gradient is multiplied with the colour.
    bool HasGradient() const { return m_has_gradient; }
    Engine::Color GradientTop() const { return m_gradient.top; }
    Engine::Color GradientBottom() const { return m_gradient.bottom; }
    void set_has_gradient(bool has_gradient) { m_has_gradient = has_gradient; }
    void set_gradient_top(Engine::Color color) { m_gradient.top = color; }
    void set_gradient_bottom(Engine::Color color) { m_gradient.bottom = color; }

    /// Takes the hue out of it and of all below it.
    bool IsGrey() const { return m_is_grey; }
    void set_is_grey(bool is_grey) { m_is_grey = is_grey; }

    KitAspect AspectMode() const { return m_aspect_mode; }
    void set_aspect_mode(KitAspect mode);
    /// Width over height.
    float AspectRatio() const { return m_aspect_ratio; }
    void set_aspect_ratio(float ratio);

    /// False for a label without a text and a sprite without a picture.
    virtual bool HasContent() const { return true; }

    /// Takes the size of what it shows.
    virtual void make_pixel_perfect() {}

    /// Active, not faded out, and not wholly clipped away.
    bool IsVisible() const;

    /// The screen point lies in the rectangle, grown by `margin` design pixels, and no panel clips it away there.
    bool contains_screen_point(Vec2 point, float margin = 0) const;

protected:
    Vec2 constrained(Vec2 size) const override;

    /// The colour and the gradient. The alpha is in the canvas already.
    Shade FaceShade() const;
    Rect CanvasRect() const { return turned_down(LocalRect()); }

private:
    std::vector<Engine::Color> Gradient() const;
    void set_gradient(const std::vector<Engine::Color>& colors);

    Engine::Color m_color;
    Shade m_gradient;
    bool m_has_gradient = false;
    bool m_is_grey = false;
    KitAspect m_aspect_mode = KitAspect::Free;
    float m_aspect_ratio = 1;
};

}  // namespace Engine
