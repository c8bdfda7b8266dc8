#pragma once

#include "engine/animation/animation.h"
#include "game/economy/currencies/currency_delta.h"
#include "ui/hud/flyoffs/flyoff_currency_target.h"
#include "ui/map/panels/widget_map_business_base.h"

namespace Trel {

class Currency;
class RewardBase;
class TweenController;
class WidgetButton;
class WidgetIcon;
class WidgetHint;
class WidgetProgressBar;

/// The panel over a locked lot that cannot be bought yet: the rank it waits for, or how much of the currency below it
/// still lacks. Over the first lots of the first city it also catches the advisor cards that buying levels sends.
/// The short card of a lot that waits for a rank stands under the band of quests: while the arrow of a hint that
/// hangs from a quest comes over it, it steps down out of the arrow's way, and back once that arrow has gone. While the
/// map rests with the card inside the band (on a small window, where the quests are taller), it stands just below
/// the quests, and back beside its lot once the map leaves it clear of them.
class WidgetMapBusinessLocked : public WidgetMapBusinessBase, public IFlyoffCurrencyTarget {
public:
    static void describe(Engine::TypeInfo<WidgetMapBusinessLocked>& type);

    /// The point that hints aim at, in the state that shows: the card of the currency, or the short one of the rank.
    const Node& AnchorHint() const;
    bool ShouldReceiveFlyoffs() const;

    Engine::Task<> populate_async(Trel::BusinessSlot* data, Node anchor) override;
    void refresh() override;
    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

    /// How long the short card takes to step out of an arrow's way, and back.
    static constexpr float GIVE_WAY_SECONDS = 0.15f;
    /// How far below the arrow it stands then, in its own units: the arrow's bob and a gap.
    static constexpr float GIVE_WAY_ROOM = 44;
    /// How far below the quests it stands, in its own units.
    static constexpr float QUESTS_ROOM = 16;

    Trel::FlyoffDepth FlyoffDepth() const override { return FlyoffDepth::Map; }
    Node FlyoffDestination() const override;
    Node FlyoffTextOrigin() const override { return nullptr; }
    bool IsPaused() const override;
    bool is_flyoff_relevant(CurrencyType currency_type) const override;
    void pause(Node requester) override;
    void unpause(Node requester) override;
    void pull_to_foreground(float /*delay*/, bool /*disable_collision*/) override {}
    void restore_parent() override {}

protected:
    void on_create() override;
    void on_destroy() override;
    void on_disable() override;
    void update() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    void play_flash();
    void on_flash_complete();
    void on_widget_hint_show_listener(const Engine::Ref<WidgetHint>& hint);
    void on_widget_hint_dismiss_listener(const Engine::Ref<WidgetHint>& hint);
    /// Steps the short card `units` down, or back where it stood, for the arrow.
    void give_way(bool is_giving_way, float units, float seconds = GIVE_WAY_SECONDS);
    /// How far the short card, at its own place `own`, must step down to stand below the quests that cover it.
    float units_below_quests(const Engine::Rect& own, float per_unit) const;
    /// Moves the short card to the larger of the two steps.
    void place_by_rank(float seconds);
    void on_unlock_currency_change_listener(Currency& currency, double delta, std::string_view source);
    void on_player_rank_changed_listener(WorldType world, int previous_rank, int new_rank,
                                         const std::vector<std::shared_ptr<RewardBase>>& rewards);

    Node m_anchor_hint;
    /// Where hints aim while the lot waits for a rank, when the card that holds `m_anchor_hint` is hidden.
    Node m_anchor_hint_by_rank;
    Node m_display_locked_by_currency;
    Label m_label_locked_by_currency;
    Engine::Ref<WidgetIcon> m_icon_currency;
    Engine::Ref<WidgetProgressBar> m_progress_bar;
    Node m_display_locked_by_rank;
    Label m_label_locked_by_rank;
    Label m_label_unlock;
    Engine::Ref<TweenController> m_tween_controller_flash;
    std::vector<Label> m_label_apply_world_color;

    Engine::RoutineHandle m_wait_for_flash;
    bool m_is_registered = false;
    Engine::Ref<WidgetHint> m_hint;
    bool m_is_giving_way = false;
    /// Its own place, while it stands down from it, and the two steps down, in its own units.
    bool m_is_stepped = false;
    Engine::Vec3 m_by_rank_position{0};
    float m_arrow_units = 0, m_quests_units = 0, m_stepped_units = 0;
};

/// The panel over a lot that can be bought now and never had a business: it opens the choice of business.
class WidgetMapNewBusinessVenture : public WidgetMapBusinessBase {
public:
    static inline Engine::Event<> on_widget_map_new_business_venture_shown_event;
    static inline Engine::Event<> on_widget_map_new_business_venture_dismiss_event;

    static void describe(Engine::TypeInfo<WidgetMapNewBusinessVenture>& type);

    /// The one enabled last, while it is.
    static const Engine::Ref<WidgetMapNewBusinessVenture>& Current() { return s_current; }

    const Engine::Ref<WidgetButton>& ButtonUnlock() const { return m_button_unlock; }
    const Node& TransformInteraction() const { return m_transform_interaction; }
    const CurrencyDelta& UnlockCost() const { return m_unlock_cost; }

    Engine::Task<> populate_async(Trel::BusinessSlot* data, Node anchor) override;
    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

    void on_unlock_click();
    void on_unlock_unavailable_click();
    void on_scroll_click();

protected:
    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static inline Engine::Ref<WidgetMapNewBusinessVenture> s_current;

    void refresh_unlock_button();
    void on_unlock_currency_change_listener(Currency& currency, double delta, std::string_view source);

    Engine::Ref<WidgetButton> m_button_unlock;
    Node m_transform_interaction;
    Node m_anchor_flyoff;
    Engine::Ref<Engine::Animation> m_animation;

    CurrencyDelta m_unlock_cost;
    Engine::RoutineHandle m_coroutine;
};

}  // namespace Trel
