#pragma once

#include "engine/core/event.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/lineages/lineage_enums.h"
#include "ui/core/widgets/widget_number.h"
#include "ui/hud/flyoffs/flyoff_currency_target.h"

namespace Trel {

class Trade;
class WidgetIcon;
class WidgetProgressBar;

/// One lineage's trade: its price, how far the player is towards it, what a level adds, and its investor's bubble.
class WidgetTrade : public WidgetBase {
public:
    static inline Engine::Event<Engine::Ref<WidgetTrade>> on_widget_trade_speech_bubble_dismiss_event;

    static void describe(Engine::TypeInfo<WidgetTrade>& type);

    Trel::Trade* Trade() const { return m_trade; }
    /// -1 without a trade.
    Trel::LineageType LineageType() const;
    Node AnchorHint() const;
    Node AnchorTradeFlyoff() const { return m_anchor_trade_flyoff; }
    Node TransformSpeech() const { return m_display_speech; }
    const std::string& SpeechText() const { return m_speech_text; }
    bool IsSpeaking() const;

    /// -1 hides it.
    void populate(Trel::LineageType lineage);
    void refresh() override;
    void show_speech_bubble(const std::string& text, float duration);
    void dismiss_speech_bubble();
    void on_trade_click();
    void on_speech_bubble_click() { dismiss_speech_bubble(); }

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_disable() override;
    void on_stop_all_coroutines() override;

private:
    /// How long a row takes to make room for its investor's bubble, or to close it.
    static constexpr float ROOM_SECONDS = 0.2f;

    bool is_locked() const;
    /// Grows the row down to the room's mark while the bubble shows, so that it covers none of the rows below it.
    void make_room_for_speech(bool is_speaking, float seconds = ROOM_SECONDS);
    void on_trade_level_changed_listener(Trel::Trade& trade, int level_old, int level_new);
    void on_cost_changed_listener(Currency& currency, double delta, std::string_view source);

    Node m_display_available, m_display_unavailable, m_display_locked, m_display_increase, m_display_speech;
    Node m_anchor_hint_available, m_anchor_hint_unavailable, m_anchor_hint_locked;
    Node m_anchor_trade_flyoff;
    /// Where the room that the row makes for its bubble ends.
    Node m_anchor_speech_room;
    std::vector<Engine::Ref<WidgetIcon>> m_icons_continent, m_icons_currency_cost, m_icons_currency_soft;
    Label m_label_cost_affordable, m_label_cost_not_affordable, m_label_locked, m_label_message, m_label_speech;
    std::vector<Label> m_labels_increase;
    Engine::Ref<WidgetProgressBar> m_progress_bar;
    std::vector<Engine::Ref<Engine::KitTweener>> m_tweens_speech;

    Trel::Trade* m_trade = nullptr;
    std::string m_speech_text;
    Engine::RoutineHandle m_wait_to_dismiss_speech;
    /// The row's height without a bubble; 0 until it first makes room.
    int m_height_quiet = 0;
    Currency::CurrencyChange m_cost_listener;
    CurrencyType m_cost_currency;
};

/// The trades of a world with a given number of lineages, and the world's colours on its frame.
class WidgetTradeLayout : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetTradeLayout>& type);

    const std::vector<Engine::Ref<WidgetTrade>>& WidgetsTrade() const { return m_widgets_trade; }

    void populate(WorldType world);

private:
    std::vector<Engine::Ref<WidgetTrade>> m_widgets_trade;
    Engine::Ref<Engine::KitSprite> m_sprite_header, m_sprite_left, m_sprite_right, m_sprite_back;
    std::vector<Label> m_labels_locked, m_labels_profit;
    std::vector<Engine::Ref<Engine::KitSprite>> m_sprites_progress_background;
};

/// The world's soft currency a second from all trades; the soft-currency flyoffs of an upgrade land on it.
class WidgetTradeProfit : public WidgetNumberBase, public IFlyoffCurrencyTarget {
public:
    static void describe(Engine::TypeInfo<WidgetTradeProfit>& type);

    double Amount() const override;
    std::string build_string(double amount) const override;

    Trel::FlyoffDepth FlyoffDepth() const override { return WidgetNumberBase::FlyoffDepth(); }
    Node FlyoffDestination() const override;
    /// Where what an upgrade adds is shown: its own place beside the rate when the template gives one, so that it
    /// does not stand on the rate's number; else where the currency lands.
    Node FlyoffTextOrigin() const override { return m_flyoff_text_origin ? m_flyoff_text_origin : FlyoffDestination(); }
    bool is_flyoff_relevant(CurrencyType currency_type) const override;
    bool IsPaused() const override { return WidgetNumberBase::IsPaused(); }
    void pause(Node requester) override { WidgetNumberBase::pause(std::move(requester)); }
    void unpause(Node requester) override;
    void pull_to_foreground(float, bool) override {}
    void restore_parent() override {}

private:
    Node m_flyoff_text_origin;
};

}  // namespace Trel
