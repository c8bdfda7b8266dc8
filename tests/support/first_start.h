#pragma once

namespace Testing {

/// A player past the first start: the guided steps of the onboarding and of the first business are saved as done, so
/// that a test or a stage scene sets up its own state at once.
void finish_first_start();

}  // namespace Testing
