/*
 * Builds the pages of the debug menu for the unit tests, the frame rate, the data wipe and the
 * overlay. register_page ties each page function to a label; a page function then reads the
 * current state, fills a DebugMenuFunction with lines and hands it to DebugPage. The menu also
 * gets a pointer to the function that built it, so that the page can be built again with fresh
 * values. The lines show the state at building time, while their actions run later, at the tap.
 */
#include "tools/debug/debug_menu_tools.h"

#include "engine/core/text/format.h"
#include "engine/scene/scene.h"
#include "framework/diagnostics/debug_menu/debug_menu_registry.h"
#include "framework/diagnostics/debug_menu/pages/debug_page.h"
#include "framework/diagnostics/fps/fps_tracker.h"
#include "tools/debug/wipe/debug_data_wipe.h"
#include "tools/selftest/unit_test_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/widgets/widget_debug_overlay.h"

namespace Ostrik {
namespace {

using Engine::to_text;

// Opening the frame rate page is enough to get a tracker. The new object is kept across scenes, so
// a later call finds it again instead of adding a second one.
Engine::Ref<FpsTracker> fps_tracker() {
    if (const auto tracker = Engine::Scene::find_component<FpsTracker>()) return tracker;
    const auto host = Engine::SceneObject::create(std::string(DebugMenuTools::FPS_TRACKER_OBJECT_NAME));
    host->keep_across_scenes();
    return host->add_component<FpsTracker>();
}

/// A line that shows a flag, and flips it when tapped.
void insert_toggle(DebugMenuFunction& menu, const std::string& name, bool value, Engine::Action<> flip) {
    // Text and toggle state are both fixed here from the same value. The flip does not touch them;
    // a rebuilt page shows the new state.
    menu.insert_action(name + ": " + to_text(value), std::move(flip), true, -1, {},
                       DebugMenuHelper::get_toggle_state(value));
}

}  // namespace

// A new page needs a line here besides its declaration, or this class registers no entry for it.
void DebugMenuTools::register_page() {
    DebugMenuReflectionHelper::register_class<DebugMenuTools>("tools", "DebugMenuTools")
        .tag<DebugMenuMainFunctionClass>()
        .method("run_unit_tests", {"Run Unit Tests", 100000}, &run_unit_tests)
        .method("frame_rate_menu_items", {"Frame Rate", 100000}, &frame_rate_menu_items)
        .method("data_wipe_menu_items", {"Data Wipe", 100000}, &data_wipe_menu_items)
        .method("debug_overlay_menu_items", {"Debug Overlay", 100000}, &debug_overlay_menu_items);
}

void DebugMenuTools::run_unit_tests() {
    DebugMenuFunction menu(&run_unit_tests);
    menu.insert_info("The results go to the log.");
    // Opening the page runs nothing; the tests start with this tap.
    menu.insert_action("Start", [] { UnitTest::UnitTestManager::execute_unit_tests(); });
    DebugPage::open(std::move(menu));
}

void DebugMenuTools::frame_rate_menu_items() {
    const auto tracker = fps_tracker();
    DebugMenuFunction menu(&frame_rate_menu_items, 1.0f);
    // This flip reads the flag again at the tap, so it reverses the state of that moment.
    insert_toggle(menu, "Tracking", tracker->FPSTrackingEnabled(),
                  [tracker] { tracker->set_fps_tracking_enabled(!tracker->FPSTrackingEnabled()); });
    menu.insert_info("FPS: " + to_text(tracker->FPS()));
    menu.insert_info("Level: " + to_text(tracker->FPSLevel()));
    const bool logging = tracker->IsFpsLoggingEnabled();
    // This one acts on the state captured with the page: a line that showed logging as on switches
    // it off, even if it has changed since.
    insert_toggle(menu, "Log To File", logging, [tracker, logging] {
        if (logging)
            tracker->disable_fps_logging_to_file(true);
        else
            tracker->enable_fps_logging_to_file();
    });
    // Only the file name is shown, without its folders.
    menu.insert_info("File: " + tracker->LogFilePath().filename().string());
    DebugPage::open(std::move(menu));
}

void DebugMenuTools::data_wipe_menu_items() {
    DebugMenuFunction menu(&data_wipe_menu_items);
    menu.insert_info("Erases the save and every preference, then quits.");
    menu.insert_action(
        "Wipe And Quit",
        [] {
            DebugMenuDisplay::Instance().close_menu();
            const auto host = Engine::SceneObject::create(std::string(DATA_WIPE_OBJECT_NAME));
            // Adding the component is the whole start: its on_create launches the wipe, and no
            // further question is asked.
            host->add_component<DebugDataWipe>();
        },
        false);
    DebugPage::open(std::move(menu));
}

void DebugMenuTools::debug_overlay_menu_items() {
    // The overlay loads on its first request, and only in the main scene; the page looks again until it is there.
    const auto overlay = Trel::UIManager::DebugOverlay();
    // Without an overlay the page gets an interval of 0.25; once the overlay is found it gets
    // none, and both toggles appear.
    DebugMenuFunction menu(&debug_overlay_menu_items, overlay ? std::nullopt : std::optional(0.25f));
    if (!overlay) {
        menu.insert_info("The overlay shows once the game has loaded.");
        return DebugPage::open(std::move(menu));
    }
    // The overlay is tested again inside the action, as it may be gone by the time of the tap.
    insert_toggle(menu, "Date Time", overlay->IsDateTimeActive(), [overlay] {
        if (overlay) overlay->toggle_date_time_info();
    });
    insert_toggle(menu, "FPS", overlay->IsFPSActive(), [overlay] {
        if (overlay) overlay->toggle_fps_info();
    });
    DebugPage::open(std::move(menu));
}

}  // namespace Ostrik
