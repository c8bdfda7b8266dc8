/*
 * Declares one tab of the map's lineage tab bar, which is both a widget and a place where flying
 * currency can land. The bar hands a tab its lineage through populate_async, redraws it with
 * refresh, and finds it again by comparing LineageType(). Taps are reported through a static event
 * that carries the lineage, so a subscriber needs no reference to the tab itself.
 */
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "game/economy/currencies/currency_type.h"
#include "game/economy/lineages/lineage_enums.h"
#include "ui/core/widgets/widget_base.h"
#include "ui/hud/flyoffs/flyoff_currency_target.h"

namespace Trel {

class BusinessSlot;
class WidgetCurrency;
class WidgetIcon;

/// One lineage's tab on the map's tab bar; lineage currency flies into it.
class WidgetLineageTab : public WidgetBase, public IFlyoffCurrencyTarget {
public:
    using Node = WidgetBase::Node;

    /// An available tab was tapped.
    static inline Engine::Event<Trel::LineageType> on_tab_clicked_event;

    static void describe(Engine::TypeInfo<WidgetLineageTab>& type);

    // Invalid is a legal argument: the bar passes it to the tabs it has beyond the world's
    // lineages.
    void populate_async(Trel::LineageType lineage_type);
    void refresh() override;
    // The bar's navigate_backwards calls this too, so going back takes the same path as a tap.
    void on_tab_clicked();
    void pulse();

    // Inside the class this name hides the type of the same name, which is why the type is written
    // Trel::LineageType here.
    Trel::LineageType LineageType() const { return m_lineage_type; }
    Trel::LineageType LineageTypePrevious() const { return m_lineage_type_previous; }
    Trel::LineageType LineageTypePreviousPrevious() const { return m_lineage_type_previous_previous; }
    Trel::CurrencyType CurrencyType() const { return m_currency_type; }
    bool IsActiveTab() const { return m_is_active; }
    bool IsAvailable() const;
    bool IsVisible() const;
    // Picks one of two members at the time of the call. A reference kept from before m_is_active
    // flips still names the anchor of the earlier state.
    const Node& AnchorHint() const { return m_is_active ? m_anchor_hint_active : m_anchor_hint_inactive; }

    // As a flyoff target

    /// The map's: the goods that fly to the tab fly under the amounts that rise over the city, which cover none of
    /// their figures.
    Trel::FlyoffDepth FlyoffDepth() const override { return Trel::FlyoffDepth::Map; }
    Node FlyoffDestination() const override;
    Node FlyoffTextOrigin() const override;
    bool IsPaused() const override;
    bool is_flyoff_relevant(Trel::CurrencyType currency_type) const override;
    void pause(Node requester) override;
    void unpause(Node requester) override;
    void pull_to_foreground(float delay, bool disable_collision) override;
    void restore_parent() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_disable() override;

private:
    void refresh_milestones();
    void on_lineage_milestones_changed_listener();
    void on_lineage_unlocked_listener(WorldType world, Trel::LineageType lineage_type);

    // Invalid until the tab is populated, so get_tab with a real lineage does not match a tab that
    // has none yet.
    Trel::LineageType m_lineage_type = Trel::LineageType::Invalid;
    Trel::LineageType m_lineage_type_previous = Trel::LineageType::Invalid;
    Trel::LineageType m_lineage_type_previous_previous = Trel::LineageType::Invalid;
    Trel::CurrencyType m_currency_type;
    bool m_is_active = false;
    bool m_is_registered = false;

    Engine::Ref<WidgetCurrency> m_widget_currency;
    Node m_display_active, m_display_inactive;
    std::vector<Node> m_display_available, m_display_unavailable;
    std::vector<Node> m_display_advisor_currency;
    std::vector<Engine::Ref<Engine::KitLabel>> m_label_advisor_currency;
    std::vector<Engine::Ref<WidgetIcon>> m_icon_lineage;
    TweenHelper::List m_tweens_pulse;
    Node m_anchor_hint_active, m_anchor_hint_inactive;
    Node m_anchor_locked_flyoff;
};

}  // namespace Trel
