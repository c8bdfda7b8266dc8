/*
 * Declares the two buttons that lead to a festival: one in the bottom bar and one on the festival
 * screen. The bottom bar button keeps a world type and a set of display nodes, and its listeners
 * for claimed rewards and world changes simply call refresh(), so its look is worked out again
 * from current state and not from the event. Its waits and its download are held as routine
 * handles in the object, next to the overrides of is_active and on_stop_all_coroutines.
 */
#pragma once

#include <string>
#include <vector>

#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_button_selection.h"

namespace Engine {
class Animation;
}

namespace Trel {

class WidgetIcon;
class WidgetProgressBar;

/// The festival button of the bottom bar: the way to the festival screen, the claim, the download, and the way out of
/// a festival world.
class WidgetButtonSelectionFestival : public WidgetButtonSelectionScreen {
public:
    // The text is the key itself, so a changed spelling no longer finds a value stored under the
    // old one.
    static constexpr std::string_view SAVE_KEY_HAS_SEEN_UNLOCK = "WidgetButtonSelectionFestival::HasSeenUnlock";

    static void describe(Engine::TypeInfo<WidgetButtonSelectionFestival>& type);

    Trel::WorldType WorldType() const { return m_world_type; }
    /// The look shown.
    Node DisplayState() const;

    void refresh() override;
    void on_click() override;
    void on_dlc_unavailable_click();
    void on_exit_click();

    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;
    void on_disable() override;
    void add_listeners() override;
    void remove_listeners() override;
    double get_timer_seconds(const Label& label) const override;

private:
    void show_display(const Node& display);
    Engine::Task<> load_icons_async(Trel::WorldType world);
    void wait_for_unlock_moment(float delay);
    void on_unlock_moment();
    void hide_locked_info();
    void on_label_download_complete_listener(const std::string& label, const std::exception_ptr& error);
    // The claimed reward is ignored; the event only says that the look may be out of date.
    void on_festival_rewards_claimed_listener(std::shared_ptr<class RewardFestival>) { refresh(); }
    void on_world_changed_listener(Trel::WorldType) { refresh(); }
    void on_tutorial_dismiss_listener(const Engine::Ref<class TutorialBase>& tutorial);

    std::string m_popup_quit_id;
    std::vector<Engine::Ref<WidgetIcon>> m_icons_festival;
    Label m_label_timer;
    std::vector<Label> m_labels_unlock_rank;
    Node m_display_claim, m_display_dlc_unavailable, m_display_exit_festival, m_display_preview, m_display_locked_info;
    Engine::Ref<Engine::Animation> m_animation_unlock;
    float m_animation_unlock_delay = 0.5f;
    float m_locked_info_dismiss_delay = 1;
    Engine::Ref<WidgetProgressBar> m_progress_bar_download;

    // Stays Invalid until a world is assigned, so WorldType() can return Invalid on a new button.
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
    // Held through a shared pointer, so a copy of the pointer keeps the list alive even after the
    // button is gone.
    std::shared_ptr<std::vector<std::string>> m_asset_bundle_labels = std::make_shared<std::vector<std::string>>();
    std::vector<Node> m_display_states;
    Engine::RoutineHandle m_download_routine, m_wait_unlock, m_wait_unlock_clip, m_wait_locked_info;
};

/// The way into the festival world on the festival screen, which handles its click.
class WidgetButtonLaunchFestival : public WidgetButtonBase {
public:
    static void describe(Engine::TypeInfo<WidgetButtonLaunchFestival>& type);

    bool ShouldShowDefault() const override;
    bool ShouldShowUnavailable() const override;
    void refresh() override;

private:
    bool IsBlocked() const;

    Node m_display_claim_rewards, m_display_festivals_locked;
    Label m_label_unlock_rank;
};

}  // namespace Trel
