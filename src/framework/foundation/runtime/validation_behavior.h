#pragma once

#include <source_location>
#include <string>
#include <typeindex>

#include "framework/foundation/runtime/async_behaviour.h"

namespace Ostrik {

/// The root of the game's components. It logs under its class's name.
class ValidationBehavior : public AsyncBehaviour {
public:
    std::type_index Type() const { return typeid(*this); }
    /// The full name of the object's own class.
    const std::string& ClassName() const;

    virtual bool IsCustomNamed() const { return false; }

    void log_error(std::string_view message, std::source_location caller = std::source_location::current()) const;
    /// These two write nothing.
    void log_warning(std::string_view) const {}
    void log_verbose(std::string_view) const {}
};

}  // namespace Ostrik
