/*
 * Keeps the state behind two nested periods: readings taken about every FPS_UPDATE_INTERVAL
 * seconds, and samples that sum up the readings of a longer interval. Callers switch on tracking,
 * which is off at first, then listen to the events or ask for the log; enabling the log alone
 * brings no samples. The limits, the interval and the time source may be changed while it runs.
 */
#pragma once

#include <limits>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/named_enum.h"
#include "framework/foundation/runtime/behaviour_singleton.h"
#include "framework/foundation/text/csv_writer.h"

namespace Ostrik {

/// Measures the frame rate twice a second, rates it against two thresholds and, on request, logs periodic samples
/// to a table. Acts only in debug builds.
class FpsTracker : public BehaviourSingleton<FpsTracker> {
public:
    // A larger number means a lower frame rate.
    ENGINE_NESTED_ENUM(FpsLevel, High = 0, Medium = 1, Low = 2);

    using OnFpsSampleDelegate = Engine::Action<int, int, int, int>;
    using TimestampDelegate = Engine::Delegate<float()>;

    static constexpr float FPS_UPDATE_INTERVAL = 0.5f;
    static constexpr std::string_view DEFAULT_FPS_LOG_FILENAME = "FpsSamples.csv";
    static constexpr std::string_view KEY_TIMESTAMP = "Timestamp";
    static constexpr std::string_view KEY_FPS = "FPS";
    static constexpr std::string_view KEY_MIN_FPS = "MinFPS";
    static constexpr std::string_view KEY_AVG_FPS = "AvgFPS";
    static constexpr std::string_view KEY_MAX_FPS = "MaxFPS";

    Engine::Event<int> on_fps_update_event;
    // Raised at each reading, even when the level stays the same.
    Engine::Event<FpsLevel> on_fps_level_update_event;
    /// Current, minimum, average and maximum of the sample period.
    Engine::Event<int, int, int, int> on_fps_sample_event;

    int FPS() const { return m_current_fps; }
    void set_fps(int fps);
    FpsLevel FPSLevel() const { return m_fps_level; }
    void set_fps_level(FpsLevel level);

    int LowFPSAlertThreshold() const { return m_low_fps_alert_threshold; }
    void set_low_fps_alert_threshold(int value) { m_low_fps_alert_threshold = value; }
    // The alert limit is tested first, and both limits are exclusive: with 10 and 30, a rate of 9
    // is Low, 10 and 29 are Medium, and 30 is High. A warning limit at or below the alert limit
    // leaves no rate for Medium.
    int LowFPSWarningThreshold() const { return m_low_fps_warning_threshold; }
    void set_low_fps_warning_threshold(int value) { m_low_fps_warning_threshold = value; }
    float FPSSampleInterval() const { return m_sample_interval_sec; }
    // Samples fall on readings, so an interval below FPS_UPDATE_INTERVAL makes each reading a
    // sample.
    void set_fps_sample_interval(float seconds) { m_sample_interval_sec = seconds; }
    bool FPSTrackingEnabled() const { return m_fps_tracking_enabled; }
    // Switching off keeps the half-filled totals, and switching on again continues from them.
    void set_fps_tracking_enabled(bool enabled) { m_fps_tracking_enabled = enabled; }
    bool IsFpsLoggingEnabled() const { return m_is_fps_logging_enabled; }

    /// The file opens at the first sample; an empty name keeps the current one.
    void enable_fps_logging_to_file(std::string_view filename = {});
    // Without the reset, the session figures run on into the next log.
    void disable_fps_logging_to_file(bool reset_session_stats = false);
    // A null delegate is refused and the current one stays.
    void set_fps_logging_timestamp_delegate(TimestampDelegate timestamp_delegate);
    void reset_session_fps_stats();
    Engine::Path LogFilePath() const;

    void on_fps_sample_listener(int current, int min, int avg, int max);
    void on_application_quit_listener();

protected:
    void on_create() override;
    void on_start() override;
    void on_update() override;
    void on_destroy() override;

private:
    void measure();
    void close_csv_writer();
    void write_header_row();
    void write_final_row();

    int m_low_fps_alert_threshold = 10;
    int m_low_fps_warning_threshold = 30;
    float m_sample_interval_sec = 15;
    bool m_fps_tracking_enabled = false;
    std::string m_fps_log_filename{DEFAULT_FPS_LOG_FILENAME};
    TimestampDelegate m_timestamp_delegate;

    float m_time_accumulator = 0;
    int m_frames = 0;
    float m_time_remaining = FPS_UPDATE_INTERVAL;
    int m_current_fps = 0;
    FpsLevel m_fps_level = FpsLevel::High;
    int m_min_fps = std::numeric_limits<int>::max();
    int m_max_fps = std::numeric_limits<int>::min();
    int m_fps_accumulator = 0;
    int m_num_fps_updates = 0;
    float m_sample_rate_accumulator = 0;

    // Null until the first sample after logging is enabled, and again once the table is closed.
    std::unique_ptr<CsvWriter> m_csv_writer;
    bool m_is_fps_logging_enabled = false;
    // The session figures grow only in the log's listener, so samples taken without logging do not
    // enter them.
    int m_session_num_fps_samples = 0;
    int m_session_fps_accumulator = 0;
    int m_session_min_fps = std::numeric_limits<int>::max();
    int m_session_max_fps = std::numeric_limits<int>::min();
};

}  // namespace Ostrik
