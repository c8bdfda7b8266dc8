/*
 * Calls register_page on eleven debug page classes, one after another in a fixed order. A page
 * class that is not in this list is not registered from here, so a new page needs both its include
 * and its call. Nothing is returned or checked, and a second call would run each register_page
 * again.
 */
#include "framework/diagnostics/debug_menu/pages/register_pages.h"

#include "framework/diagnostics/debug_menu/pages/debug_menu_ab_test.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_ad_system.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_debug_manager.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_error_display.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_network.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_qa_toolkit.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_user_feedback.h"

namespace Ostrik {

void register_debug_menu_pages() {
    DebugMenuABTest::register_page();
    DebugMenuOptionsAccountsManager::register_page();
    DebugMenuAdSystem::register_page();
    DebugMenuOptionsCloudSave::register_page();
    DebugMenuDebugManager::register_page();
    DebugMenuErrorDisplay::register_page();
    DebugMenuNetwork::register_page();
    DebugMenuOptionsNetworkStateManager::register_page();
    DebugMenuQAToolkit::register_page();
    DebugMenuUserFeedback::register_page();
    DebugMenuUserIDs::register_page();
}

}  // namespace Ostrik
