#pragma once

namespace Trel {

void register_map_socket_types();

}  // namespace Trel
