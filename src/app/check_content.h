#pragma once

namespace App {

/// Runs the engine's content check with what every layer adds to it, and prints the faults. True when there are none.
bool check_content();

}  // namespace App
