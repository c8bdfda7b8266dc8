#pragma once

#include <memory>
#include <string_view>

#include "engine/core/data/bytes.h"

// For the sources of this folder only.
namespace Engine::Crypto {

template <auto free_function>
struct FreeWith {
    void operator()(auto* object) const { free_function(object); }
};

template <class T, auto free_function>
using Owned = std::unique_ptr<T, FreeWith<free_function>>;

/// Throws `Error`, with the library's reason, unless `succeeded`.
void require(bool succeeded, std::string_view action);

/// The size as the library takes it; throws `ArgumentError` when it does not fit.
int length_of(ByteView data);

}  // namespace Engine::Crypto
