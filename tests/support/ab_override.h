#pragma once

#include "framework/config/ab/ab_test_manager.h"
#include "framework/config/ab_variables.h"

namespace Testing {

/// Makes an A/B variable answer with `value` from now on: `override_variable(*ABVariables::RATE_US_UNLOCK_QUEST, {3,
/// 1})`.
template <class T>
void override_variable(Ostrik::ABVariableTemplate<T>& variable, const std::type_identity_t<T>& value) {
    auto& manager = Ostrik::ABTestManager::Instance();
    if (!manager.get_override_layer()) manager.create_override_layer(manager.OVERRIDE_LAYER_ORDER);
    variable.set_value(value);
    manager.resolve_remote_config();
}

}  // namespace Testing
