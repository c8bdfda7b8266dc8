#pragma once

namespace App {

/// Makes every class that content may name known to the type registry.
void register_types();
/// The debug menu's pages, found by their tags when the menus are built.
void register_debug_pages();

}  // namespace App
