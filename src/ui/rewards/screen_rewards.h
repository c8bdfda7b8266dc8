#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/catalogue/async_handle.h"
#include "game/economy/rewards/reward_base.h"
#include "game/economy/rewards/reward_enums.h"
#include "ui/core/screens/screen_base.h"

namespace Engine {
class Animation;
}

namespace Trel {

class RewardRank;
class WidgetCurrency;
class WidgetLeaderboard;
class WidgetRewardBar;
class WidgetRewardBase;
class WidgetRewardsSummary;

/// The order of a reveal: currencies first by the table, then advisors by rarity and id, then the rest.
class ScreenRewardsSorting {
public:
    /// Below 0 when `a` comes first, 0 when they tie.
    static int compare(const RewardPtr& a, const RewardPtr& b);
    static bool less(const RewardPtr& a, const RewardPtr& b) { return compare(a, b) < 0; }
    static void sort(RewardList& rewards);

    static int get_currency_sort_value(std::string_view currency_id);
    static int get_rarity_sort_value(int rarity);
};

/// Reveals granted rewards one card at a time, ending with a summary of each crate or time warp.
///
/// Opened with `ScreenManager::show<ScreenRewards>({rewards, source})`: a `RewardList` or a single `RewardPtr`, and an
/// optional `UISource`; `ScreenManager::wait_to_show` shows it once a popup's dismissal has run. It claims what is
/// still unclaimed, and a rank-up goes on into the leaderboard, the rank-up screens or the map's prestige sequence.
class ScreenRewards : public ScreenBase {
public:
    /// One kind of card, by the reward type that it shows.
    struct WidgetRewardReference {
        static void describe(Engine::TypeInfo<WidgetRewardReference>& type);

        /// Null while it loads.
        Engine::Ref<WidgetRewardBase> Widget() const;
        bool matches(const RewardBase& reward) const { return m_reward_type == reward.RewardType(); }

        Trel::RewardType m_reward_type = Trel::RewardType::Invalid;
        Trel::ResourceID m_widget_id;
        Engine::LoadHandle<WidgetRewardBase> Handle;
    };

    /// A summary due after the card at `m_index_summary`, of the sub-rewards of `m_reward`.
    struct RewardSummaryData {
        int m_index_summary = -1;
        RewardPtr m_reward;
    };

    static void describe(Engine::TypeInfo<ScreenRewards>& type);

    /// The rewards of the arguments, flattened: each container is followed by its sub-rewards.
    /// The first list of rewards among the arguments, else the first single reward; none without either.
    static std::optional<RewardList> read_rewards(const Args& args);
    static RewardList flatten_rewards(const Args& args);
    static RewardList flatten_rewards(const RewardList& rewards);
    static std::vector<RewardSummaryData> build_summary_data(const RewardList& rewards);
    /// Per currency, the granted amount of every currency reward.
    static std::map<std::string, double, std::less<>> build_currency_deltas(const RewardList& rewards);
    /// The rewards are in the balance already: from the moment that they are asked to be shown until the screen goes,
    /// the top bar's counters show what was held before, so that they do not count the rewards in ahead of the cards.
    static void hold_hud_counters(const Args& args);

    const RewardList& Rewards() const { return m_rewards; }
    void set_rewards(RewardList rewards) { m_rewards = std::move(rewards); }
    /// Null while it loads, or when there is none.
    Engine::Ref<WidgetLeaderboard> WidgetLeaderboard() const;
    int Index() const { return m_index; }
    Engine::Ref<WidgetRewardBase> ActiveWidget() const;
    const std::vector<RewardSummaryData>& SummaryData() const { return m_reward_summary_data; }
    const Engine::Ref<WidgetRewardsSummary>& WidgetSummary() const { return m_widget_rewards_summary; }
    const Engine::Ref<WidgetRewardBar>& WidgetBar() const { return m_widget_reward_bar; }
    bool IsSummaryFilling() const { return m_is_summary_filling; }
    /// Filled, and waiting for its tap or playing.
    bool is_summary_shown() const;
    bool is_leaderboard_shown() const;

    void show(const Args& args) override;
    Engine::AsyncHandle<> load_assets_async(const Args& args) override;
    bool navigate_backwards() override;
    bool ShouldPlaySoundDismiss() const override;
    void on_next_click();

    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_show_start() override;
    void on_show_complete() override;
    void on_dismiss_start() override;
    void on_tombstone() override;

private:
    enum class PausedStep { None, Claim, Intro, Outro };

    /// Shown again by its manager after another screen or popup covered it.
    bool is_resurrection() const;
    void resume();
    static void hold_hud_counters(const RewardList& rewards);
    WidgetRewardReference* find_reference(const RewardBase& reward);
    void load_card(WidgetRewardReference& reference);
    void load_leaderboard();
    void claim();
    void show_reward();
    void on_wait_for_intro_complete();
    void on_wait_for_outro_complete();
    void show_next_reward();
    Engine::Task<> show_summary_async(RewardPtr container, Engine::CancellationToken token);
    void on_summary_dismiss_listener();
    void end_sequence();
    void stop_delayed_calls();

    RewardList m_rewards;
    std::vector<WidgetRewardReference> m_widgets_reward;
    Trel::ResourceID m_widget_leaderboard_id;
    Engine::LoadHandle<Trel::WidgetLeaderboard> m_widget_leaderboard_handle;
    Engine::Ref<WidgetRewardBar> m_widget_reward_bar;
    Engine::Ref<WidgetRewardsSummary> m_widget_rewards_summary;
    Button m_button_next;
    Node m_panel_foreground;
    Engine::Ref<Engine::Animation> m_animation_flyoffs;

    int m_index = -1;
    WidgetRewardReference* m_widget_reward_active = nullptr;
    std::vector<RewardSummaryData> m_reward_summary_data;
    std::shared_ptr<RewardRank> m_reward_rank;
    /// Between the start of a summary's fill and its end: taps then fall on nothing.
    bool m_is_summary_filling = false;
    bool m_is_reward_list_missing = false;
    /// So that only a show that hid the HUD brings it back.
    bool m_is_hud_dismissed = false;
    /// The delayed step that a tombstone cut off.
    PausedStep m_step_paused = PausedStep::None;
    /// A cut-off outro's next reward waits for the show's end, as the next reward does not come while it plays.
    bool m_is_next_reward_due_on_show = false;
    /// The top bar's counters held at their amounts before the rewards until the screen goes.
    static inline std::vector<Engine::Ref<WidgetCurrency>> s_held_hud_counters;
    Slot m_wait_to_claim, m_wait_for_intro, m_wait_for_outro;
};

}  // namespace Trel
