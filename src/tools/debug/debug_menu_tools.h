#pragma once

namespace Ostrik {

/// The main debug menu's own lines: the built-in tests, the frame-rate tracker, the data wipe and the overlay.
class DebugMenuTools {
public:
    static constexpr std::string_view FPS_TRACKER_OBJECT_NAME = "FpsTracker";
    static constexpr std::string_view DATA_WIPE_OBJECT_NAME = "DebugDataWipe";

    static void register_page();

    static void run_unit_tests();
    static void frame_rate_menu_items();
    static void data_wipe_menu_items();
    /// Shows and hides the lines of the debug overlay in the corner of the game.
    static void debug_overlay_menu_items();
};

}  // namespace Ostrik
