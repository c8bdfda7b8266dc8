/*
 * Loads the input as a config layer under the source name "fuzz", resolves the stack, and aborts
 * if that layer's JSON does not parse.
 */
#include <cstdlib>

#include "engine/core/data/json.h"
#include "framework/config/layers/remote_config.h"
#include "framework/foundation/logging/debug_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace Ostrik;
    DebugManager::set_log_level(LogLevel::LogNone);
    RemoteConfig::init();

    RemoteConfig config;
    config.deserialize(Engine::as_text({data, size}), "fuzz");
    config.resolve_stack();

    // Whatever was read can be written as JSON again.
    const auto layer = config.find_layer_by_source("fuzz");
    // Input that leaves no such layer passes, since there is nothing to write.
    if (layer && !Engine::Json::parse(layer->to_json("", " ", "\n"))) std::abort();
    return 0;
}
