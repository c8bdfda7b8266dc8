/*
 * Declares the festival screen, whose own state is small: the world that show() picked and the
 * progress of the first-visit scroll. The scroll is tracked by its coroutine slot and by a flag
 * that tells whether it holds the input. Overrides of the base screen supply the timer's text and
 * seconds, and clear the scroll state when all coroutines stop.
 */
#pragma once

#include "engine/animation/curve.h"
#include "engine/async/task.h"
#include "game/content/resources/resource_id.h"
#include "ui/core/screens/screen_base.h"

namespace Trel {

class WidgetButtonLaunchFestival;
class WidgetFestivalRewards;
class WidgetIcon;

/// The festival to play: the entered one, else the running one, else the next. Its name, art, countdown, the way in,
/// the claim once it is over, the pass, and its reward track.
class ScreenFestival : public ScreenBase {
public:
    static constexpr std::string_view SAVE_KEY_FORMAT_HAS_SHOWN_REWARD_SCROLL =
        "ScreenFestival::{0}::HasShownRewardScroll";
    static constexpr std::string_view SPRITE_BANNER = "SpriteBannerFestival00";

    static void describe(Engine::TypeInfo<ScreenFestival>& type);

    /// Clears the world's first-visit flag.
    static void reset_world(Trel::WorldType world);
    static bool has_shown_reward_scroll(Trel::WorldType world);

    Trel::WorldType WorldType() const { return m_world_type; }
    bool IsScrolling() const { return static_cast<bool>(m_reward_scroll_routine); }

    Engine::AsyncHandle<> load_assets_async(const Args& args) override;
    void show(const Args& args) override;
    bool IsIdle() const override;
    void refresh() override;
    void return_to_pool(bool send_to_recycling = true) override;

    void on_launch_click();
    void on_claim_click();
    void on_festival_pass_click();
    void on_rewards_click();

    // An empty slot must not match, since m_reward_scroll_routine is empty too whenever no scroll
    // runs.
    bool is_active(const Slot& routine) const override {
        return (routine && routine == m_reward_scroll_routine) || ScreenBase::is_active(routine);
    }
    void on_stop_all_coroutines() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_dismiss_start() override;
    std::string get_timer_format(const Label& label) override;
    double get_timer_seconds(const Label& label) override;

private:
    Engine::Task<> load_key_art_async(Trel::ResourceID id);
    Engine::Routine reward_scroll_routine();
    void release_scroll_input();
    void on_festival_pass_activated_listener(bool) { refresh(); }
    void on_festival_schedule_changed_listener() { refresh(); }
    void on_connected_listener(bool is_connected);

    // Set by show() and kept after dismissal; refresh() stops after the base class while this is
    // Invalid or Main.
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
    Node m_display_complete, m_display_timer;
    Label m_label_timer_current, m_label_timer_next, m_label_festival_name;
    Engine::Ref<WidgetIcon> m_icon_banner, m_icon_festival;
    Engine::Ref<WidgetButtonLaunchFestival> m_widget_button_launch;
    Engine::Ref<WidgetFestivalRewards> m_widget_festival_rewards;
    // Maps the share of time elapsed to the share of distance travelled; left empty, the motion is
    // linear.
    Engine::Curve m_reward_scroll_curve;
    // In seconds, with 0.01 as the least value used.
    float m_reward_scroll_duration = 2;
    Slot m_reward_scroll_routine;
    // True from disable_input() until release_scroll_input(), which keeps the two calls paired.
    bool m_holds_input = false;
};

}  // namespace Trel
