/*
 * Gives the tweens their content fields and connects them with the rectangle, widget or label on
 * the same object. A tweener's eased factor reaches `set_value` through the blend in `TweenOf`,
 * while the text tween hands it straight to its label. `Value` reads the current state, from which
 * `tween_to` starts.
 */
#include "engine/kit/tweens/tweens.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_label.h"

namespace Engine {
namespace {

template <class Tween>
void describe_ends(TypeInfo<Tween>& type) {
    type.template base<KitTweener>().field("from", &Tween::from).field("to", &Tween::to);
}

}  // namespace

void TweenAlpha::describe(TypeInfo<TweenAlpha>& type) {
    describe_ends(type);
}

void TweenColor::describe(TypeInfo<TweenColor>& type) {
    describe_ends(type);
}

void TweenPosition::describe(TypeInfo<TweenPosition>& type) {
    describe_ends(type);
}

void TweenWidth::describe(TypeInfo<TweenWidth>& type) {
    describe_ends(type);
}

void TweenHeight::describe(TypeInfo<TweenHeight>& type) {
    describe_ends(type);
}

void TweenRotation::describe(TypeInfo<TweenRotation>& type) {
    // Content sets z alone; x and y of both ends keep what they had, 0 unless code changed them.
    type.base<KitTweener>()
        .property("from", &TweenRotation::FromAngle, &TweenRotation::set_from_angle)
        .property("to", &TweenRotation::ToAngle, &TweenRotation::set_to_angle);
}

void TweenScale::describe(TypeInfo<TweenScale>& type) {
    // Content gives x and y, and setting them writes 1 to z.
    type.base<KitTweener>()
        .property("from", &TweenScale::FlatFrom, &TweenScale::set_flat_from)
        .property("to", &TweenScale::FlatTo, &TweenScale::set_flat_to);
}

float TweenAlpha::Value() const {
    return Owner().get_component<KitRect>()->Alpha();
}

void TweenAlpha::set_value(float alpha) {
    Owner().get_component<KitRect>()->set_alpha(alpha);
}

Color TweenColor::Value() const {
    return Owner().get_component<KitWidget>()->Color();
}

void TweenColor::set_value(Color color) {
    Owner().get_component<KitWidget>()->set_color(color);
}

float TweenWidth::Value() const {
    // The resolved width, so a label without a width of its own starts from its printed one.
    return Owner().get_component<KitRect>()->Size().x;
}

void TweenWidth::set_value(float width) {
    // Widths are whole pixels, 10.5 becoming 11, so a slow tween moves in steps.
    Owner().get_component<KitRect>()->set_width(static_cast<int>(std::lround(width)));
}

float TweenHeight::Value() const {
    return Owner().get_component<KitRect>()->Size().y;
}

void TweenHeight::set_value(float height) {
    Owner().get_component<KitRect>()->set_height(static_cast<int>(std::lround(height)));
}

void TweenText::apply(float factor, bool) {
    Owner().get_component<KitLabel>()->set_revealed_share(factor);
}

}  // namespace Engine
