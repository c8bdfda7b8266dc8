#include "app/wiring.h"

#include "app/options.h"
#include "engine/device/settings.h"
#include "framework/foundation/logging/logger_utilities.h"
#include "standins/phone/desktop_logger.h"

namespace App {

void wire_standins(const Options& options) {
    Ostrik::LoggerUtilities_Android::install(std::make_shared<Standins::DesktopLogger>());

    // TODO(server): start the embedded server unless one is given, and make its address this setting's default.
    if (!options.server.empty()) Engine::Settings::set("server.url", options.server);
}

}  // namespace App
