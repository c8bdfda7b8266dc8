/*
 * Runs the input as an expression over a small registry and two environment names, then reads the
 * result as an integer.
 */
#include "engine/core/data/bytes.h"
#include "framework/config/expressions/expression.h"
#include "framework/config/layers/remote_config.h"
#include "framework/foundation/logging/debug_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace Ostrik;
    DebugManager::set_log_level(LogLevel::LogNone);
    RemoteConfig::init();

    ValueRegistry registry;
    // The smallest int has no positive counterpart, so negating it or dividing it by -1 overflows.
    registry.set_int("i", std::numeric_limits<int>::min());
    registry.set_float("f", 1.5f);
    registry.set_bool("b", true);
    registry.set_string("s", "2021-03-04");
    registry.set_string_array("a", nullptr);
    const EnvVars names = {{"n", "i"}, {"m", "$n"}};

    Token result;
    Expression::execute(Engine::as_text({data, size}), {&registry, &names}, &result);
    result.as_int(registry);
    return 0;
}
