#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Standins {

class ServerStore;

/// Who queues a packet: the numbers that the client decodes.
enum class PacketSource { Studio = 0, Offerwall = 6 };

/// Puts a packet in the account's queue, as support staff or an offerwall does; gives its id. Any thread.
std::string queue_user_packet(ServerStore& store, std::string_view account_id, std::string_view packet_type,
                              PacketSource source, std::string_view packet, std::int64_t now);

}  // namespace Standins
