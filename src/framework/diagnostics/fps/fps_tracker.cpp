/*
 * Turns frame times into readings of the frame rate, and the readings into samples and a log. Each
 * update adds its frame to running totals; after about half a second measure() makes a reading of
 * them, and after a longer interval it raises a sample of the readings since the last one. Logging
 * is a listener to that sample event: it opens the table at its first sample, writes a row for
 * each and keeps session totals for a last row, written when logging is disabled or the
 * application quits.
 */
#include "framework/diagnostics/fps/fps_tracker.h"

#include <cmath>

#include "engine/async/frame_time.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "framework/services/session/session_manager.h"

namespace Ostrik {
namespace {

/// To the nearest whole number, ties to even.
int round_even(double value) {
    // With the default rounding mode 28.5 gives 28 and 29.5 gives 30.
    return static_cast<int>(std::nearbyint(value));
}

float real_time_since_start() {
    return static_cast<float>(Engine::FrameTime::UnscaledTime());
}

}  // namespace

void FpsTracker::on_create() {
    set_instance(Engine::Ref<FpsTracker>(this));
    m_timestamp_delegate = &real_time_since_start;
}

void FpsTracker::on_start() {
    if (!Engine::Device::IsDebugBuild()) Owner().set_active(false);
}

void FpsTracker::on_destroy() {
    // The quit event does not belong to this object, and a listener left on it could be called
    // after the tracker is gone.
    if (m_is_fps_logging_enabled) {
        SessionManager::OnApplicationQuitEvent().unsubscribe(this, &FpsTracker::on_application_quit_listener);
    }
    close_csv_writer();
}

void FpsTracker::set_fps(int fps) {
    m_current_fps = fps;
    on_fps_update_event.raise(fps);
}

void FpsTracker::set_fps_level(FpsLevel level) {
    m_fps_level = level;
    on_fps_level_update_event.raise(level);
}

void FpsTracker::on_update() {
    const float scale = Engine::FrameTime::Scale();
    // A paused game has a scale of zero, and the division below needs a positive one.
    if (!m_fps_tracking_enabled || scale <= std::numeric_limits<float>::min()) return;

    // Dividing by the scale gives back real time: at half speed a frame of 0.02 s arrives as 0.01
    // s, and 0.01 / 0.5 is 0.02 again.
    const float dt = Engine::FrameTime::Delta() / scale;
    m_time_remaining -= dt;
    m_time_accumulator += dt;
    m_sample_rate_accumulator += dt;
    ++m_frames;
    if (m_time_remaining <= 0) measure();
}

void FpsTracker::measure() {
    ++m_num_fps_updates;
    // The rate comes from the time that passed, not from the nominal half second: three frames of
    // 0.2 s end the period at 0.6 s and give 3 / 0.6 = 5.
    set_fps(m_time_accumulator > 0 ? round_even(m_frames / m_time_accumulator) : 0);
    m_fps_accumulator += m_current_fps;
    m_max_fps = std::max(m_max_fps, m_current_fps);
    m_min_fps = std::min(m_min_fps, m_current_fps);
    set_fps_level(m_current_fps < m_low_fps_alert_threshold     ? FpsLevel::Low
                  : m_current_fps < m_low_fps_warning_threshold ? FpsLevel::Medium
                                                                : FpsLevel::High);
    m_time_remaining = FPS_UPDATE_INTERVAL;
    m_time_accumulator = 0;
    m_frames = 0;

    // Checked only after a reading, so a sample comes with the first reading at or past the
    // interval.
    if (m_sample_rate_accumulator < m_sample_interval_sec) return;
    m_sample_rate_accumulator = 0;
    if (on_fps_sample_event.HasListeners()) {
        const int average = round_even(static_cast<double>(m_fps_accumulator) / m_num_fps_updates);
        on_fps_sample_event.raise(m_current_fps, m_min_fps, average, m_max_fps);
    }
    // The extremes restart at the opposite ends of the range, so the next reading replaces both.
    // This happens without listeners too, so that a late one gets no figures from older periods.
    m_min_fps = std::numeric_limits<int>::max();
    m_max_fps = std::numeric_limits<int>::min();
    m_fps_accumulator = 0;
    m_num_fps_updates = 0;
}

void FpsTracker::enable_fps_logging_to_file(std::string_view filename) {
    if (m_is_fps_logging_enabled) return DebugManager::log_warning("FPS logging is already enabled!");

    on_fps_sample_event.subscribe(this, &FpsTracker::on_fps_sample_listener);
    SessionManager::OnApplicationQuitEvent().subscribe(this, &FpsTracker::on_application_quit_listener);
    if (!filename.empty()) m_fps_log_filename = filename;
    m_is_fps_logging_enabled = true;
}

void FpsTracker::disable_fps_logging_to_file(bool reset_session_stats) {
    if (!m_is_fps_logging_enabled) return DebugManager::log_warning("FPS logging is already disabled!");

    on_fps_sample_event.unsubscribe(this, &FpsTracker::on_fps_sample_listener);
    SessionManager::OnApplicationQuitEvent().unsubscribe(this, &FpsTracker::on_application_quit_listener);
    m_is_fps_logging_enabled = false;
    // The last row needs the open writer and the session totals, so closing and resetting come
    // after it.
    write_final_row();
    close_csv_writer();
    if (reset_session_stats) reset_session_fps_stats();
}

void FpsTracker::set_fps_logging_timestamp_delegate(TimestampDelegate timestamp_delegate) {
    if (!timestamp_delegate) return DebugManager::log_error("timestamp_delegate can't be null!");
    m_timestamp_delegate = std::move(timestamp_delegate);
}

void FpsTracker::reset_session_fps_stats() {
    m_session_num_fps_samples = 0;
    m_session_fps_accumulator = 0;
    m_session_min_fps = std::numeric_limits<int>::max();
    m_session_max_fps = std::numeric_limits<int>::min();
}

Engine::Path FpsTracker::LogFilePath() const {
    return Engine::Folders::Data().string() + "/" + m_fps_log_filename;
}

void FpsTracker::close_csv_writer() {
    if (!m_csv_writer) return;
    // The member is null before Dispose() runs, so a second call finds nothing to close, as when
    // on_destroy() follows the quit listener.
    std::exchange(m_csv_writer, nullptr)->Dispose();
}

void FpsTracker::write_header_row() {
    for (const auto key : {KEY_TIMESTAMP, KEY_FPS, KEY_MIN_FPS, KEY_AVG_FPS, KEY_MAX_FPS})
        m_csv_writer->write_field(key);
    m_csv_writer->create_new_row();
}

void FpsTracker::write_final_row() {
    if (m_session_num_fps_samples == 0 || !m_csv_writer) return;
    m_csv_writer->write_field("Total Session");
    m_csv_writer->write_field("");
    m_csv_writer->write_field(m_session_min_fps);
    m_csv_writer->write_field(round_even(static_cast<double>(m_session_fps_accumulator) / m_session_num_fps_samples));
    m_csv_writer->write_field(m_session_max_fps);
}

void FpsTracker::on_fps_sample_listener(int current, int min, int avg, int max) {
    ++m_session_num_fps_samples;
    // The session average is the mean of the sample averages, each with equal weight: 30 and 60
    // give 45.
    m_session_fps_accumulator += avg;
    m_session_min_fps = std::min(m_session_min_fps, min);
    m_session_max_fps = std::max(m_session_max_fps, max);
    if (!m_csv_writer) {
        m_csv_writer = std::make_unique<CsvWriter>(m_fps_log_filename, ",", false);
        write_header_row();
    }
    m_csv_writer->write_field(m_timestamp_delegate());
    for (const int value : {current, min, avg, max}) m_csv_writer->write_field(value);
    m_csv_writer->create_new_row();
    m_csv_writer->flush();
}

void FpsTracker::on_application_quit_listener() {
    write_final_row();
    close_csv_writer();
}

}  // namespace Ostrik
