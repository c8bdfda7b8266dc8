#pragma once

#include "game/economy/currencies/currency.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "ui/hud/alerts/alert_manager.h"

namespace Trel {

class BusinessSlot;
class ScreenBase;
class Trade;

/// The game's rules for every alert: what raises or clears each badge, when it is judged, when suppressions end and
/// when the banners are on. It keeps no state; all goes through `AlertManager`.
class AlertManagerTrel {
public:
    static void setup();

    static void update_advisor_new();
    static void update_advisor_upgrades();
    static void update_festivals();
    static void update_trades();
    static void update_lineage_unlock_ready(AlertType alert_type, LineageType lineage_type, bool has_seen_lineage);
    static void release_festival_alerts();
    static void toggle_alert_banners();

private:
    static void add_listeners();
    static void remove_listeners();
    /// The lineage alert of that world for the lineage at `index` (1 to 4) of its list; `Invalid` for another.
    static AlertType lineage_alert(WorldType world, int index);
    static void update_lineage_of_index(WorldType world, int index, bool has_seen_lineage);

    static void on_advisor_duplicates_changed_listener(Currency&, double, std::string_view);
    static void on_lineage_currency_changed_listener(Currency& currency, double, std::string_view);
    static void on_advisor_currency_changed_listener(Currency&, double, std::string_view) { update_advisor_upgrades(); }
    static void on_business_unlocked_listener(BusinessSlot& slot);
    static void on_lineage_type_changed_listener(LineageType previous, LineageType current);
    static void on_festival_schedule_changed_listener() { release_festival_alerts(); }
    static void on_player_rank_changed_listener(WorldType world, int, int, const PlayerRankManager::Rewards&);
    static void on_screen_show_listener(const Engine::Ref<ScreenBase>&) { toggle_alert_banners(); }
    static void on_trade_level_changed_listener(Trade&, int, int) { update_trades(); }
    static void on_num_upgradable_trades_changed_listener(WorldType, int, int) { update_trades(); }
    static void on_world_change_start_listener(WorldType) { update_trades(); }
    static void on_world_reset_listener(WorldType) { release_festival_alerts(); }
};

}  // namespace Trel
