#include <cstdlib>

#include "engine/core/data/bytes.h"
#include "framework/services/server/qv_server_call.h"

// The first byte chooses the content type; the rest is the reply's body. Every reply ends in one well-formed result:
// a success with a data dictionary and code 0, or a failure with a code of its own and a text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace Engine;
    if (size == 0) return 0;
    const bool binary = data[0] & 1;
    const Value result = Ostrik::QVServerCall::read_reply(200, binary ? "application/x-binary" : "application/json",
                                                          ByteView(data + 1, size - 1))
                             .result;
    const auto success = result["success"].as_bool();
    const auto code = result["code"].as_int64();
    if (!success || !code || !result["msg"].as_text()) std::abort();
    if (*success && (*code != 0 || !result["data"].IsMap())) std::abort();
    if (!*success && *code == 0) std::abort();
    return 0;
}
