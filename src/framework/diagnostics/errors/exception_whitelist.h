#pragma once

#include <algorithm>
#include <string_view>

#include "engine/core/text/strings.h"

namespace Ostrik {

/// The messages that are known to be harmless, and stay off the error banner.
class ExceptionWhitelist {
public:
    static bool is_whitelisted(std::string_view text) {
        const auto holds = [text](std::string_view part) { return Engine::contains(text, part); };
        return std::ranges::any_of(HARMLESS, holds) || (holds("Prime31") && holds("Destroy"));
    }

private:
    static constexpr std::string_view HARMLESS[] = {
        "TrackGooglePlayPurchase",
        "QVGooglePlayGamesManager",
        "50002:ServerError",
        "Tapjoy doesn't support WindowsEditor",
        "TrackIOSInAppPurchase is not supported on the current platform",
        "ABVariableFileOverrides: overwriting previous",
        "queueing for later tracking",
        "DownloadManager: get_bundle_size_in_bytes:",
        "TapjoyAdapter",
    };
};

}  // namespace Ostrik
