/*
 * Declares the bottom bar and the three buttons that need more than the common selection
 * behaviour. The bar pushes availability into its buttons, and the special buttons work out their
 * own badges and timers in refresh. The small inline handlers drop their arguments, because
 * refresh reads the current state from the managers. The node, label and widget members are
 * registered by name in describe and may be null.
 */
#pragma once

#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/incentives/incentivize_enums.h"
#include "ui/core/widgets/widget_button_selection.h"
#include "ui/hud/bars/hud.h"

namespace Trel {

// Forward declarations are enough, because the header names these types just inside pointers,
// references and containers; the source file includes the full definitions.
class ProductCrate;
class ProductPack;
class WidgetIcon;

/// The advisors' button, with the number of new advisors.
class WidgetButtonSelectionScreenAdvisor : public WidgetButtonSelectionScreen {
public:
    static void describe(Engine::TypeInfo<WidgetButtonSelectionScreenAdvisor>& type);

    void refresh() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;

private:
    void on_advisor_duplicates_listener(Currency&, double, std::string_view) { refresh(); }

    Label m_num_free;
    Currency::CurrencyChange m_duplicates_listener;
};

/// The profit boost's button: the running boost with its time left, or an invitation to start one.
class WidgetButtonSelectionScreenProfitBoost : public WidgetButtonSelectionScreen {
public:
    static void describe(Engine::TypeInfo<WidgetButtonSelectionScreenProfitBoost>& type);

    void refresh() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    double get_timer_seconds(const Label& label) const override;
    // Once the manager reports that the boost is over, this refresh swaps the active display for
    // the plain one.
    void on_timer_complete(const Label&) override { refresh(); }
    void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen) override;
    void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) override;

private:
    void on_banners_toggled_listener(bool) { refresh(); }
    void on_world_changed_listener(WorldType) { refresh(); }
    void on_boost_activated_listener(WorldType, double, ProfitBoostSource);
    void on_boost_expired_listener(WorldType) { stop_timer(m_label_timer); }

    // At most one of the two displays is on: the first needs a running boost, the second needs
    // that there is none.
    Node m_display_active, m_display_inactive;
    Label m_label_boost, m_label_timer;
};

/// The shop's button: its free gift, offer-wall and pack badges.
class WidgetButtonSelectionScreenShop : public WidgetButtonSelectionScreen {
public:
    static constexpr std::string_view ICON_NAME_FREE_ADVISOR = "IconCollections";
    // Covers the final second that get_timer_seconds cuts off the pack's cooldown, so the two
    // values have to change together.
    static constexpr float PACK_REFRESH_DELAY = 1;

    static void describe(Engine::TypeInfo<WidgetButtonSelectionScreenShop>& type);

    void refresh() override;
    void on_locked_click();

protected:
    void add_listeners() override;
    void remove_listeners() override;
    double get_timer_seconds(const Label& label) const override;
    // An immediate refresh could find the same pack with a fraction of a second left and start a
    // timer that already stands at 0.
    void on_timer_complete(const Label&) override { wait_to_refresh(PACK_REFRESH_DELAY); }
    void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen) override;
    void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) override;

private:
    // Takes the flags that refresh has worked out, so the icon agrees with the badge chosen in the
    // same pass.
    void refresh_icons(const std::shared_ptr<ProductCrate>& free_crate, bool free_advisor, bool free_crate_ready);
    void refresh_pack();
    void on_banners_toggled_listener(bool) { refresh(); }
    void on_crate_cooldown_changed_listener(const std::shared_ptr<ProductCrate>&) { refresh(); }
    void on_points_changed_listener(IncentType) { refresh(); }

    Node m_anchor_locked_flyoff;
    Node m_display_free, m_display_offerwall, m_display_pack_available, m_display_pack_unavailable;
    Label m_label_pack_timer;
    Engine::Ref<WidgetIcon> m_icon_free;
    std::vector<Engine::Ref<WidgetIcon>> m_icons_shop;
    // The default sprite name for the main world; it is a registered field, so it can be given
    // another value.
    std::string m_sprite_shop_main = "IconShop";
    // Shared ownership keeps the chosen pack alive between refreshes, as get_timer_seconds reads
    // its cooldown whenever it is asked. Null means that no pack has been chosen.
    std::shared_ptr<ProductPack> m_pack;
};

/// The game's bottom bar: the buttons of the advisors, festivals, profit boost, trades and shop.
class HUDBottom : public HUDBottomBase {
public:
    static void describe(Engine::TypeInfo<HUDBottom>& type);

    // These accessors return references to the bar's own members, so a caller that may outlive the
    // bar needs its own copy. The widget behind them can be null.
    const Engine::Ref<WidgetButtonSelectionScreen>& WidgetButtonAdvisors() const { return m_widget_button_advisors; }
    const Engine::Ref<WidgetButtonSelectionScreen>& WidgetButtonProfitBoost() const {
        return m_widget_button_profit_boost;
    }
    const Engine::Ref<WidgetButtonSelectionScreen>& WidgetButtonShop() const { return m_widget_button_shop; }
    const Engine::Ref<WidgetButtonSelectionScreen>& WidgetButtonTrade() const { return m_widget_button_trade; }

    void refresh() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;

private:
    // The world argument is not looked at, so a rank change in another world refreshes the bar
    // too.
    void on_rank_changed_listener(WorldType, int, int, const PlayerRankManager::Rewards&) { refresh(); }
    void on_rank_progress_changed_listener(WorldType, int) { refresh(); }
    void on_unlocked_listener() { refresh(); }

    // Held by their base type, because the bar needs nothing more from them than set_is_available;
    // their special behaviour sits behind the virtual refresh.
    Engine::Ref<WidgetButtonSelectionScreen> m_widget_button_advisors, m_widget_button_festivals,
        m_widget_button_profit_boost, m_widget_button_trade, m_widget_button_shop;
};

}  // namespace Trel
