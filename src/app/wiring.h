#pragma once

namespace App {

struct Options;

/// Hands the framework its stand-ins, once the data folder is open and before the first scene. Whatever starts a
/// thread here joins it at `Application::on_shutdown_event`.
void wire_standins(const Options& options);

}  // namespace App
