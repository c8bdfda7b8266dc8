#pragma once

#include <optional>

#include "engine/core/time/date_time.h"

namespace Ostrik {

/// The device's clock as testers may have shifted it. A delta of zero is no override.
class QVDateTime {
public:
    using DateTime = Engine::DateTime;
    using TimeSpan = Engine::TimeSpan;

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }
    /// What replaces every reply of a time server; nothing without an override.
    static std::optional<DateTime> NetworkTimeNow();

    /// When the process started, by the unshifted clock.
    static DateTime ActualStartDate();
    static DateTime ActualStartDateUTC();

    static TimeSpan DeviceTimeOverrideDelta() { return s_startup_time_delta_device; }
    static TimeSpan NetworkTimeOverrideDelta() { return s_startup_time_delta_network; }

    static void set_startup_date(TimeSpan startup_date_delta);
    static void set_network_startup_date(TimeSpan network_time_startup_date_delta);
    static void clear_startup_date();
    static void clear_network_startup_date();

    /// The start of the process, shifted; the zero date without an override.
    static inline DateTime OverrideStartDate, OverrideStartDateUTC, OverrideNetworkStartDate;

private:
    static inline TimeSpan s_startup_time_delta_device, s_startup_time_delta_network;
};

}  // namespace Ostrik
