#pragma once

#include "ui/rewards/widget_reward_base.h"

namespace Engine {
class KitTable;
}

namespace Trel {

class Advisor;
class WidgetAdvisor;
class WidgetIcon;
class WidgetPerk;
class WidgetProgressBar;

/// The card of an advisor or a rolled rarity: its perks, level and the duplicates towards the next level.
class WidgetRewardAdvisor : public WidgetRewardBase {
public:
    static void describe(Engine::TypeInfo<WidgetRewardAdvisor>& type);

    Trel::Advisor* Advisor() const { return m_advisor; }
    double ProgressFinal() const { return m_progress_final; }
    /// Its new-auto-upgraded flag, as it stood at the fill.
    bool IsAutoUpgraded() const { return m_is_auto_upgraded; }

    bool CanSkipIntro() const override;
    Clip AnimationClipIntro() const override;
    float AnimationClipIntroSpeed() const override;
    float AnimationClipOutroSpeed() const override;

    bool is_relevant(const RewardBase& reward) const override;
    Engine::Task<> populate_async(RewardPtr reward, Engine::Ref<WidgetRewardBar> widget_reward_bar) override;
    void reset() override;
    float play_animation_intro() override;
    void skip_animation_intro() override;
    void refresh_after_cover() override;

    // Clip events
    void on_anim_progress_bar_fill();
    void on_anim_auto_upgrade_level();
    void on_anim_auto_upgrade_perk();

protected:
    void on_wait_for_animation_intro_complete() override;

private:
    /// The card's texts, perks and bar for the advisor as it is, the bar counting `counted_in` cards in.
    void show_advisor(double counted_in);
    void populate_progress(double amount);
    Engine::Routine show_progress_next_level_routine();
    void set_progress_final();
    /// Keeps the card's details clear of the bar along the bottom while that bar shows.
    void make_room_for_bar();

    Engine::Ref<WidgetAdvisor> m_widget_advisor;
    Engine::Ref<WidgetPerk> m_widget_perk, m_widget_perk_next_level;
    Engine::Ref<Engine::KitLabel> m_label_perk_value_description, m_label_level, m_label_amount,
        m_label_description_short, m_label_legendary;
    Engine::Ref<WidgetProgressBar> m_progress_bar;
    Engine::Ref<Engine::KitTable> m_table;
    Engine::Ref<WidgetIcon> m_icon_rarity_label_background;
    Node m_display_upgrade_available, m_display_upgrade_not_available, m_display_new_permenant_perks, m_display_auto,
        m_display_video_bonus;
    Clip m_clip_auto_upgrade, m_clip_intro_legendary, m_clip_intro_legendary_label;

    Trel::Advisor* m_advisor = nullptr;
    bool m_is_auto_upgraded = false;
    double m_amount = 0;
    bool m_is_video_bonus = false;
    /// The advisor's level when the card was filled in.
    int m_level_shown = 0;
    double m_progress_final = 0;
    /// The cards held once the reward is in, counted towards the level after the one shown first.
    double m_progress_next_level = 0;
    bool m_is_next_level_shown = false;
    /// The bar along the bottom stepped aside for this card.
    bool m_has_hidden_bar = false;
    Engine::RoutineHandle m_wait_to_fill, m_wait_next_level;
};

}  // namespace Trel
