#include "framework/services/device/qv_date_time.h"

#include "engine/core/time/clock.h"

namespace Ostrik {

using Engine::Clock;
using Engine::DateTime;

DateTime QVDateTime::Now() {
    return Clock::Now().add_clamped(s_startup_time_delta_device);
}

DateTime QVDateTime::UtcNow() {
    return Clock::UtcNow().add_clamped(s_startup_time_delta_device);
}

std::optional<DateTime> QVDateTime::NetworkTimeNow() {
    if (s_startup_time_delta_network == TimeSpan::ZERO) return std::nullopt;
    return Clock::UtcNow().add_clamped(s_startup_time_delta_network);
}

DateTime QVDateTime::ActualStartDate() {
    static const DateTime s_actual_start_date = Clock::Now().add_seconds(-Clock::RealSeconds());
    return s_actual_start_date;
}

DateTime QVDateTime::ActualStartDateUTC() {
    static const DateTime s_actual_utc_start_date = Clock::UtcNow().add_seconds(-Clock::RealSeconds());
    return s_actual_utc_start_date;
}

void QVDateTime::set_startup_date(TimeSpan startup_date_delta) {
    s_startup_time_delta_device = startup_date_delta;
    OverrideStartDate = ActualStartDate().add_clamped(startup_date_delta);
    OverrideStartDateUTC = ActualStartDateUTC().add_clamped(startup_date_delta);
}

void QVDateTime::set_network_startup_date(TimeSpan network_time_startup_date_delta) {
    s_startup_time_delta_network = network_time_startup_date_delta;
    OverrideNetworkStartDate = ActualStartDateUTC().add_clamped(network_time_startup_date_delta);
}

void QVDateTime::clear_startup_date() {
    s_startup_time_delta_device = {};
    OverrideStartDate = OverrideStartDateUTC = {};
}

void QVDateTime::clear_network_startup_date() {
    s_startup_time_delta_network = {};
    OverrideNetworkStartDate = {};
}

}  // namespace Ostrik
