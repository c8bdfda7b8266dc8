#pragma once

#include "engine/device/device.h"

namespace Trel {

/// The platform's busy spinner.
class ActivityIndicator {
public:
    static void start() { Engine::Device::set_is_activity_indicator_shown(true); }
    static void stop() { Engine::Device::set_is_activity_indicator_shown(false); }
};

}  // namespace Trel
