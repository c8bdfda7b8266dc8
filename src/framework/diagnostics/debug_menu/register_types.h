#pragma once

namespace Ostrik {

void register_debug_menu_types();

}  // namespace Ostrik
