/*
 * Holds a single shared pitch and declares the routines that run it: a countdown, the bidding, the
 * postgame and a wait for a tutorial. Control also enters through taps, presses, timers and a
 * video callback, while the state that links these steps sits in the flags and handles at the end
 * of the class. The bidders' bars look this screen up among their parents and read the critical
 * effect from it, so they have to sit beneath it in the scene tree.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "game/content/resources/visual_effect_id.h"
#include "game/events/investors/vorsk_enums.h"
#include "ui/core/screens/screen_base.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/hud/motion/tween_helper.h"

namespace Engine {
class Texture;
}

namespace Trel {

// Forward declarations suffice because the members hold these types only through Ref or
// shared_ptr. The header of WidgetBiddingProgression forward declares this screen in turn; if each
// header included the other, they would form a cycle.
class BiddingPitch;
class PitchBanterView;
class VideoController;
class WidgetBiddingProgression;
class WidgetIcon;

/// One pitch of the bidding game: the banter, a red-light countdown, the tapping, and the winner.
class ScreenBiddingGame : public ScreenBase {
public:
    /// Every end of the banter.
    static inline Engine::Event<> on_pitch_banter_finished_event;

    static void describe(Engine::TypeInfo<ScreenBiddingGame>& type);

    /// The current pitch, or a newly chosen one; nothing when neither is there.
    static void show_current_pitch();
    /// The winner graphic speaks English and German only.
    static bool ShouldShowWinnerGraphic();

    // Each bar reads this when a critical bid reaches it and spawns the effect at the top of its
    // own fill.
    const VisualEffectID& VisualEffectIDCrit() const { return m_visual_effect_id_crit; }
    // Returns a reference to the member itself, so a caller that needs the pitch to outlive a
    // change of m_pitch must copy the pointer.
    const std::shared_ptr<BiddingPitch>& Pitch() const { return m_pitch; }
    double SecondsRemaining() const { return m_seconds_remaining; }
    bool IsGameRigged() const { return m_game_rigged; }
    bool IsPostgameOver() const { return m_is_postgame_over; }
    const std::vector<Engine::Ref<WidgetBiddingProgression>>& WidgetsBidding() const { return m_widgets_bidding; }

    bool is_active(const Engine::RoutineHandle& routine) const override;
    void on_stop_all_coroutines() override;
    Engine::AsyncHandle<> load_assets_async(const Args& args) override;
    bool navigate_backwards() override { return true; }
    bool IsBackSwallowed() const override { return true; }
    void show(const Args& args) override;

    /// Empty when refused, else whether the bid was critical.
    std::optional<bool> bid(VorskID vorsk_id);
    /// The first minigame tutorial has ended: the bidding may begin.
    void on_tutorial_minigame_finished();
    Engine::Color get_fill_color(int fill_count) const;

protected:
    void on_create() override;
    void add_listeners() override;
    void remove_listeners() override;
    double get_timer_seconds(const Label& label) override;
    void on_dismiss_start() override;
    void on_show_start() override;
    void on_timer_changed(const Label& label, double seconds) override;

private:
    // The pitch comes in by value here and in fill_bars_async, so each coroutine frame owns a
    // share of it and the pitch stays alive across a suspension even when m_pitch is replaced
    // meanwhile.
    Engine::Task<> load_async(std::shared_ptr<BiddingPitch> pitch);
    Engine::Task<> fill_bars_async(std::shared_ptr<BiddingPitch> pitch);
    void start_pitch();
    void begin_banter();
    void on_banter_finished();
    void start_countdown();
    void start_game();
    void rig_game();
    void on_tap(Engine::Vec3 world_position);
    void show_tap_flyoffs(Engine::Vec3 world_position, bool is_critical);
    Engine::Routine countdown_routine();
    Engine::Routine bidding_routine();
    Engine::Routine postgame_routine();
    Engine::Routine wait_for_tutorial_routine();
    void on_press_listener(const Engine::Ref<Engine::SceneObject>& object, bool is_pressed);
    void on_video_complete_listener(const Engine::Ref<VideoController>& controller);
    void set_countdown_step(std::string_view text, const Engine::Ref<Engine::Texture>& light);
    static void set_active(const Node& object, bool is_active);
    static bool is_first_game();

    Engine::Ref<PitchBanterView> m_pitch_banter_view;
    std::vector<Engine::Ref<WidgetIcon>> m_icon_advisor;
    Engine::Ref<WidgetIcon> m_icon_product;
    Label m_label_product_name;
    float m_delay_pregame_countdown = 0.8f;
    Node m_display_pregame_countdown;
    Engine::Ref<WidgetIcon> m_icon_pregame_countdown;
    Label m_label_pregame_countdown;
    TweenHelper::List m_tweens_pregame_countdown;
    Engine::Ref<Engine::Texture> m_texture_red_light, m_texture_green_light;
    Node m_display_countdown_timer;
    Label m_label_countdown_timer;
    float m_low_time_threshold = 3;
    TweenHelper::List m_tweens_low_time, m_tweens_low_time_pulse;
    Node m_display_winner_graphic;
    Label m_label_winner;
    Node m_display_no_winner, m_display_times_up, m_display_tap_fast;
    std::vector<Engine::Color> m_fill_colors;
    FlyoffID m_flyoff_id_tap;
    int m_flyoff_crit_count = 2;
    int m_flyoff_tap_count = 1;
    Node m_flyoff_tap_destination;
    VisualEffectID m_visual_effect_id_crit;
    std::vector<Engine::Ref<WidgetBiddingProgression>> m_widgets_bidding;
    Label m_debug_label_pitch_id;

    std::shared_ptr<BiddingPitch> m_pitch;
    double m_seconds_remaining = 0;
    // These defaults apply once, at construction. If the same screen object is shown again, the
    // flags still hold what the previous pitch left until something clears them.
    bool m_game_rigged = false;
    bool m_is_postgame_over = false;
    bool m_is_waiting_for_video = false;
    bool m_is_banter_finished = false;
    // The key is the bidder, so there is room for one bar per VorskID; a second bar for the same
    // bidder could be in the list above but not here as well.
    std::map<VorskID, Engine::Ref<WidgetBiddingProgression>> m_widgets_bidding_vorsk;
    FlyoffManager::Options m_tap_flyoff_options;
    Engine::Wait m_wait_for_pregame_countdown;
    Engine::RoutineHandle m_coroutine_countdown, m_coroutine_bidding, m_coroutine_postgame;
    /// Waits for the first minigame tutorial, or for its show to be refused.
    Engine::RoutineHandle m_coroutine_wait_tutorial;
};

}  // namespace Trel
