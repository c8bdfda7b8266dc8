#pragma once

#include <vector>

#include "game/economy/currencies/currency.h"
#include "ui/core/popups/popup_base.h"

namespace Engine {
class KitTable;
class KitTexture;
}  // namespace Engine

namespace Trel {

/// How long the player was away and what the trades earned meanwhile; may lead into the day's pitch.
class PopupWelcomeBack : public PopupBase {
public:
    static void describe(Engine::TypeInfo<PopupWelcomeBack>& type);

    /// Seconds.
    static double TimeOffline() { return s_time_offline; }
    static void set_time_offline(double seconds) { s_time_offline = seconds; }
    static double CurrencySoft() { return s_currency_soft; }
    static void set_currency_soft(double amount) { s_currency_soft = amount; }

    bool IsBiddingOnDismiss() const { return m_is_bidding_on_dismiss; }

    void refresh() override;

protected:
    void on_show_start() override;
    void on_dismiss_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    /// The HUD's counter shows the balance less the earnings until they are collected, and so goes on following what
    /// the balance gains meanwhile.
    void hold_counter(bool is_immediate);
    void on_currency_soft_change_listener(Currency& currency, double delta, std::string_view source);

    static inline double s_time_offline = 0;
    static inline double s_currency_soft = 0;

    bool m_is_bidding_on_dismiss = false;
    Node m_display_default, m_display_festival;
    Engine::Ref<Engine::KitTable> m_table_default, m_table_festival;
    std::vector<Label> m_labels_rank, m_labels_time_away, m_labels_currency_soft, m_labels_button;
    Engine::Ref<Engine::KitTexture> m_icon_festival;
    Label m_label_festival;
    Node m_anchor_flyoff;
    CurrencyType m_currency_soft_type = CurrencyType::INVALID;
    Currency::CurrencyChange m_currency_soft_listener;
};

/// What a time warp did: the hours warped and the soft currency gained.
class PopupTimeWarpUse : public PopupBase {
public:
    static void describe(Engine::TypeInfo<PopupTimeWarpUse>& type);

    /// Seconds.
    static double Time() { return s_time; }
    static double CurrencySoft() { return s_currency_soft; }

    /// Needs the time and the amount, as the first two numbers.
    void show(const Args& args) override;

protected:
    void on_show_start() override;

private:
    static inline double s_time = 0;
    static inline double s_currency_soft = 0;

    Engine::Ref<Engine::KitSprite> m_icon_offer;
    Label m_label_time_warped, m_label_currency_soft;
};

}  // namespace Trel
