#pragma once

#include "engine/core/event.h"

namespace Ostrik {

/// Tells the framework's services that the built-in tests are running, so that they leave the player's state alone.
class UnitTestMode {
public:
    static bool IsUnitTestingActive() { return m_are_unit_tests_in_progress; }
    static void set_is_unit_testing_active(bool is_active) { m_are_unit_tests_in_progress = is_active; }

    /// Raised once a run has reported its result and cleared the flag.
    static inline Engine::Event<> on_run_complete_event;

private:
    static inline bool m_are_unit_tests_in_progress = false;
};

}  // namespace Ostrik
