#pragma once

#include "framework/foundation/runtime/coroutine_behaviour.h"

namespace Ostrik {

/// Once created, switches the rest of the scene off, erases the save and every preference, and quits, so that the
/// next start is a first start.
class DebugDataWipe : public CoroutineBehaviour {
public:
    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;

private:
    Engine::Routine data_wipe_coroutine();

    Engine::RoutineHandle m_coroutine_data_wipe;
};

}  // namespace Ostrik
