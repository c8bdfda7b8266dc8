#include "app/wiring.h"

#include "app/options.h"
#include "engine/device/settings.h"
#include "standins/install.h"

namespace App {

void wire_standins(const Options& options) {
    Standins::install();

    // TODO(server): start the embedded server unless one is given, and make its address this setting's default.
    if (!options.server.empty()) Engine::Settings::set("server.url", options.server);
}

}  // namespace App
