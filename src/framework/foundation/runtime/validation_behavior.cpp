#include "framework/foundation/runtime/validation_behavior.h"

#include "engine/core/type_name.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

const std::string& ValidationBehavior::ClassName() const {
    return Engine::type_name(Type());
}

void ValidationBehavior::log_error(std::string_view message, std::source_location caller) const {
    DebugManager::log_error(ClassName(), message, {}, caller);
}

}  // namespace Ostrik
