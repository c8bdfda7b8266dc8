#include <cstdlib>

#include "framework/foundation/logging/debug_manager.h"
#include "game/spine/saving/save_data.h"

/// Any body is either refused or read; what was read comes back the same from its own body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Nearly every input is refused, each with its logged reason.
    static const bool s_is_quiet = [] {
        Ostrik::DebugManager::set_log_level(Ostrik::LogLevel::LogNone);
        return true;
    }();
    (void)s_is_quiet;
    const auto loaded = Trel::SaveData::from_body({data, size});
    if (!loaded) return 0;

    auto body = loaded->to_body();
    // Readers ignore what follows, and the count limit depends on the length.
    body.resize(std::max(body.size(), size));
    if (Trel::SaveData::from_body(body) != loaded) std::abort();
    return 0;
}
