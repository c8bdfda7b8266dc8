/*
 * Draws sprites and rounded boxes, whole or partly filled. Changes of name or atlas go through one
 * lookup that ends in the sprite setter, which reports a new natural size to the rectangle code.
 * Both draw methods take the filled part from the same helper: the sprite clips its full picture
 * to it, while the box is drawn at that size, so its corners stay round.
 */
#include "engine/kit/widgets/kit_sprite.h"

#include "engine/core/reflection/type_info.h"

namespace Engine {

// For a 100 by 100 picture in a 200 by 100 rectangle the scales are 2 and 1. Contain takes 1 and
// leaves 50 free on either side; Cover takes 2 and overhangs by 50 above and below. An empty
// picture size returns the rectangle, which also avoids dividing by zero.
Rect fitted(const Rect& rect, Vec2 size, KitFit fit) {
    if (fit == KitFit::Stretch || size.x <= 0 || size.y <= 0) return rect;
    const Vec2 scale = rect.Size() / size;
    const Vec2 half = size * (fit == KitFit::Contain ? std::min(scale.x, scale.y) : std::max(scale.x, scale.y)) / 2.0f;
    return Rect::between(rect.Center() - half, rect.Center() + half);
}

void KitSprite::describe(TypeInfo<KitSprite>& type) {
    type.base<KitWidget>()
        .property("sprite", &KitSprite::Sprite, &KitSprite::set_sprite)
        .property("atlas", &KitSprite::Atlas, &KitSprite::set_atlas)
        .field("border", &KitSprite::m_border)
        .field("fit", &KitSprite::m_fit)
        .property("amount", &KitSprite::FillAmount, &KitSprite::set_fill_amount)
        .field("direction", &KitSprite::m_fill_direction);
}

void KitSprite::set_sprite(const Engine::Sprite& sprite) {
    const Vec2 size_before = m_sprite.Size();
    // A sprite that brings no atlas keeps the current one, so later names are still looked up
    // there.
    const auto atlas = sprite.atlas ? sprite.atlas : m_sprite.atlas;
    m_sprite = sprite;
    m_sprite.atlas = atlas;
    if (m_sprite.Size() != size_before) natural_size_changed();
}

void KitSprite::set_atlas(Ref<Engine::Atlas> atlas) {
    if (atlas != m_sprite.atlas) look_up(atlas, m_sprite.name);
}

void KitSprite::set_sprite_name(const std::string& name) {
    if (name != m_sprite.name) look_up(m_sprite.atlas, name);
}

void KitSprite::look_up(Ref<Engine::Atlas> atlas, const std::string& name) {
    // Stored before the call, because the setter falls back on the stored atlas when the sprite
    // has none. Otherwise the old atlas would survive, even when null is passed to clear it.
    m_sprite.atlas = atlas;
    set_sprite(atlas && atlas->has_sprite(name) ? atlas->get_sprite(name) : Engine::Sprite::loose(name));
}

void KitSprite::make_pixel_perfect() {
    if (m_sprite) set_size(m_sprite.Size());
}

Vec2 KitSprite::NaturalSize() const {
    return m_sprite ? m_sprite.Size() : KitWidget::NaturalSize();
}

Rect KitSprite::filled_rect(float least) const {
    const Rect whole = CanvasRect();
    const int axis = m_fill_direction == KitFillDirection::Right || m_fill_direction == KitFillDirection::Left ? 0 : 1;
    Vec2 size = whole.Size();
    // A length of 200 at amount 0.25 gives 50, or 60 if that is the least. The outer minimum keeps
    // the result within the whole.
    size[axis] = std::min(std::max(size[axis] * m_fill_amount, least), size[axis]);
    const bool starts_at_least =
        m_fill_direction == KitFillDirection::Right || m_fill_direction == KitFillDirection::Down;
    // Canvas y grows downwards, so Down starts at the minimum like Right, while Left and Up are
    // held at the far end.
    const Vec2 corner = starts_at_least ? whole.Min() : whole.Max() - size;
    return {corner.x, corner.y, size.x, size.y};
}

void KitSprite::draw(Canvas& canvas) {
    if (!m_sprite || m_fill_amount <= 0) return;
    // Cover needs the clip even when full, since its picture overhangs the rectangle.
    if (m_fill_amount < 1 || m_fit == KitFit::Cover) canvas.clip_to(filled_rect());
    if (Border() != Insets{}) return canvas.draw_sliced(*m_sprite.picture, Border(), CanvasRect(), FaceShade());

    canvas.State().is_scaling |= m_size_watch.is_changing(Size());
    canvas.draw_picture(*m_sprite.picture, fitted(CanvasRect(), m_sprite.Size(), m_fit), FaceShade());
}

void KitBox::describe(TypeInfo<KitBox>& type) {
    type.base<KitSprite>()
        .field("radius", &KitBox::m_radius)
        .field("blur", &KitBox::m_blur)
        .field("rim", &KitBox::m_rim)
        .field("rim_color", &KitBox::m_rim_color)
        .field("hollow", &KitBox::m_is_hollow)
        .field("drop", &KitBox::m_drop)
        .field("drop_blur", &KitBox::m_drop_blur)
        .field("drop_color", &KitBox::m_drop_color);
}

void KitBox::draw(Canvas& canvas) {
    if (FillAmount() <= 0) return;
    const Vec2 size = Size();
    // Twice the radius leaves room for both rounded ends at low amounts, but never more than the
    // box's shorter side.
    const Rect rect = filled_rect(std::min({2 * m_radius, size.x, size.y}));
    if (m_drop != 0 || m_drop_blur > 0) {
        canvas.draw_box({rect.x, rect.y + m_drop, rect.width, rect.height}, m_drop_color,
                        {.radius = m_radius, .blur = m_drop_blur});
    }
    if (m_is_hollow) return canvas.draw_box(rect, FaceShade(), {.radius = m_radius, .rim = m_rim});

    // Under a solid rim the face stops short, or it would show through the rim's soft edge.
    const float inset = m_rim_color.a >= 1 ? m_rim / 2 : 0;
    // The radius shrinks with the inset so that the curves stay parallel: a rim of 4 on radius 12
    // gives a face 2 further in with radius 10.
    canvas.draw_box(Rect::between(rect.Min() + inset, rect.Max() - inset), FaceShade(),
                    {.radius = m_radius - inset, .blur = m_blur});
    if (m_rim > 0) canvas.draw_box(rect, m_rim_color, {.radius = m_radius, .rim = m_rim});
}

}  // namespace Engine
