#pragma once

#include <map>
#include <string>

#include "ui/rewards/widget_reward_base.h"

namespace Trel {

class RewardCurrency;
class WidgetCurrency;
class WidgetCurrencyDelta;
class WidgetIcon;

/// The card of a currency: the amount counts up, icons fly, and the counter rises towards the new balance.
class WidgetRewardCurrency : public WidgetRewardBase {
public:
    using PendingTotals = std::map<std::string, double, std::less<>>;

    static void describe(Engine::TypeInfo<WidgetRewardCurrency>& type);

    /// Per currency, what the cards still to come will add; the screen replaces it before each show.
    static PendingTotals& CurrencyDeltas() { return s_currency_deltas; }
    static void set_currency_deltas(PendingTotals totals) { s_currency_deltas = std::move(totals); }
    /// Empty, with an error logged, for a currency without one.
    static std::string get_background_sprite_name(const CurrencyType& currency_type);

    float PostIntroDelay() const override;
    Clip AnimationClipIntro() const override;
    float AnimationClipIntroSpeed() const override;
    Clip AnimationClipOutro() const override;
    float AnimationClipOutroSpeed() const override;

    bool is_relevant(const RewardBase& reward) const override;
    Engine::Task<> populate_async(RewardPtr reward, Engine::Ref<WidgetRewardBar> widget_reward_bar) override;
    void reset() override;
    float play_animation_intro() override;
    float play_animation_outro() override;
    void skip_animation_intro() override;
    void set_animation_flyoffs(const Engine::Ref<Engine::Animation>& animation) override;
    float show_flyoffs() override;

    // Clip events
    void on_anim_multiplier_slam();

protected:
    void on_wait_for_animation_intro_complete() override;

private:
    std::shared_ptr<RewardCurrency> RewardAsCurrency() const;
    bool HasMultiplier() const;
    void on_flyoff_impact();
    /// Ends the icons' flight where it stands: they are hidden and the counter takes the amount at once.
    void land_flyoffs();
    void move_counter(bool is_immediate);
    void play_collect_sound();

    static inline PendingTotals s_currency_deltas;

    Engine::Ref<WidgetCurrency> m_widget_currency;
    Engine::Ref<WidgetCurrencyDelta> m_widget_currency_delta;
    Engine::Ref<Engine::KitLabel> m_label_currency_type, m_label_description, m_label_multiplier;
    Engine::Ref<WidgetIcon> m_icon_reward_card_background;
    Node m_display_video_bonus;
    Clip m_clip_multiplier_intro, m_clip_multiplier_outro;
    Engine::Ref<Engine::Animation> m_animation_flyoffs;
    std::vector<Engine::Ref<WidgetIcon>> m_flyoff_icons;
    float m_flyoff_impact_time = 0.7f;
    int m_flyoff_num_sounds = 5;
    float m_flyoff_sound_interval = 0.11f;
    Engine::RoutineHandle m_wait_for_impact;
};

}  // namespace Trel
