/*
 * Turns the C library's failures into exceptions and byte counts into checked ints.
 */
#include "engine/crypto/openssl_support.h"

#include <limits>

#include <fmt/format.h>
#include <openssl/err.h>

#include "engine/core/error.h"

namespace Engine::Crypto {

void require(bool succeeded, std::string_view action) {
    if (succeeded) return;
    // Must be read before the queue is cleared; it is null when no error was queued.
    const char* reason = ERR_reason_error_string(ERR_peek_last_error());
    ERR_clear_error();
    throw Error(fmt::format("Cannot {}: {}", action, reason ? reason : "no reason given"));
}

int length_of(ByteView data) {
    // Half the int range leaves room to add lengths, as transform does with body and tail.
    if (data.size() > std::numeric_limits<int>::max() / 2) throw ArgumentError("Too many bytes for one call");
    return static_cast<int>(data.size());
}

}  // namespace Engine::Crypto
