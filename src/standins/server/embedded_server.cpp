#include "standins/server/embedded_server.h"

#include <chrono>
#include <future>
#include <memory>

#include "engine/assets/content_files.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/device/settings.h"
#include "engine/loop/application.h"
#include "engine/net/network.h"
#include "standins/server/stand_in_server.h"

namespace Standins {
namespace {

std::int64_t system_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::unique_ptr<StandInServer>& embedded() {
    static std::unique_ptr<StandInServer> s_server;
    return s_server;
}

/// The build's packs, which the catalogue fetches from this server unless the settings name another.
std::filesystem::path packs_folder() {
    const auto lists = Engine::ContentFiles::list("packs", ".xml");
    if (lists.empty()) return {};
    const auto list = Engine::ContentFiles::find(lists.front());
    return list ? list->parent_path() : std::filesystem::path();
}

void on_shutdown() {
    if (!embedded()) return;
    embedded()->stop();
    Engine::Network::set_socket_of(StandInServer::SOCKET_URL, {});
}

}  // namespace

StandInServer* embedded_server() {
    return embedded().get();
}

std::function<std::string()> start_embedded_server_meanwhile() {
    if (embedded()) return [url = embedded()->Url()] { return url; };
    // The device's clock may have been set at start; the server keeps the same distance from the system's.
    const std::int64_t offset = static_cast<std::int64_t>(Engine::Clock::UtcNow().to_unix_seconds()) - system_seconds();
    ServerOptions options;
    options.data_folder = Engine::Folders::Data() / "server";
    // Not on a port of the loopback, which every user of the machine can reach: the socket lies in the private folder.
    options.socket_path = options.data_folder / "server.sock";
    options.country_code = Engine::Device::CountryCode().empty() ? "US" : Engine::Device::CountryCode();
    // Only the staff's build may give gifts; a player's game refuses those actions.
    options.operator_actions = Engine::Device::IsSupportTool();
    options.now = [offset] { return system_seconds() + offset; };
    options.packs_folder = packs_folder();
    options.page_cache_kib = Engine::Settings::get_int("server.embedded_page_cache_kib");
    options.kept_cloud_saves = Engine::Settings::get_int("server.embedded_cloud_saves_kept");
    options.kept_events = Engine::Settings::get_int("server.embedded_events_kept");
    const bool offers_packs = !options.packs_folder.empty();
    // A new store waits for the disk a good while; the game's start goes on meanwhile.
    auto coming = std::make_shared<std::future<std::unique_ptr<StandInServer>>>(
        std::async(std::launch::async, [options = std::move(options)]() mutable {
            auto server = std::make_unique<StandInServer>(std::move(options));
            server->start();
            return server;
        }));
    return [coming, offers_packs] {
        if (embedded()) return embedded()->Url();
        embedded() = coming->get();
        Engine::Network::set_socket_of(embedded()->Url(), embedded()->SocketPath());
        Engine::Settings::set_default("server.url", embedded()->Url());
        if (offers_packs) Engine::Settings::set_default("content.url", embedded()->Url() + "/packs");
        Engine::Settings::set_default("time.hosts", "127.0.0.1");
        Engine::Settings::set_default("time.port", std::to_string(embedded()->TimePort()));
        Engine::Application::on_shutdown_event.subscribe(&on_shutdown);
        return embedded()->Url();
    };
}

std::string start_embedded_server() {
    return start_embedded_server_meanwhile()();
}

}  // namespace Standins
