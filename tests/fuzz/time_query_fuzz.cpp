#include <algorithm>
#include <cstdlib>

#include "engine/core/data/bytes.h"
#include "standins/server/stand_in_server.h"

/// What reaches our time server over UDP: the input is a datagram, as much of it as the server reads. Only a query of
/// 48 bytes or more is answered, with a server's answer of 48 bytes that gives the client its transmit time back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t READ_BYTES = 96;
    const Engine::ByteView query(data, std::min(size, READ_BYTES));
    const auto answer = Standins::time_answer(query, 1'799'150'400);
    if (answer.has_value() != (query.size() >= 48)) std::abort();
    if (!answer) return 0;
    if ((*answer)[0] != 0x24 || (*answer)[1] != 1) std::abort();
    if (!std::equal(query.begin() + 40, query.begin() + 48, answer->begin() + 24)) std::abort();
    return 0;
}
