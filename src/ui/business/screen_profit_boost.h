#pragma once

#include "game/economy/boosts/profit_boost_manager.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/views/incentivized_redirect.h"

namespace Engine {
class Animation;
}

namespace Trel {

class WidgetButtonAd;
class WidgetButtonBase;
class WidgetProgressBar;

/// Starts or extends the current world's profit boost: by video, or at once for a VIP member.
class ScreenProfitBoost : public ScreenBase, public IIncentivizedRedirect {
public:
    static constexpr std::string_view UI_LOCATION = "AddTime";
    static constexpr std::string_view UI_SOURCE_ACTIVE = "ProfitBoostActive";

    static void describe(Engine::TypeInfo<ScreenProfitBoost>& type);

    void refresh() override;
    void on_activate_click();

    // What a rewarded-video request reports, and its outcome.
    std::string get_ui_name(IncentType incent_type, const Engine::Arg& data) const override;
    std::string get_ui_location(IncentType, const Engine::Arg&) const override { return std::string(UI_LOCATION); }
    std::optional<std::string> get_ui_source(IncentType incent_type, const Engine::Arg& data) const override;
    bool on_incent_complete(IncentType incent_type, IncentRewardStatus status, int points,
                            const Engine::Arg& data) override;

    /// The time still being added on screen.
    double TimeAdding() const { return m_time_adding; }
    bool IsAddingTime() const { return static_cast<bool>(m_coroutine_add_time); }

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    double get_timer_seconds(const Label& label) override;
    void on_timer_changed(const Label& label, double seconds) override;
    void on_timer_complete(const Label& label) override;
    void on_stop_all_coroutines() override;

private:
    Engine::Routine add_time_routine(double seconds_added);
    void show_remaining(double seconds);
    void on_profit_boost_activated_listener(WorldType world, double seconds_added, ProfitBoostSource source);
    void on_profit_boost_expired_listener(WorldType world);
    void on_button_click_listener(const Engine::Ref<WidgetButtonBase>& button);

    Node m_display_active, m_display_inactive;
    Label m_label_time_remaining;
    Engine::Ref<WidgetProgressBar> m_progress_bar;
    std::vector<Label> m_labels_multiplier, m_labels_duration_delta;
    Engine::Ref<WidgetButtonAd> m_button_video;
    Engine::Ref<Engine::Animation> m_animation_time_added;
    float m_fill_duration = 0.25f;
    /// What the rising text of time added stops short under: the line on what the boost does.
    Node m_keep_clear;

    double m_time_adding = 0;
    Slot m_coroutine_add_time;
};

}  // namespace Trel
