#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ostrik {

/// The error overlay's settings. Each field is also a key of its JSON resource.
struct ErrorDisplayOptions {
    static constexpr std::string_view OPTIONS_FILENAME = "ErrorDisplayOptions";

    static ErrorDisplayOptions& Instance();

    /// A key that is missing or of the wrong type keeps its value.
    void load_data();

    bool TargetEngineLogs = true;
    bool TargetDebugManagerLogs = true;
    bool TargetKitExceptions = true;

    /// Seconds after the latest message of the kind; negative is never.
    float ErrorDismissibleDelay = -1;
    float WarningDismissibleDelay = 1;
    bool ShowWarnings = false;
    bool ShowDuplicateMessages = true;
    std::vector<std::string> Whitelist;

    bool AutoOutputToFile = true;
    bool OutputWarningsToFile = false;

    bool AllowDismissAll = true;
    bool AllowMinimize = true;
    /// A fraction of the screen's height.
    float MinimizedPositionBufferPercent = 0;
    bool WordWrapEnabled = true;
    std::string ButtonColor = "#000000A6";
    std::string ErrorBackgroundColor = "#FF0000C7";
    std::string WarningBackgroundColor = "#FFAF00C7";
};

}  // namespace Ostrik
