#pragma once

#include <functional>

namespace App {

struct Options;

/// Starts the server inside the game, unless the options name another, on a thread of its own: it opens its store
/// meanwhile. Once the data folder is open; the call returned waits for it.
[[nodiscard]] std::function<void()> start_server(const Options& options);

/// Hands the framework its stand-ins, and waits for the server to point the settings at it, before the first scene.
/// Whatever starts a thread here joins it at `Application::on_shutdown_event`.
void wire_standins(const Options& options, const std::function<void()>& server_started);

}  // namespace App
