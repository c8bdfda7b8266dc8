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

    /// The messages that only a run inside the editor meets. The game's whitelist leaves them out.
    static bool is_whitelisted_in_editor(std::string_view text) {
        return std::ranges::any_of(HARMLESS_IN_EDITOR,
                                   [text](std::string_view part) { return Engine::contains(text, part); });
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
    static constexpr std::string_view HARMLESS_IN_EDITOR[] = {
        "Tapjoy doesn't support OSXEditor",
        "NetworkTime: new date from server is <= last stored datetime.",
        "FacebookANAdapter was missing",
        "It looks like there is a newer version of the prime",
        "You cannot show two modal windows at once",
        "ArgumentException: Getting control 0's position in a group with only 0 controls when doing Repaint",
    };
};

}  // namespace Ostrik
