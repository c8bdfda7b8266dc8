#include "engine/core/ref.h"

#include "engine/core/error.h"
#include "engine/core/type_name.h"

namespace Engine {

void throw_null_ref(const std::type_info& pointer_type) {
    std::string name = type_name(pointer_type);
    name.pop_back();  // the '*': only a pointer to an incomplete class has a type_info
    throw NullError("a " + name + " was used that is unset or destroyed");
}

}  // namespace Engine
