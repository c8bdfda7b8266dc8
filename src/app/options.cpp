/*
 * Turns the command line into an `Options`. Each option is registered with a callback that checks
 * its text and writes straight into the `Options` being built, so values are stored while the
 * parser runs. A refused value throws `ArgumentError`, and the parser's own errors are turned into
 * the same type. What follows from several options, such as running headless, is settled after
 * parsing.
 */
#include "app/options.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include "engine/core/error.h"
#include "engine/core/text/characters.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "engine/net/uri.h"

namespace App {
namespace {

using namespace Engine;

// Both bounds are inclusive and hold for each side on its own.
constexpr int MIN_WINDOW_SIDE = 64;
constexpr int MAX_WINDOW_SIDE = 8192;
// The game reckons in seconds since the UNIX epoch and plans years ahead, so the clock keeps well inside the calendar.
constexpr int FIRST_YEAR_OF_NOW = 1970;
constexpr int LAST_YEAR_OF_NOW = 8999;

/// Adds an option whose value `take` answers false to when it is not of the `form`.
CLI::Option* add(CLI::App& parser, const std::string& name, const std::string& form, const std::string& help,
                 std::function<bool(const std::string&)> take) {
    // Empty text is refused before `take` sees it. A string option that is still empty after
    // parsing was therefore not given, which is what an empty `server` or `data_folder` stands
    // for.
    const auto take_or_throw = [=](const std::string& value) {
        if (value.empty() || !take(value))
            throw ArgumentError(fmt::format("{} takes {}, not '{}'", name, form, abridged(value)));
    };
    // `take_last` lets a repeated option override the earlier ones instead of being an error.
    return parser.add_option_function<std::string>(name, take_or_throw, help)->type_name(form)->take_last();
}

template <class Field>
auto store_in(Field& field) {
    // Keeps a reference, so the field must outlive the parse. It accepts whatever it gets, which
    // leaves the test for empty text in `add` as the one check.
    return [&field](const std::string& value) {
        field = value;
        return true;
    };
}

// "800x600" gives 800 and 600. "800" and "800x600x2" fail on the number of parts, and in "800xabc"
// the height becomes 0, which the lower bound then refuses.
bool read_size(const std::string& text, WindowOptions& window) {
    const auto sides = split(text, 'x');
    if (sides.size() != 2) return false;
    window.width = parse_int(sides[0]).value_or(0);
    window.height = parse_int(sides[1]).value_or(0);
    return std::min(window.width, window.height) >= MIN_WINDOW_SIDE &&
           std::max(window.width, window.height) <= MAX_WINDOW_SIDE;
}

void add_device_options(CLI::App& parser, Options& options) {
    DeviceProfile& device = options.device;
    add(parser, "--platform", "android|ios", "The phone to act as (android)", [&](const std::string& name) {
        // An unknown name also lands on Android here, but the false below makes `add` throw, so
        // that value does not get out of `parse`.
        device.platform = name == "ios" ? Platform::IOS : Platform::Android;
        return name == "ios" || name == "android";
    });
    add(parser, "--locale", "ll-CC", "The device's locale (the user's)", [&](const std::string& locale) {
        device.locale = Device::normalise_locale(locale);
        return !device.locale.empty();
    });
    add(parser, "--size", "WIDTHxHEIGHT", "The window's size (one that fits the desktop)",
        [&](const std::string& size) { return read_size(size, options.window); });
    parser.add_flag("--debug-build", device.is_debug_build, "Act as a debug build");
    parser.add_flag("--editor", device.is_editor, "Act as if run in the editor");
    parser.add_flag("--support-tool", device.is_support_tool, "Act as the support tool");
    parser.add_flag("--headless", device.is_headless, "No window or sound, and virtual time");
}

void add_run_options(CLI::App& parser, Options& options) {
    add(parser, "--data-dir", "DIR", "Saves, preferences, logs and server data (under $XDG_DATA_HOME)",
        store_in(options.data_folder));
    add(parser, "--server", "URL", "Use this server in place of the embedded one", [&](const std::string& url) {
        // The text is kept as given; the parsed form serves just to check it. A scheme other than
        // http or https, or a missing or empty host, is refused.
        options.server = url;
        const auto uri = Uri::parse(url);
        return uri && (uri->scheme == "http" || uri->scheme == "https") && !uri->host.value_or("").empty();
    });
    add(parser, "--now", fmt::format("YYYY-MM-DDThh:mm:ssZ of the years {} to {}", FIRST_YEAR_OF_NOW, LAST_YEAR_OF_NOW),
        "The device's clock at the start", [&](const std::string& date) {
            options.now = DateTime::parse_utc(date);
            return options.now && options.now->Year() >= FIRST_YEAR_OF_NOW && options.now->Year() <= LAST_YEAR_OF_NOW;
        });
    add(parser, "--seed", "INTEGER", "The random seed",
        [&](const std::string& seed) { return (options.seed = parse_int64(seed)).has_value(); });

    auto* script =
        add(parser, "--script", "FILE", "Play these commands; - reads standard input", store_in(options.script));
    auto* check = parser.add_flag("--check-content", options.checks_content, "List what is wrong with the content");
    // With the line below, this makes the script, the content check and the self-test exclude one
    // another: two of them together are a parse error.
    parser.add_flag("--self-test", options.runs_self_test, "Run the built-in test suites")->excludes(script, check);
    check->excludes(script);
}

}  // namespace

// `options` is declared before the parser because the callbacks hold references into it.
std::optional<Options> Options::parse(int argument_count, const char* const* arguments, bool may_choose_scene) {
    Options options;
    // These defaults go in before parsing, so that `--locale` and `--headless` can replace them.
    options.device.locale = Device::user_locale();
    options.device.is_headless = false;

    CLI::App parser("Vorsk Zuvo, an idle business game");
    add_device_options(parser, options);
    add_run_options(parser, options);
    // Where it is not registered, `--scene` is an unknown argument and ends as an `ArgumentError`.
    if (may_choose_scene) add(parser, "--scene", "NAME", "The scene to open", store_in(options.scene));
    try {
        parser.parse(argument_count, arguments);
    } catch (const CLI::CallForHelp&) {
        // The request for help is itself a `ParseError`, so its handler has to come first, or the
        // help would be reported as a mistake.
        std::fputs(parser.help().c_str(), stdout);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw ArgumentError(error.what());
    }

    // The content check and the self-test run without a window even when `--headless` is not
    // given. The window's copy is taken after this, so that both flags agree.
    options.device.is_headless |= options.checks_content || options.runs_self_test;
    options.window.is_headless = options.device.is_headless;
    return options;
}

}  // namespace App
