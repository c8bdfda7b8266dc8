/*
 * Counts frames until more than 0.2 real seconds have passed, then updates the rate, its mean and
 * the lowest mean.
 */
#include "framework/diagnostics/alerts/fps_counter.h"

#include "engine/core/time/clock.h"

namespace Ostrik {

void FPSCounter::on_create() {
    m_last_interval = Engine::Clock::RealSeconds();
}

void FPSCounter::on_update() {
    ++m_frames;
    const double now = Engine::Clock::RealSeconds();
    if (now <= m_last_interval + m_update_interval) return;

    m_fps = static_cast<float>(std::exchange(m_frames, 0) / (now - std::exchange(m_last_interval, now)));
    // Running mean without stored samples: 60, then 50, gives 60 + (50 - 60) / 2 = 55.
    m_current_avg_fps += (m_fps - m_current_avg_fps) / static_cast<float>(++m_count);
    if (HasLowestFPS()) m_lowest_fps = std::min(m_lowest_fps, m_current_avg_fps);
}

}  // namespace Ostrik
