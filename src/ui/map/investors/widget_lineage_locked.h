#pragma once

#include "engine/core/event.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/currencies/currency_delta.h"
#include "game/economy/lineages/lineage_enums.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class Animation;
}

namespace Trel {

class BusinessSlot;
class WidgetIcon;
class WidgetProgressBar;
class WidgetVorskBase;

/// Covers the map of a lineage never unlocked: what the unlock takes, how far the player is, the unlock button,
/// and an investor who turns from "not yet" to "go ahead" once the requirement is held and the rank reached.
class WidgetLineageLocked : public WidgetBase {
public:
    static inline Engine::Event<Engine::Ref<WidgetLineageLocked>> on_widget_lineage_locked_dismiss_event;

    static void describe(Engine::TypeInfo<WidgetLineageLocked>& type);

    /// Slot 0 of the lineage in the current world; null when it has none.
    Trel::BusinessSlot* BusinessSlot() const { return m_business_slot; }
    Node AnchorHint() const { return m_is_available ? m_anchor_hint_available : m_anchor_hint_unavailable; }
    Node ButtonUnlock() const { return m_button_unlock; }
    bool IsAvailable() const { return m_is_available; }
    const Engine::Ref<WidgetVorskBase>& CurrentVorsk() const { return m_widget_vorsk; }

    Engine::Task<> populate_async(LineageType lineage);
    void on_unlock_clicked();
    /// Availability and the investor, from the amount held and the rank now.
    void refresh_progress_bar();

    void return_to_pool(bool send_to_recycling = true) override;
    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_dismiss_start() override;
    float play_tweens_dismiss(bool is_skipped) override;
    void send_events_on_dismiss() override;

private:
    CurrencyDelta requirement() const;
    void return_vorsk(bool send_to_recycling);
    Engine::Task<> create_vorsk_async();
    Engine::Routine switch_vorsk_routine();
    void on_requirement_changed_listener(Currency& currency, double delta, std::string_view source);

    Node m_anchor_hint_available, m_anchor_hint_unavailable;
    Engine::Ref<Engine::Animation> m_animation;
    Node m_button_unlock;
    /// The card that says what opening the city takes.
    Node m_card;
    Node m_display_progress, m_display_unlock_available;
    Engine::Ref<WidgetProgressBar> m_progress_bar;
    Label m_label_unlock_title;
    /// What the unlock costs under the bar, and the rank that opens the city, shown in its place once the cost is held.
    Node m_display_cost;
    Label m_label_rank;
    std::vector<Label> m_labels_unlock_cost;
    Engine::Ref<WidgetIcon> m_icon_currency_lineage_output, m_icon_currency_soft;
    std::vector<Engine::Ref<WidgetIcon>> m_icons_currency_cost, m_icons_currency_advisor, m_icons_lineage;
    Trel::ResourceID m_resource_id_vorsk_available, m_resource_id_vorsk_unavailable;

    Trel::BusinessSlot* m_business_slot = nullptr;
    bool m_is_available = false;
    /// Set while a bubble is being created, so that a second refresh does not start another.
    bool m_is_creating_vorsk = false;
    Engine::Ref<WidgetVorskBase> m_widget_vorsk;
    Engine::RoutineHandle m_coroutine_switch;
    Currency::CurrencyChange m_requirement_listener;
    CurrencyType m_requirement_currency;
};

}  // namespace Trel
