#pragma once

#include <vector>

#include "framework/diagnostics/debug_menu/debug_menu_display.h"
#include "framework/diagnostics/debug_menu/debug_menu_function.h"

// What the framework's debug pages share.
namespace Ostrik::DebugPage {

inline void open(DebugMenuFunction page) {
    DebugMenuDisplay::Instance().open_sub_menu(std::move(page));
}

/// Keeps the items that another class adds to a page; the page's name is not needed.
inline void keep_secondary_items(std::vector<MenuFunction>& kept, const std::vector<MenuFunction>& items) {
    kept.insert(kept.end(), items.begin(), items.end());
}

/// Under the separator "-----GameLogic"; nothing when there are none.
inline void insert_secondary_items(DebugMenuFunction& menu, const std::vector<MenuFunction>& items) {
    if (items.empty()) return;
    menu.insert_info("-----GameLogic");
    for (const auto& item : items) menu.insert(item);
}

}  // namespace Ostrik::DebugPage
