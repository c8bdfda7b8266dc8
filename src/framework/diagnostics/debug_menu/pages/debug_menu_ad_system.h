#pragma once

#include <memory>
#include <vector>

#include "framework/ads/ad_mediation.h"
#include "framework/diagnostics/debug_menu/debug_menu_function.h"

namespace Ostrik {

/// The "AdSystem" page: the ad layer's state, its placements and waterfalls, and buttons that show each kind of ad.
class DebugMenuAdSystem {
public:
    using Placements = std::vector<std::shared_ptr<AdMediation>>;

    static void register_page();

    static void debug_menu_items();
    static void interstitials_sub_menu(Placements placements);
    static void incent_video_sub_menu(Placements placements);
    static void offerwall_sub_menu(Placements placements);
    static void banners_sub_menu(Placements placements);
    static void add_placements_to_menu(DebugMenuFunction& menu, const Placements& placements);
    static void placement_sub_menu(std::shared_ptr<AdMediation> placement);
    static void add_secondary_game_items(const std::string& menu_function_name,
                                         const std::vector<MenuFunction>& secondary_menus);

private:
    static void add_force_fail_items(DebugMenuFunction& menu, AdMediation::ServiceType kind, bool force_fail);

    static inline std::vector<MenuFunction> s_secondary_menu_functions;
};

}  // namespace Ostrik
