#pragma once

#include "engine/async/wait.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// When a slot is so fast that it is paid as a rate (its chevron state), and how that is shown.
class BusinessGlobalDefinitions : public ManagerScriptable<BusinessGlobalDefinitions> {
public:
    static void describe(Engine::TypeInfo<BusinessGlobalDefinitions>& type);

    static float ChevronTransportsPerSecond() { return Data()->m_chevron_transports_per_second; }
    static double ChevronThresholdSeconds() { return Data()->m_chevron_threshold_seconds; }

    /// From one transport to the next.
    static const Engine::Wait& WaitForSecondsChevron();

private:
    float m_chevron_transports_per_second = 1.5f;
    double m_chevron_threshold_seconds = 0.5;
};

}  // namespace Trel
