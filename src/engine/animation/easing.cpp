/*
 * Shapes progress from 0 to 1. The curved families are written once, in their `In` form; `out`
 * gives that form half a turn, and `in_out` joins both at half size. `ease` settles the two ends
 * first, so its cases only meet a `t` strictly between 0 and 1.
 */
#include "engine/animation/easing.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

float sine(float t) {
    return 1 - std::cos(t * PI / 2);
}

float quad(float t) {
    return t * t;
}

float cubic(float t) {
    return t * t * t;
}

// Below 0 until t = 1.7 / 2.7, about 0.63, which is the pull backwards.
float back(float t) {
    constexpr float PULL = 1.7f;
    return t * t * ((PULL + 1) * t - PULL);
}

float elastic(float t) {
    return std::exp2(10 * (t - 1)) * std::cos((1 - t) * 6.5f * PI);
}

/// Arcs whose widths halve, and heights quarter, on the way from t = 1 down to 0.
float bounce(float t) {
    float half_width = 4 / 11.0f;
    float peak = 1;
    float height = 1;
    // For t = 0.5 one step is enough: the peak is 5/11, the half width 2/11 and the height 1/4,
    // which gives 0.25 * (1 - 0.0625), about 0.234.
    for (int arc = 0; arc < 3 && t < peak - half_width; ++arc) {
        peak -= 1.5f * half_width;
        half_width /= 2;
        height /= 4;
    }
    return height * (1 - quad((t - peak) / half_width));
}

float out(float (*in)(float), float t) {
    return 1 - in(1 - t);
}

float in_out(float (*in)(float), float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float ease(Easing easing, float t) {
    // Written as a negation so that NaN gives 0 too.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::Step: return 0;
        case Easing::InSine: return sine(t);
        case Easing::OutSine: return out(sine, t);
        case Easing::InOutSine: return in_out(sine, t);
        case Easing::InQuad: return quad(t);
        case Easing::OutQuad: return out(quad, t);
        case Easing::InOutQuad: return in_out(quad, t);
        case Easing::InCubic: return cubic(t);
        case Easing::OutCubic: return out(cubic, t);
        case Easing::InOutCubic: return in_out(cubic, t);
        case Easing::InBack: return back(t);
        case Easing::OutBack: return out(back, t);
        case Easing::InOutBack: return in_out(back, t);
        case Easing::InElastic: return elastic(t);
        case Easing::OutElastic: return out(elastic, t);
        case Easing::InBounce: return bounce(t);
        case Easing::OutBounce: return out(bounce, t);
    }
    return t;
}

}  // namespace Engine
