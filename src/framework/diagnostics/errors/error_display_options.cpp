/*
 * Fills the overlay's settings from a JSON text resource, laying what it finds over the defaults
 * that the header gives. Instance() builds the one shared object on its first call and loads it
 * before handing it out. Three small readers, for flags, numbers and texts, leave a field alone
 * when its key offers nothing usable, so the resource may name just the settings it changes.
 */
#include "framework/diagnostics/errors/error_display_options.h"

#include "engine/assets/asset.h"
#include "engine/assets/resources.h"
#include "engine/core/data/json.h"
#include "framework/foundation/data/dictionary_extensions.h"

namespace Ostrik {

ErrorDisplayOptions& ErrorDisplayOptions::Instance() {
    static ErrorDisplayOptions s_instance = [] {
        ErrorDisplayOptions options;
        options.load_data();
        return options;
    }();
    return s_instance;
}

void ErrorDisplayOptions::load_data() {
    const auto resource = Engine::Resources::load<Engine::TextAsset>(OPTIONS_FILENAME);
    // Without the resource the fields stay as they are, which on first use means the defaults.
    if (!resource) return;
    const Engine::Value json = Engine::Json::parse(resource->Text()).value;

    const auto read_flag = [&](std::string_view key, bool& flag) { flag = json[key].as_bool().value_or(flag); };
    read_flag("TargetEngineLogs", TargetEngineLogs);
    read_flag("TargetDebugManagerLogs", TargetDebugManagerLogs);
    read_flag("TargetKitExceptions", TargetKitExceptions);
    read_flag("ShowWarnings", ShowWarnings);
    read_flag("ShowDuplicateMessages", ShowDuplicateMessages);
    read_flag("AutoOutputToFile", AutoOutputToFile);
    read_flag("OutputWarningsToFile", OutputWarningsToFile);
    read_flag("AllowDismissAll", AllowDismissAll);
    read_flag("AllowMinimize", AllowMinimize);
    read_flag("WordWrapEnabled", WordWrapEnabled);

    const auto read_number = [&](std::string_view key, float& number) {
        number = DictionaryExtensions::float_or_default(json, key, number);
    };
    read_number("ErrorDismissibleDelay", ErrorDismissibleDelay);
    read_number("WarningDismissibleDelay", WarningDismissibleDelay);
    read_number("MinimizedPositionBufferPercent", MinimizedPositionBufferPercent);

    const auto read_text = [&](std::string_view key, std::string& text) {
        if (json[key].IsText()) text = *json[key].as_text();
    };
    read_text("ButtonColor", ButtonColor);
    read_text("ErrorBackgroundColor", ErrorBackgroundColor);
    read_text("WarningBackgroundColor", WarningBackgroundColor);

    // A list replaces the whole whitelist, so an empty one clears it. Entries that are not text
    // are skipped: a list of "a", 5 and "b" gives "a" and "b".
    if (json["Whitelist"].IsList()) Whitelist.clear();
    for (const Engine::Value& entry : json["Whitelist"].Items()) {
        if (entry.IsText()) Whitelist.push_back(*entry.as_text());
    }
}

}  // namespace Ostrik
