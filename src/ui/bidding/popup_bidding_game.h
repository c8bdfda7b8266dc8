#pragma once

#include <memory>
#include <vector>

#include "game/economy/rewards/reward_base.h"
#include "game/events/bidding/bidding_enums.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/views/incentivized_redirect.h"
#include "ui/hud/motion/tween_helper.h"

namespace Engine {
class ParticleSystem;
}

namespace Trel {

class BiddingPitch;
class WidgetIcon;
class WidgetProgressBar;

/// The bidding game's home: the pitch on offer, today's prizes, the timers, and play, play early or no more prizes.
/// After a game it plays the prize and lets the player claim it.
class PopupBiddingGame : public PopupBase, public IIncentivizedRedirect {
public:
    /// One prize of the day's track.
    class RewardProgressDisplay {
    public:
        static void describe(Engine::TypeInfo<RewardProgressDisplay>& type);

        void populate(PopupBiddingGame& popup, const RewardPtr& reward, bool is_claimed,
                      const std::vector<RewardTypeScale>& reward_scales);
        /// Shows the checkmark and plays its tweens; the seconds they take.
        float play_checkmark();
        /// Plays the particles; the seconds they take.
        float play_checkmark_fx();
        /// The place on the track that holds this prize and its checkmark.
        Engine::Ref<Engine::SceneObject> Place() const;

    private:
        Engine::Ref<Engine::SceneObject> m_display_reward;
        Engine::Ref<Engine::SceneObject> m_display_checkmark;
        Engine::Ref<WidgetIcon> m_icon_reward;
        Label m_label_amount;
        std::vector<Engine::Ref<Engine::ParticleSystem>> m_fx_checkmark;
        TweenHelper::List m_tweens_checkmark;
    };

    /// The won or participation prize, shown inside the popup.
    class RewardPopup {
    public:
        static void describe(Engine::TypeInfo<RewardPopup>& type);

        bool IsActive() const;
        /// Whether the template has one.
        bool Exists() const { return static_cast<bool>(m_display); }
        /// The seconds of its show; 0 when there is nothing to show.
        float show(PopupBiddingGame& popup, const RewardPtr& reward, BiddingRewardType reward_type,
                   const std::vector<RewardTypeScale>& reward_scales);
        void dismiss();
        float play_dismiss_tweens();

    private:
        Engine::Ref<Engine::SceneObject> m_display;
        Engine::Ref<Engine::SceneObject> m_display_won;
        Engine::Ref<WidgetIcon> m_icon_reward;
        Label m_label_amount;
        Label m_label_header;
        Engine::Ref<Engine::KitTweener> m_tweens_show;
        Engine::Ref<Engine::KitTweener> m_tweens_dismiss;
    };

    static void describe(Engine::TypeInfo<PopupBiddingGame>& type);

    const std::shared_ptr<BiddingPitch>& Pitch() const { return m_pitch; }
    Node TransformButtonPlay() const { return m_display_play; }

    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;
    bool navigate_backwards() override;
    void refresh() override;
    void show(const Args& args) override;

    void on_play_click();
    void on_play_early_click();
    void on_claim_click();

    std::string get_ui_name(IncentType, const Engine::Arg&) const override { return "Minigame/PlayEarly"; }
    std::string get_ui_location(IncentType, const Engine::Arg&) const override;
    std::optional<std::string> get_ui_source(IncentType, const Engine::Arg&) const override;
    bool on_incent_complete(IncentType incent_type, IncentRewardStatus status, int points,
                            const Engine::Arg& data) override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    std::string get_timer_format(const Label& label) override;
    double get_timer_seconds(const Label& label) override;
    void on_dismiss_start() override;
    void on_show_start() override;
    void on_timer_complete(const Label& label) override;

private:
    /// The reward's own picture, or else its plain icon, the amount but for a crate, and the size for its type.
    void show_reward(const Engine::Ref<WidgetIcon>& icon, const Label& amount, const RewardPtr& reward,
                     const std::vector<RewardTypeScale>& reward_scales);
    Engine::Task<> load_reward_icon_async(Engine::Ref<WidgetIcon> icon, RewardPtr reward);
    void refresh_buttons();
    void refresh_pitch();
    void refresh_prizes();
    /// Spreads a day's prizes from the first place on the track to the last, so the fill reaches each in turn.
    void spread_prizes(int count);
    void open_screen();
    Engine::Routine postgame_routine();
    Engine::Routine dismiss_prize_routine(RewardPtr reward);
    void on_pitch_cooldown_changed_listener();
    void on_reward_set_changed_listener() { refresh(); }
    void on_pitch_ended_listener(std::shared_ptr<BiddingPitch> pitch);

    Node m_display_next_pitch;
    Label m_label_timer_pitch;
    Label m_label_timer_rewards;
    Node m_display_out;
    Node m_display_no_rewards;
    Node m_display_play, m_display_play_early;
    std::vector<Label> m_label_difficulty;
    Engine::Ref<WidgetIcon> m_icon_advisor, m_icon_product;
    Label m_label_product_name;
    Engine::Ref<WidgetProgressBar> m_reward_progress;
    std::vector<RewardProgressDisplay> m_rewards;
    std::vector<Engine::Vec3> m_prize_places;
    std::vector<RewardTypeScale> m_reward_scales;
    float m_delay_reward_progress = 0.5f;
    float m_delay_reward_popup = 0.5f;
    RewardPopup m_reward_popup;

    std::shared_ptr<BiddingPitch> m_pitch;
    std::string m_timer_pitch_format;
    Engine::RoutineHandle m_coroutine_postgame, m_coroutine_dismiss_prize, m_wait_refresh_pitch;
};

}  // namespace Trel
