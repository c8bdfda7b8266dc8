/*
 * Passes log calls on to the installed native plug-in and brings its reports back to the main
 * thread. A report enters through one of the callback classes and waits in a mutex-guarded list
 * until the relay, started by LoggerUtilities::initialize, raises its event in a later frame.
 * Outgoing calls fetch the plug-in first and do nothing while none is installed.
 */
#include "framework/foundation/logging/logger_utilities.h"

#include <mutex>

#include "engine/core/console.h"
#include "engine/scene/scene.h"

namespace Ostrik {
namespace {

std::mutex s_pending_mutex;
std::vector<Engine::Action<>> s_pending_callbacks;

/// The component that hosts the relay.
class NativeLoggerCallbackMailbox : public Engine::Component {};

// The list is swapped out under the lock and run after its release. A callback can therefore queue
// another one without locking the mutex twice, and the new one waits for the next frame.
std::vector<Engine::Action<>> take_pending_callbacks() {
    const std::scoped_lock lock(s_pending_mutex);
    return std::exchange(s_pending_callbacks, {});
}

Engine::Routine relay_on_main_thread() {
    while (true) {
        co_await Engine::Wait::frame();
        for (const auto& callback : take_pending_callbacks()) Engine::run_guarded(callback);
    }
}

}  // namespace

void QVNativeLoggerAndroidCallback::native_logic_error_log_callback(const std::string& native_log_json) const {
    // The text is captured by value because the caller's string may be gone by the time the relay
    // runs.
    LoggerUtilities::queue_callback([native_log_json] { NativeLogicErrorLog.raise(native_log_json); });
}

void QVNativeLoggerIosCallback::native_logic_error_log_callback(const std::string& error_log_json) {
    LoggerUtilities::queue_callback([error_log_json] { NativeLogicErrorLog.raise(error_log_json); });
}

void LoggerUtilities_Android::install(std::shared_ptr<NativeLoggerPlugin> plugin) {
    s_plugin = std::move(plugin);
    // A newly installed plug-in has not been initialised yet, whatever happened to the one before
    // it.
    s_initialized = false;
}

NativeLoggerPlugin* LoggerUtilities_Android::Plugin() {
    // The flag is set only when a plug-in exists, so a call before install does not use up the
    // initialisation. It is set ahead of initialize, so a nested call does not start it again.
    if (s_plugin && !std::exchange(s_initialized, true)) s_plugin->initialize({});
    return s_plugin.get();
}

void LoggerUtilities::initialize() {
    const auto host = Engine::SceneObject::create("NativeLoggerCallbackMailbox");
    host->keep_across_scenes();
    host->add_component<NativeLoggerCallbackMailbox>()->start_routine(relay_on_main_thread());
}

void LoggerUtilities::set_log_level(LogLevel level) {
    if (auto* plugin = LoggerUtilities_Android::Plugin()) plugin->set_log_level(static_cast<int>(level));
}

void LoggerUtilities::log_msg(LogLevel level, std::string_view system, std::string_view message) {
    if (auto* plugin = LoggerUtilities_Android::Plugin()) {
        plugin->log_msg_from_game(static_cast<int>(level), system, message);
    }
}

void LoggerUtilities::log_raw(std::string_view message, std::string_view tag, LogLevel level) {
    if (auto* plugin = LoggerUtilities_Android::Plugin()) {
        // Tag "Net" with message "lost" gives "Net: lost"; an empty tag adds no separator.
        plugin->log_raw(static_cast<int>(level), fmt::format("{}{}{}", tag, tag.empty() ? "" : ": ", message), tag);
    }
}

void LoggerUtilities::update_system_statuses(const std::map<std::string, LogLevel, std::less<>>& systems) {
    // The two lists run in parallel: the level at an index belongs to the identifier at the same
    // index.
    std::vector<std::string> identifiers, levels;
    for (const auto& [identifier, level] : systems) {
        identifiers.push_back(identifier);
        levels.push_back(std::to_string(static_cast<int>(level)));
    }
    if (auto* plugin = LoggerUtilities_Android::Plugin()) plugin->update_system_statuses(identifiers, levels);
}

void LoggerUtilities::fatal_assert(std::string_view message) {
    if (auto* plugin = LoggerUtilities_Android::Plugin()) plugin->fatal_assert(message);
}

void LoggerUtilities::assert_condition(bool test_value, std::string_view error_message) {
    if (test_value) return;
    const auto message = error_message.empty() ? DEFAULT_ASSERT_MESSAGE : error_message;
    log_msg(LogLevel::LogError, "LoggerUtilities", message);
    fatal_assert(message);
}

void LoggerUtilities::queue_callback(Engine::Action<> callback) {
    const std::scoped_lock lock(s_pending_mutex);
    // With 256 callbacks waiting, the new one is dropped and the older ones keep their place.
    if (s_pending_callbacks.size() < MAX_PENDING_CALLBACKS) s_pending_callbacks.push_back(std::move(callback));
}

}  // namespace Ostrik
