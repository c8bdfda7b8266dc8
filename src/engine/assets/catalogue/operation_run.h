#pragma once

#include <vector>

#include "engine/assets/catalogue/async_handle.h"

namespace Engine {

class OperationBase;

/// What the handles of one run share. For the sources of this folder only.
struct OperationRun {
    /// Null once the run is released.
    std::shared_ptr<OperationBase> operation;
    std::string debug_name;
    AsyncHandle<> dependency;
    OperationStatus status = OperationStatus::None;
    std::exception_ptr failure;
    std::any result;
    std::vector<Action<AsyncHandle<>>> callbacks;
    int holds = 1;
    /// True until the last callback has returned.
    bool is_active = true;
};

}  // namespace Engine
