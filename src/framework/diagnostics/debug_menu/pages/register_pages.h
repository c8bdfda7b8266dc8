#pragma once

namespace Ostrik {

/// Registers the framework's debug pages with the debug-menu registry; once, before the menus are built.
void register_debug_menu_pages();

}  // namespace Ostrik
