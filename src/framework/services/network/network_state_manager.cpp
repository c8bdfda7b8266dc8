/*
 * Tracks whether the device is online and on what kind of network, and gets the date from a time
 * server. initialize starts a loop of host lookups and, on iOS and in the editor, a second loop
 * that tests the connection through the probe; elsewhere QVNetworkState reports the changes. The
 * probe's connection results and replies are posted to the main thread before they touch the state
 * or raise an event. Connection changes all end in set_connected, which raises its event only for
 * a real change.
 */
#include "framework/services/network/network_state_manager.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/text/format.h"
#include "engine/device/device.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/network/qv_network_state.h"
#include "framework/services/network/time_server_probe.h"

namespace Ostrik {
namespace {

using Engine::Console;
using Engine::DateTime;
using Engine::Wait;

// In seconds; the uninitialized ones hold until a lookup has succeeded.
constexpr float DNS_QUERY_POLL_YIELD = 600;
constexpr float DNS_QUERY_UNINITIALIZED_POLL_YIELD = 10;
constexpr float CONNECTION_TEST_POLL_YIELD = 10;
constexpr float CONNECTION_TEST_UNINITIALIZED_POLL_YIELD = 1;

// An NTP packet is 48 bytes long, and its last eight, from byte 40, are the transmit time.
constexpr std::size_t TRANSMIT_TIME_OFFSET = 40;
// Only its address matters: it is the owner under which the coroutines are started, as there is no
// instance to name.
constexpr char s_coroutine_object = 0;

bool tests_connection_itself() {
    return Engine::Device::IsIOS() || Engine::Device::IsEditor();
}

// Puts the first byte highest: 0, 0, 1, 2 gives 258. The caller must make sure that four bytes
// follow the offset. The 64-bit result leaves room to multiply by 1000 later.
std::uint64_t read_big_endian_word(Engine::ByteView bytes, std::size_t offset) {
    std::uint64_t word = 0;
    for (const std::uint8_t byte : bytes.subspan(offset, 4)) word = word << 8 | byte;
    return word;
}

}  // namespace

void NetworkStateManager::initialize() {
    // The exchange sets the flag and tells its old value in one step, so a second call starts no
    // second set of loops.
    if (std::exchange(s_is_initialized, true)) return;
    auto& routines = CoroutineManager::Instance();
    routines.start_coroutine(&s_coroutine_object, "continuous_dns_query_coroutine", continuous_dns_query_coroutine());
    if (tests_connection_itself()) {
        routines.start_coroutine(&s_coroutine_object, "continuous_connection_test_coroutine",
                                 continuous_connection_test_coroutine());
    } else {
        QVNetworkState::on_network_changed_event.subscribe(&on_network_changed_listener);
    }
    // Comes after the subscription, so a report raised during this call already finds its
    // listener.
    QVNetworkState::initialize();
}

// Offline it only logs, and no date event follows. While the probe is running the query is put
// off, and the probe calls back here through on_query_due.
void NetworkStateManager::query_network_date() {
    Console::log("NetworkStateManager: query_network_date: Querying date from NTP server...");
    if (!isConnected()) {
        return Console::log("NetworkStateManager: query_network_date: Cannot contact server without network access.");
    }
    if (!probe().IsRunning()) return probe().start(false);
    probe().put_off_query();
    Console::log("NetworkStateManager: query_network_date: Request already in progress!");
}

void NetworkStateManager::stop() {
    // The check keeps probe from creating a probe merely to stop it.
    if (s_is_initialized) probe().stop();
}

TimeServerProbe& NetworkStateManager::probe() {
    // Created at the first call and shared by all later ones. The reply is captured by value,
    // because the posted function runs after the callback's reference may have ended.
    static TimeServerProbe s_probe({
        .on_dns_failed = &on_dns_failed,
        .on_socket_result = &on_socket_result,
        .on_reply =
            [](const Engine::Bytes& reply) { MainThreadDispatcher::call_on_main([=] { parse_ntp_data(reply); }); },
        .on_query_due = &query_network_date,
    });
    return s_probe;
}

Engine::Routine NetworkStateManager::continuous_dns_query_coroutine() {
    while (true) {
        probe().look_up_next_host();
        co_await Wait::seconds(probe().HasEverResolved() ? DNS_QUERY_POLL_YIELD : DNS_QUERY_UNINITIALIZED_POLL_YIELD);
    }
}

Engine::Routine NetworkStateManager::continuous_connection_test_coroutine() {
    while (true) {
        while (!probe().HasEverResolved()) co_await Wait::seconds(CONNECTION_TEST_UNINITIALIZED_POLL_YIELD);
        // A probe that is still busy is left alone, and the network type is checked after the wait
        // all the same.
        if (!probe().IsRunning()) probe().start(true);
        co_await Wait::seconds(CONNECTION_TEST_POLL_YIELD);
        Engine::run_guarded(&check_network_type_changed);
    }
}

void NetworkStateManager::check_network_type_changed() {
    // Offline counts as a type of its own, so losing and regaining the same network raises the
    // event twice.
    const auto type = isConnected() ? DeviceUtilities::get_current_network_type() : Ostrik::NetworkType::Invalid;
    if (type == s_network_type) return;
    // Raised before the new type is stored, so s_network_type still holds the old one while
    // listeners run.
    on_network_type_changed_event.raise(s_network_type, type);
    s_network_type = type;
}

// set_connected would ignore a repeated report as well; testing here keeps it out of the log.
void NetworkStateManager::on_network_changed_listener(bool connected) {
    if (s_currently_connected == connected) return;
    Console::log(Engine::format(
        "NetworkStateManager: on_network_changed_listener: Reporting network availability change from: {0} to: {1}",
        s_currently_connected, connected));
    set_connected(connected);
}

// Decided in its turn in the queue: a report of the plug-in may be waiting ahead of it.
void NetworkStateManager::on_dns_failed() {
    MainThreadDispatcher::call_on_main([] {
        if (!HasStarted()) set_connected(false);
    });
}

// Where the plug-in reports the state, a successful socket changes nothing, and a failed one only
// asks the plug-in to look again.
void NetworkStateManager::on_socket_result(bool connected) {
    if (tests_connection_itself()) return MainThreadDispatcher::call_on_main([=] { set_connected(connected); });
    // The plug-in reports only changes, so it would never take back a "no" that was not its own.
    if (!connected) QVNetworkState::check_current_connection();
}

void NetworkStateManager::parse_ntp_data(const Engine::Bytes& ntp_data) {
    // True for an empty reply as well. Listeners then get a default date, which they must take as
    // no answer, whereas a reply that is merely too short raises no event.
    if (std::ranges::all_of(ntp_data, [](std::uint8_t byte) { return byte == 0; })) {
        DebugManager::log_error("NetworkStateManager: parse_ntp_data: ntp_data is empty!");
        return on_date_set_event.raise(DateTime());
    }
    // The probe passes only whole replies; anything shorter has no transmit time to read.
    if (ntp_data.size() < TRANSMIT_TIME_OFFSET + 8) {
        return DebugManager::log_error(
            fmt::format("NetworkStateManager: parse_ntp_data: the reply holds {} bytes", ntp_data.size()));
    }
    const auto seconds = read_big_endian_word(ntp_data, TRANSMIT_TIME_OFFSET);
    const auto fraction = read_big_endian_word(ntp_data, TRANSMIT_TIME_OFFSET + 4);
    // The fraction counts in steps of 1/2^32 second: 0x80000000 times 1000, shifted right by 32,
    // is 500 ms, so with 1 second the sum is 1500.
    const auto milliseconds = static_cast<std::int64_t>(seconds * 1000 + (fraction * 1000 >> 32));
    // NTP seconds count from the start of 1900 in UTC, not from 1970.
    const DateTime epoch(1900, 1, 1, 0, 0, 0, Engine::DateTimeKind::Utc);
    on_date_set_event.raise(epoch.add_ticks(milliseconds * Engine::TimeSpan::TICKS_PER_MILLISECOND));
}

void NetworkStateManager::set_connected(bool connected) {
    // The new state is stored before the event, so a listener that asks for it sees the new value.
    if (std::exchange(s_currently_connected, connected) != connected) on_connected_event.raise(connected);
}

}  // namespace Ostrik
