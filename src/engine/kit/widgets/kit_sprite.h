#pragma once

#include "engine/kit/widgets/kit_widget.h"
#include "engine/render/atlas.h"

namespace Engine {

/// How a picture meets a rectangle of other proportions.
ENGINE_ENUM(KitFit, Stretch, Contain, Cover);
/// Which way a filled sprite grows.
ENGINE_ENUM(KitFillDirection, Right, Left, Up, Down);

/// Where a picture of `size` is drawn to fit `rect`.
Rect fitted(const Rect& rect, Vec2 size, KitFit fit);

/// Shows a sprite: sliced when that has a border, and in part while its fill amount is below 1.
class KitSprite : public KitWidget {
public:
    static void describe(TypeInfo<KitSprite>& type);

    const Engine::Sprite& Sprite() const { return m_sprite; }
    void set_sprite(const Engine::Sprite& sprite);

    Ref<Engine::Atlas> Atlas() const { return m_sprite.atlas; }
    void set_atlas(Ref<Engine::Atlas> atlas);

    /// A name in the atlas; failing that, a texture's path or a pictogram. An empty or unknown one shows nothing.
    const std::string& SpriteName() const { return m_sprite.name; }
    void set_sprite_name(const std::string& name);

    Insets Border() const { return m_border.value_or(m_sprite.border); }

    float FillAmount() const { return m_fill_amount; }
    void set_fill_amount(float amount) { m_fill_amount = amount > 0 ? std::min(amount, 1.0f) : 0; }

    bool HasContent() const override { return !SpriteName().empty() || m_sprite.picture; }
    void make_pixel_perfect() override;
    void draw(Canvas& canvas) override;

protected:
    Vec2 NaturalSize() const override;

    /// The filled part of the canvas rectangle, no shorter than `least`.
    Rect filled_rect(float least = 0) const;

private:
    void look_up(Ref<Engine::Atlas> atlas, const std::string& name);

    Engine::Sprite m_sprite;
    std::optional<Insets> m_border;
    KitFit m_fit = KitFit::Stretch;
    float m_fill_amount = 1;
    KitFillDirection m_fill_direction = KitFillDirection::Right;
    ScaleWatch m_size_watch;
};

/// A rounded box that needs no picture. It can stand wherever a sprite is tinted, sized or filled.
class KitBox : public KitSprite {
public:
    static void describe(TypeInfo<KitBox>& type);

    float Radius() const { return m_radius; }
    void set_radius(float radius) { m_radius = radius; }
    Engine::Color RimColor() const { return m_rim_color; }
    void set_rim_color(Engine::Color color) { m_rim_color = color; }

    /// How far below it its shadow or its lip lies.
    float Drop() const { return m_drop; }
    void set_drop(float drop) { m_drop = drop; }
    Engine::Color DropColor() const { return m_drop_color; }
    void set_drop_color(Engine::Color color) { m_drop_color = color; }

    bool HasContent() const override { return true; }
    void draw(Canvas& canvas) override;

private:
    float m_radius = 0;
    float m_blur = 0;
    float m_rim = 0;
    Engine::Color m_rim_color;
    bool m_is_hollow = false;
    float m_drop = 0;
    float m_drop_blur = 0;
    Engine::Color m_drop_color{0, 0, 0, 0.2f};
};

}  // namespace Engine
