#pragma once

#include <string>

#include "engine/device/device.h"

namespace Trel {

class TrelHelper {
public:
    /// "en-US".
    static std::string get_language_country_code() { return Engine::Device::Locale(); }

    // TODO(ui): screen_position and set_amount
};

}  // namespace Trel
