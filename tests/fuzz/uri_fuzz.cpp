/*
 * Round-trips any text through percent coding, and any URI that parses through its printed form,
 * aborting when either comes back changed.
 */
#include <cstdlib>

#include "engine/core/data/bytes.h"
#include "engine/net/uri.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace Engine;
    const std::string_view text = as_text({data, size});
    if (percent_decode(percent_encode(text)) != text) std::abort();
    if (const auto uri = Uri::parse(text); uri && Uri::parse(uri->to_string()) != uri) std::abort();
    return 0;
}
