#pragma once

#include "engine/core/data/value.h"
#include "engine/core/text/format.h"

namespace Ostrik {

/// For a field of ValueObject::serialized that is to be written as its text, whatever its type.
class ToStringJsonConverter {
public:
    static constexpr bool CanRead() { return false; }

    template <class T>
    static Engine::Value write(const T& value) {
        return Engine::to_text(value);
    }

    [[noreturn]] static void read(const Engine::Value&) {
        throw Engine::StateError("ToStringJsonConverter cannot read.");
    }
};

}  // namespace Ostrik
