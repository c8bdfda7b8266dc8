#pragma once

#include "engine/kit/tweens/kit_tweener.h"

namespace Engine {

/// A tweener that blends one value between two.
template <class T>
class TweenOf : public KitTweener {
public:
    /// What the object has now.
    virtual T Value() const = 0;
    virtual void set_value(T value) = 0;

    void SetStartToCurrentValue() { from = Value(); }
    void SetEndToCurrentValue() { to = Value(); }

    T from, to;

protected:
    explicit TweenOf(T both) : from(both), to(both) {}

    void apply(float factor, bool) override {
        if constexpr (std::same_as<T, Color>) {
            set_value(lerp(from, to, std::clamp(factor, 0.0f, 1.0f)));
        } else {
            set_value(from * (1 - factor) + to * factor);
        }
    }
};

/// Plays the object's `Tween` from its current value to `target`; without a duration it is there at once.
template <class Tween, class T>
Ref<Tween> tween_to(SceneObject& object, float duration, T target) {
    const auto tween = KitTweener::begin<Tween>(object, duration);
    tween->SetStartToCurrentValue();
    tween->to = target;
    if (duration <= 0) tween->stop_at(1);
    return tween;
}

/// Of the panel or widget on its object.
class TweenAlpha : public TweenOf<float> {
public:
    static void describe(TypeInfo<TweenAlpha>& type);
    TweenAlpha() : TweenOf(1) {}
    float Value() const override;
    void set_value(float alpha) override;
};

class TweenColor : public TweenOf<Color> {
public:
    static void describe(TypeInfo<TweenColor>& type);
    TweenColor() : TweenOf(Color::WHITE) {}
    Color Value() const override;
    void set_value(Color color) override;
};

class TweenPosition : public TweenOf<Vec3> {
public:
    static void describe(TypeInfo<TweenPosition>& type);
    TweenPosition() : TweenOf(Vec3(0)) {}
    Vec3 Value() const override { return Owner().LocalPosition(); }
    void set_value(Vec3 position) override { Owner().set_local_position(position); }
};

/// Between Euler angles, by as many turns as they differ. Content gives the angle about z.
class TweenRotation : public TweenOf<Vec3> {
public:
    static void describe(TypeInfo<TweenRotation>& type);
    TweenRotation() : TweenOf(Vec3(0)) {}
    Vec3 Value() const override { return Owner().LocalEulerAngles(); }
    void set_value(Vec3 degrees) override { Owner().set_local_euler_angles(degrees); }

private:
    float FromAngle() const { return from.z; }
    float ToAngle() const { return to.z; }
    void set_from_angle(float degrees) { from.z = degrees; }
    void set_to_angle(float degrees) { to.z = degrees; }
};

/// Content gives "x,y", or one number for both.
class TweenScale : public TweenOf<Vec3> {
public:
    static void describe(TypeInfo<TweenScale>& type);
    TweenScale() : TweenOf(Vec3(1)) {}
    Vec3 Value() const override { return Owner().LocalScale(); }
    void set_value(Vec3 scale) override { Owner().set_local_scale(scale); }

private:
    Vec2 FlatFrom() const { return from; }
    Vec2 FlatTo() const { return to; }
    void set_flat_from(Vec2 scale) { from = {scale, 1}; }
    void set_flat_to(Vec2 scale) { to = {scale, 1}; }
};

class TweenWidth : public TweenOf<float> {
public:
    static void describe(TypeInfo<TweenWidth>& type);
    TweenWidth() : TweenOf(100) {}
    float Value() const override;
    void set_value(float width) override;
};

class TweenHeight : public TweenOf<float> {
public:
    static void describe(TypeInfo<TweenHeight>& type);
    TweenHeight() : TweenOf(100) {}
    float Value() const override;
    void set_value(float height) override;
};

/// Lets the text of the label on its object appear letter by letter.
class TweenText : public KitTweener {
protected:
    void apply(float factor, bool) override;
};

}  // namespace Engine
