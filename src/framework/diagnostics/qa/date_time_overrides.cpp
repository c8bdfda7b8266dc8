/*
 * Reads two target instants from a tester's JSON file and turns each into its distance from the
 * present, which QVDateTime takes. initialize() asks the toolkit whether the system is on, so the
 * toolkit's settings must be loaded before it; parse_config_file() makes no such check and can be
 * called directly.
 */
#include "framework/diagnostics/qa/date_time_overrides.h"

#include "engine/core/data/json.h"
#include "engine/core/text/number_text.h"
#include "engine/core/time/clock.h"
#include "framework/diagnostics/alerts/text_alert_display.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/services/device/qv_date_time.h"

namespace Ostrik {
namespace {

using namespace Engine;

/// The value is as many characters as the key has, which mean nothing here, and then milliseconds since 1970.
std::optional<TimeSpan> read_shift(const Value& json, std::string_view key) {
    const std::string text = json[key].to_string();
    if (text.empty()) return std::nullopt;
    // DeviceDateTime has 14 characters, so 14 characters of any kind followed by 86400000 mean 2
    // January 1970. The min() keeps a value shorter than its key from making substr() throw.
    const auto milliseconds = parse_int64(text.substr(std::min(key.size(), text.size())));
    if (!milliseconds) throw FormatError(fmt::format("{} does not end in a whole number", key));
    // Negative for an instant in the past.
    return DateTime::UNIX_EPOCH.add_milliseconds(static_cast<double>(*milliseconds)) - Clock::UtcNow();
}

}  // namespace

void DateTimeOverrides::initialize() {
    s_is_enabled = QAToolkit::Instance().is_qatoolkit_system_enabled(OVERRIDES_DATETIME_ENABLED_KEY);
    if (!s_is_enabled) return QAToolkit::log("DateTimeOverrides: initialize: DateTimeOverrides system is not enabled.");

    const std::string contents = QAToolkit::FileHandler().read_file(OVERRIDES_DATETIME_FILE_NAME);
    if (contents.empty()) return;
    TextAlertDisplay::Instance().display_debug_alert("DateTime File Overrides Active!");
    parse_config_file(contents);
}

void DateTimeOverrides::parse_config_file(std::string_view override_contents) {
    if (override_contents.empty()) QAToolkit::log("DateTimeOverrides: parse_config_file: Null or Empty file contents.");
    const Value json = Json::parse(override_contents).value;
    if (!json.IsMap()) {
        return QAToolkit::log(fmt::format("DateTimeOverrides: parse_config_file: NULL JSON read from: {0}",
                                          OVERRIDES_DATETIME_FILE_NAME));
    }
    // The device's shift is applied before the network's value is read, so a malformed network
    // value leaves the device shifted. The catch turns such a value into a log entry and lets the
    // toolkit's start go on.
    try {
        if (const auto shift = read_shift(json, "DeviceDateTime")) QVDateTime::set_startup_date(*shift);
        if (const auto shift = read_shift(json, "NetworkDateTime")) QVDateTime::set_network_startup_date(*shift);
    } catch (const Error& error) {
        QAToolkit::log(fmt::format("DateTimeOverrides: parse_config_file: Error parsing json.  Error: {0}, json: {1}",
                                   error.what(), override_contents));
    }
}

}  // namespace Ostrik
