/*
 * Takes the program from its command line to its exit status. run() parses the options and any
 * script file first, then sets up the device and the types, and ends in one of three ways: the
 * self-test, the content check or play(). Exceptions from either stage become one line on the
 * error stream and a status that tells bad usage from failure. play() opens the data folder, the
 * window and the scene, then lets a script or the main loop drive.
 */
#include "app/app.h"

#include <cstdio>

#include "app/check_content.h"
#include "app/options.h"
#include "app/register_types.h"
#include "app/wiring.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/audio/mixer.h"
#include "engine/core/random.h"
#include "engine/core/text/characters.h"
#include "engine/core/text/culture.h"
#include "engine/core/time/clock.h"
#include "engine/device/folders.h"
#include "engine/input/text_prompt_view.h"
#include "engine/kit/input/kit_targets.h"
#include "engine/loop/main_loop.h"
#include "engine/render/raster/image_library.h"
#include "engine/render/window.h"
#include "engine/script/script_player.h"
#include "engine/script/world_targets.h"
#include "standins/install.h"
#include "tools/selftest/self_test.h"

namespace App {
namespace {

using namespace Engine;

constexpr const char* DATA_FOLDER_NAME = "vorskzuvo";
// Given as the script's name, it means that commands come from standard input, so run() reads no
// file for it.
constexpr std::string_view STANDARD_INPUT = "-";

/// One line, which repeats no more than the start of a long argument.
int report(const std::exception& error, ExitStatus status, std::span<const std::string_view> arguments) {
    std::fprintf(stderr, "error: %s\n", abridged_within(error.what(), arguments).c_str());
    return status;
}

void set_up_device(const Options& options) {
    // Comes first, because the next line asks the device for its locale.
    Device::set_profile(options.device);
    Culture::set_current(Culture::get(Device::Locale()));
    if (options.device.is_headless) Clock::make_virtual();
    if (options.now) Clock::start_at(*options.now);
    if (options.seed) Random::Global().set_seed(*options.seed);
}

void open_window(const Options& options) {
    try {
        Window::open(options.window);
    } catch (const Error& error) {
        // Only the engine's own errors gain the hint; other exceptions pass through as they are.
        throw Error(fmt::format("{} (--headless runs without a window)", error.what()));
    }
    if (!options.window.is_headless) Mixer::open();
}

void open_scene(const std::string& name) {
    const auto scene = Resources::load_or_throw(Template::KIND, name).as<Template>();
    if (!scene) throw Error(fmt::format("there is no scene '{}'", name));
    scene->open_as_scene();
}

// The script's commands belong to run(), which outlives this call. The span is empty unless a
// script file was named.
ExitStatus play(const Options& options, std::span<const ScriptCommand> script) {
    MainLoop::catch_signals();
    MainLoop::share_heaps();
    Folders::open(options.data_folder.empty() ? Folders::default_data_folder(DATA_FOLDER_NAME) : options.data_folder);
    // While the window opens.
    const auto server_started = start_server(options);
    ImageLibrary::load_meanwhile();
    open_window(options);

    // The targets are registered by address and declared before the loop, so they are destroyed
    // after it.
    WorldTargets world;
    KitTargets widgets;
    TextPromptView prompt;
    ScriptTargets::add_source(&world, TargetLayer::World);
    ScriptTargets::add_source(&widgets, TargetLayer::Widgets);
    ScriptTargets::add_source(&prompt, TargetLayer::Modal);

    MainLoop loop;
    try {
        wire_standins(options, server_started);
        open_scene(options.scene);
        // Its first frame's pictures are rasterised while its first routines run.
        Window::look_ahead();
    } catch (...) {
        // A failure while wiring or opening the scene stops the loop before it is unwound; run()
        // then reports the error.
        loop.quit_now();
        throw;
    }
    // Must be tested first: the option is set here too, but the parsed script is empty, so
    // play_all() would have nothing to play.
    if (options.script == STANDARD_INPUT) return ScriptPlayer(loop).play_standard_input();
    if (options.script) return ScriptPlayer(loop).play_all(script);
    loop.run();
    return EXIT_OK;
}

}  // namespace

int run(int argument_count, const char* const* arguments, const Variant& variant) {
    std::optional<Options> options;
    std::vector<ScriptCommand> script;
    // Made outside the try blocks, since the handlers of both need it to shorten messages.
    const std::vector<std::string_view> quoted = pieces_of_command_line(argument_count, arguments);
    try {
        options = Options::parse(argument_count, arguments, variant.may_choose_scene);
        // No options and no exception means that nothing is left to run, which counts as success.
        if (!options) return EXIT_OK;
        // Read before any set-up, so that an unreadable script ends as bad usage.
        if (options->script && options->script != STANDARD_INPUT) script = read_script_file(*options->script);
    } catch (const std::exception& error) {
        return report(error, EXIT_BAD_USAGE, quoted);
    }

    try {
        set_up_device(*options);
        register_types();
        register_debug_pages();
        if (variant.prepare) variant.prepare();
        if (options->runs_self_test) {
            // The suites of the device's services need a device to answer them.
            Standins::install();
            return Ostrik::UnitTest::run_self_test() ? EXIT_OK : EXIT_FAILED;
        }
        if (options->checks_content) return check_content() ? EXIT_OK : EXIT_FAILED;
        return play(*options, script);
    } catch (const ForeignFolderError& error) {
        // Must stand above the std::exception handler, which would otherwise catch this error and
        // report a plain failure.
        return report(error, EXIT_BAD_USAGE, quoted);
    } catch (const std::exception& error) {
        return report(error, EXIT_FAILED, quoted);
    }
}

}  // namespace App
