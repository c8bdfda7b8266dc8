#pragma once

#include <optional>
#include <string_view>

#include "engine/core/named_enum.h"

namespace Ostrik {

ENGINE_ENUM(Platform, iPhone = 1, WebPlayer, iPad, iPhoneRetina, Standalone, Android, FlashPlayer, NaCl, iPadRetina);

/// The kind of device that the program acts as.
class Platforms {
public:
    /// Fixed for the run at the first call. A tablet is told from a phone by its screen.
    static Platform platform();

    static bool IsiOS();
    static bool IsGooglePlay() { return platform() == Platform::Android; }

    /// `plat` is the name of a member of `Platform`.
    static bool IsPlatformAspectBased(std::string_view plat);

private:
    static inline std::optional<Platform> s_calculated_platform;
};

}  // namespace Ostrik
