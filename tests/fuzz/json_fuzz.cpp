#include <cstdlib>

#include "engine/core/data/json.h"

/// Whatever parses must be written as a text that parses to the same value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Engine::Json;
    const auto parsed = Json::parse(Engine::as_text({data, size}));
    if (parsed.position > size) std::abort();
    for (const auto layout : {Json::Layout::Compact, Json::Layout::Spaced}) {
        const auto again = Json::parse(Json::write(parsed.value, layout));
        if (!again || again.value != parsed.value) std::abort();
    }
    return 0;
}
