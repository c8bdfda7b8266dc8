#pragma once

#include <memory>
#include <vector>

#include "game/guidance/tutorials/tutorial_interaction.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

class RewardBase;
class ScreenBase;
class PopupBase;

/// The speed that the rank-up steps share: their step delay and tweens follow it, and 0 turns them off.
template <class Base>
class TutorialRankUpView : public Base {
public:
    static float Speed();
    /// Scripts 03 to 06 wait in the leaderboard, which pauses for them only on the first rank-up.
    static bool IsLeaderboardStepOff();

    float TutorialStepDelay() const override { return Base::TutorialStepDelay() / Speed(); }
    /// Borrowed widgets and a close press report no reason of the tutorial's own.
    UIBase::Source UISource() const override { return UIBase::Source::Invalid; }
    UIBase::Source UISourceDismiss() const override { return UIBase::Source::Invalid; }

protected:
    void on_create() override;
};

/// The full rank bar.
class TutorialRankUp_00 : public TutorialRankUpView<TutorialInteraction> {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void subscribe(bool is_subscribed);
    static void on_player_rank_progress_changed_listener(WorldType world, int progress);
    static void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
    void on_popup_show_listener(const Engine::Ref<PopupBase>& popup);
};

/// What a rank-up brings.
class TutorialRankUp_01 : public TutorialRankUpView<TutorialBase> {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
};

/// The rank-up popup's confirm button.
class TutorialRankUp_02 : public TutorialRankUpView<TutorialInteraction> {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;
    void on_wait_to_enable_input() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_player_rank_changed_listener(WorldType world, int previous, int rank,
                                         std::vector<std::shared_ptr<RewardBase>> rewards);
};

/// The leaderboard's pauses: each text resumes it as it goes.
template <int N>
class TutorialRankUpLeaderboardStep : public TutorialRankUpView<TutorialBase> {
protected:
    void on_dismiss_start() override;
};

class TutorialRankUp_03 : public TutorialRankUpLeaderboardStep<3> {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();
};

class TutorialRankUp_04 : public TutorialRankUpLeaderboardStep<4> {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();
};

class TutorialRankUp_05 : public TutorialRankUpLeaderboardStep<5> {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();
};

/// The leaderboard's continue button.
class TutorialRankUp_06 : public TutorialRankUpView<TutorialInteraction> {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    /// The board has finished while the step before was still going: the step waits for it, until the board leaves.
    static inline bool s_is_board_finished = false;

    static void unsubscribe();
    static void stop_retrying();
    static void on_leaderboard_show_finished_listener();
    static void on_retry_listener();
    static void on_board_gone_listener(const Engine::Ref<ScreenBase>& screen);
    void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen);
};

}  // namespace Trel
