#include "app/wiring.h"

#include "app/options.h"
#include "engine/device/settings.h"
#include "standins/install.h"
#include "standins/server/embedded_server.h"

namespace App {

void wire_standins(const Options& options) {
    Standins::install();

    if (options.server.empty()) {
        Standins::start_embedded_server();
    } else {
        Engine::Settings::set("server.url", options.server);
    }
}

}  // namespace App
