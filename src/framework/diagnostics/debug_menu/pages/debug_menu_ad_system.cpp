#include "framework/diagnostics/debug_menu/pages/debug_menu_ad_system.h"

#include "engine/core/text/format.h"
#include "framework/ads/ad_system.h"
#include "framework/ads/adapters/ad_network_plugins.h"
#include "framework/diagnostics/debug_menu/debug_menu_registry.h"
#include "framework/diagnostics/debug_menu/pages/debug_page.h"

namespace Ostrik {
namespace {

using Kind = AdMediation::ServiceType;
using Engine::to_text;

constexpr float REFRESH_SECONDS = 1;

/// Fetched when the line is clicked, so that the page keeps the list it was opened with.
Engine::Action<> open_kind(void (*page)(DebugMenuAdSystem::Placements), Kind kind) {
    return [page, kind] { page(AdSystem::get_placements_for_service_type(kind)); };
}

}  // namespace

void DebugMenuAdSystem::register_page() {
    DebugMenuReflectionHelper::register_class<DebugMenuAdSystem>("framework", "DebugMenuAdSystem")
        .tag<DebugMenuOstrikFunctionClass>()
        .method("debug_menu_items", {"AdSystem", 100000}, &debug_menu_items)
        .add_secondary_game_items(&add_secondary_game_items);
}

void DebugMenuAdSystem::add_secondary_game_items(const std::string&, const std::vector<MenuFunction>& secondary_menus) {
    DebugPage::keep_secondary_items(s_secondary_menu_functions, secondary_menus);
}

void DebugMenuAdSystem::debug_menu_items() {
    DebugMenuFunction menu(&debug_menu_items, REFRESH_SECONDS);
    menu.insert_info("IsInitialized: " + to_text(AdSystem::IsInitialized()));
    menu.insert_info("CurrentProfile: " + AdSystem::CurrentProfile());
    menu.insert_info("IsBusy: " + to_text(AdSystem::IsBusy()));
    menu.insert_separator();
    if (AdSystem::ImplementsInterstitials())
        menu.insert_menu("Interstitials", open_kind(&interstitials_sub_menu, Kind::Interstitial));
    if (AdSystem::ImplementsIncentVideos())
        menu.insert_menu("IncentVideo", open_kind(&incent_video_sub_menu, Kind::IncentVideo));
    if (AdSystem::ImplementsOfferwalls())
        menu.insert_menu("Offerwall", open_kind(&offerwall_sub_menu, Kind::Offerwall));
    if (AdSystem::ImplementsBanners()) menu.insert_menu("Banners", open_kind(&banners_sub_menu, Kind::Banner));
    menu.insert_separator({}, "Adapter Init Status");
    for (const auto& name : AdSystem::AdapterNames()) {
        menu.insert_info("  " + name + ": " + to_text(AdSystem::is_adapter_initialized(name)));
    }
    menu.insert_separator({}, "Third Party Tools");
    menu.insert_menu("AppLovinMax Debugger", [] { AppLovinMaxSdk::instance().show_mediation_debugger(); });
    DebugPage::insert_secondary_items(menu, s_secondary_menu_functions);
    DebugPage::open(std::move(menu));
}

void DebugMenuAdSystem::add_force_fail_items(DebugMenuFunction& menu, Kind kind, bool force_fail) {
    menu.insert_action("Force Fail: " + to_text(force_fail),
                       [kind, force_fail] { AdSystem::debug_set_force_fail_ads(kind, !force_fail, false); });
    menu.insert_action("Export to QAToolkitGameOptions",
                       [kind, force_fail] { AdSystem::debug_set_force_fail_ads(kind, force_fail, true); });
    menu.insert_separator();
}

void DebugMenuAdSystem::interstitials_sub_menu(Placements placements) {
    DebugMenuFunction menu([placements] { interstitials_sub_menu(placements); }, REFRESH_SECONDS,
                           "interstitials_sub_menu");
    add_force_fail_items(menu, Kind::Interstitial, AdSystem::DebugFailInterstitials());
    menu.insert_info("Current Quit Placement: " + AdSystem::QuitInterstitialPlacement());
    menu.insert_action("Quit", &AdSystem::quit_game);
    menu.insert_separator();
    menu.insert_info("Placements: ");
    add_placements_to_menu(menu, placements);
    DebugPage::open(std::move(menu));
}

void DebugMenuAdSystem::incent_video_sub_menu(Placements placements) {
    DebugMenuFunction menu([placements] { incent_video_sub_menu(placements); }, REFRESH_SECONDS,
                           "incent_video_sub_menu");
    add_force_fail_items(menu, Kind::IncentVideo, AdSystem::DebugFailIncentVideo());
    add_placements_to_menu(menu, placements);
    DebugPage::open(std::move(menu));
}

void DebugMenuAdSystem::offerwall_sub_menu(Placements placements) {
    DebugMenuFunction menu([placements] { offerwall_sub_menu(placements); }, REFRESH_SECONDS, "offerwall_sub_menu");
    add_force_fail_items(menu, Kind::Offerwall, AdSystem::DebugFailOfferwall());
    add_placements_to_menu(menu, placements);
    DebugPage::open(std::move(menu));
}

void DebugMenuAdSystem::add_placements_to_menu(DebugMenuFunction& menu, const Placements& placements) {
    if (placements.empty()) return menu.insert_info("  No Valid Placements");
    for (const auto& placement : placements) {
        if (!placement) continue;
        menu.insert_menu("  " + placement->placement_alias(), [placement] { placement_sub_menu(placement); });
    }
}

void DebugMenuAdSystem::placement_sub_menu(std::shared_ptr<AdMediation> placement) {
    if (!placement) return;
    DebugMenuFunction menu([placement] { placement_sub_menu(placement); }, REFRESH_SECONDS, "placement_sub_menu");
    const std::string alias = placement->placement_alias();
    menu.insert_info("  " + alias);
    switch (placement->m_type) {
        case Kind::Interstitial:
            menu.insert_info("Has Cached: " + to_text(AdSystem::has_cached_interstitial(alias)));
            menu.insert_action("Cache", [alias] { AdSystem::cache_interstitial(alias); });
            menu.insert_action("Show", [alias] { AdSystem::show_interstitial(alias); });
            break;
        case Kind::IncentVideo:
            menu.insert_info("Has Cached: " + to_text(AdSystem::has_cached_incent_video(alias)));
            menu.insert_action("Show", [alias] { AdSystem::show_incent_video(alias); });
            break;
        case Kind::Offerwall:
            menu.insert_info("Has Cached: " + to_text(AdSystem::has_cached_offerwall(alias)));
            menu.insert_action("Cache", [alias] { AdSystem::cache_offerwall(alias); });
            menu.insert_action("Show", [alias] { AdSystem::show_offerwall(alias); });
            break;
        case Kind::Banner: break;
    }
    menu.insert_separator("  ", "Waterfall Info");
    for (const auto& provider : placement->m_list_providers) {
        if (!provider) continue;
        menu.insert_info(fmt::format("    [{0}] {1}", provider->m_priority, provider->m_provider));
        menu.insert_info("    Placement ID: " + provider->m_provider_placement_id);
    }
    DebugPage::open(std::move(menu));
}

void DebugMenuAdSystem::banners_sub_menu(Placements placements) {
    DebugMenuFunction menu([placements] { banners_sub_menu(placements); }, REFRESH_SECONDS, "banners_sub_menu");
    menu.insert_info("Enabled: " + to_text(AdSystem::BannerEnabled()));
    menu.insert_info("Showing: " + to_text(AdSystem::BannerActive()));
    menu.insert_info("Internal Showing: " + to_text(AdSystem::BannerVisible()));
    menu.insert_info("Current: " + AdSystem::CurrentBanner());
    const auto position = AdSystem::BannerPosition();
    menu.insert_action("Position: " + to_text(position), [position] {
        AdSystem::set_banner_position(position == AdSystemBannerPosition::Bottom ? AdSystemBannerPosition::Top
                                                                                 : AdSystemBannerPosition::Bottom);
    });
    menu.insert_action("Disable", &AdSystem::disable_banner);
    menu.insert_action("Show", &AdSystem::show_banner);
    menu.insert_action("Hide", &AdSystem::hide_banner);
    if (AdSystem::BannerEnabled()) menu.insert_action("Refresh", &AdSystem::reset_banner_priority_cycle);
    menu.insert_info("Placements:");
    if (placements.empty()) menu.insert_info("  No Valid Placements");
    for (const auto& placement : placements) {
        if (!placement) continue;
        const std::string alias = placement->placement_alias();
        menu.insert_separator({}, alias);
        menu.insert_action("  Enable", [alias] { AdSystem::enable_banner(alias); });
        menu.insert_separator("  ", "Waterfall Info");
        for (const auto& provider : placement->m_list_providers) {
            if (provider) menu.insert_info(fmt::format("    [{0}] {1}", provider->m_priority, provider->m_provider));
        }
    }
    DebugPage::open(std::move(menu));
}

}  // namespace Ostrik
