#pragma once

#include "engine/kit/tweens/tweens.h"

namespace Engine {
class KitTable;
class KitTexture;
}  // namespace Engine

namespace Trel {

/// Keeps turning its object: once in its duration at a factor of 1, and slower below.
class TweenSpin : public Engine::KitTweener {
public:
    static void describe(Engine::TypeInfo<TweenSpin>& type);

    void reset_to_beginning() override;

protected:
    void apply(float factor, bool is_finished) override;

private:
    bool m_clockwise = false;
};

/// Moves the shown part of the texture on its object.
class TweenUV : public Engine::KitTweener {
public:
    static void describe(Engine::TypeInfo<TweenUV>& type);
    static Engine::Ref<TweenUV> Begin(Engine::SceneObject& object, float duration, Engine::Rect rect) {
        return Engine::tween_to<TweenUV>(object, duration, rect);
    }

    /// All zero without a texture.
    Engine::Rect Value();
    void set_value(Engine::Rect rect);
    /// Looks the texture on its object up, once.
    void Cache();
    void SetStartToCurrentValue() { from = Value(); }
    void SetEndToCurrentValue() { to = Value(); }

    Engine::Rect from, to;

protected:
    void apply(float factor, bool) override;

private:
    bool mCached = false;
    Engine::Ref<Engine::KitTexture> mTexture;
};

/// Blends each axis along a curve of its own; an axis without one goes straight.
class TweenPerAxis : public Engine::TweenOf<Engine::Vec3> {
public:
    static void describe(Engine::TypeInfo<TweenPerAxis>& type);

    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    Engine::Curve AnimationCurveX = Engine::Curve::parse("Linear"), AnimationCurveY = AnimationCurveX,
                  AnimationCurveZ = AnimationCurveX;
    /// The table above it lays itself out anew as it moves. It stays set only where a table was found on creation.
    bool UpdateTable = false;

protected:
    TweenPerAxis() : TweenOf(Engine::Vec3(1)) {}

    void on_create() override;
    void apply(float factor, bool) override;

private:
    Engine::Ref<Engine::KitTable> m_table;
};

class TweenPositionPerAxis : public TweenPerAxis {
public:
    static void describe(Engine::TypeInfo<TweenPositionPerAxis>& type);

    Engine::Vec3 Value() const override { return Owner().LocalPosition(); }
    void set_value(Engine::Vec3 position) override { Owner().set_local_position(position); }
};

class TweenScalePerAxis : public TweenPerAxis {
public:
    static void describe(Engine::TypeInfo<TweenScalePerAxis>& type);

    Engine::Vec3 Value() const override { return Owner().LocalScale(); }
    void set_value(Engine::Vec3 scale) override { Owner().set_local_scale(scale); }
};

/// Marks an object whose tweeners are played from outside.
class TweenPlayer : public Engine::Component {};

/// Speeds up the tweeners on its object, always from the times that they first had.
class TweenSpeedModifier : public Engine::Component {
public:
    /// To every tweener below `top`, but not to its own. Nothing unless the speed is above 0.
    static void apply_speed(Engine::SceneObject& top, float speed);
    void apply_speed(float speed);

private:
    struct TweenData {
        Engine::Ref<Engine::KitTweener> m_tween;
        float m_original_delay, m_original_duration;
    };

    std::vector<TweenData> m_tween_data;
};

}  // namespace Trel
