#include "app/wiring.h"

#include "app/options.h"
#include "engine/core/console.h"
#include "engine/device/settings.h"
#include "engine/net/uri.h"
#include "framework/ads/adapters/ad_privacy_consent.h"
#include "game/messaging/consent/terms_of_service_manager.h"
#include "standins/install.h"
#include "standins/server/embedded_server.h"

namespace App {

std::function<void()> start_server(const Options& options) {
    if (!options.server.empty()) return [] {};
    // Without it the game still runs, as it does offline.
    const auto failed = [](const std::exception& error) {
        // Used for a failure at the start and for one found while waiting. Both are logged and go
        // no further.
        Engine::Console::error(fmt::format("The server inside the game did not start: {}", error.what()));
    };
    try {
        // The capture starts the server at once, inside the outer try. The inner try is needed
        // because the lambda runs later, when that one has been left.
        return [started = Standins::start_embedded_server_meanwhile(), failed] {
            try {
                started();
            } catch (const std::exception& error) {
                failed(error);
            }
        };
    } catch (const std::exception& error) {
        failed(error);
    }
    // A call that does nothing, not an empty function, which would throw when called.
    return [] {};
}

void wire_standins(const Options& options, const std::function<void()>& server_started) {
    Standins::install();
    // Hands over the function itself, so consent is looked up when asked for and not fixed now.
    Ostrik::AdPrivacyConsent::is_granted = &Trel::TermsOfServiceManager::IsGDPRPermissionGranted;

    if (options.server.empty()) {
        server_started();
    } else {
        Engine::Settings::set("server.url", options.server);
        // Our server answers the time on its own port's number.
        if (const auto uri = Engine::Uri::parse(options.server); uri && uri->host) {
            Engine::Settings::set_default("time.hosts", *uri->host);
            Engine::Settings::set_default("time.port",
                                          std::to_string(uri->port.value_or(uri->scheme == "https" ? 443 : 80)));
        }
    }
}

}  // namespace App
