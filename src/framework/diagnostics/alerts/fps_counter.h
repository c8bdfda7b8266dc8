#pragma once

#include <limits>

#include "engine/scene/component.h"

namespace Ostrik {

/// Measures the frame rate five times a second.
class FPSCounter : public Engine::Component {
public:
    static constexpr int MIN_SAMPLE_COUNT_FOR_LOWEST = 10;

    float FPS() const { return m_fps; }
    float AverageFPS() const { return m_current_avg_fps; }
    /// The lowest that the average has been.
    float LowestFPS() const { return m_lowest_fps; }
    bool HasLowestFPS() const { return m_count >= MIN_SAMPLE_COUNT_FOR_LOWEST; }

protected:
    void on_create() override;
    void on_update() override;

private:
    float m_update_interval = 0.2f;
    double m_last_interval = 0;
    int m_frames = 0;
    int m_count = 0;
    float m_fps = 0;
    float m_current_avg_fps = 0;
    float m_lowest_fps = std::numeric_limits<float>::max();
};

}  // namespace Ostrik
