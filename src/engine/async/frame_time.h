#pragma once

namespace Engine {

/// The frame loop's own time, in seconds. It stands still while the program is in the background.
class FrameTime {
public:
    static constexpr float FIXED_DELTA = 0.02f;

    static int FrameCount() { return s_frame_count; }

    /// The length of this frame, with and without the time scale.
    static float Delta() { return s_delta; }
    static float UnscaledDelta() { return s_unscaled_delta; }

    /// The sum of all frames so far.
    static double Time() { return s_time; }
    static double UnscaledTime() { return s_unscaled_time; }

    static float Scale() { return s_scale; }
    static void set_scale(float scale) { s_scale = scale > 0 ? scale : 0; }

    static void begin_frame(double unscaled_seconds) {
        ++s_frame_count;
        s_unscaled_delta = static_cast<float>(unscaled_seconds);
        s_delta = static_cast<float>(unscaled_seconds * s_scale);
        s_unscaled_time += unscaled_seconds;
        s_time += unscaled_seconds * s_scale;
    }

private:
    static inline int s_frame_count = 0;
    static inline float s_delta = 0;
    static inline float s_unscaled_delta = 0;
    static inline double s_time = 0;
    static inline double s_unscaled_time = 0;
    static inline float s_scale = 1;
};

}  // namespace Engine
