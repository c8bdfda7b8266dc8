/*
 * Declares the popups that accompany a festival from its announcement to its end. The pass offer,
 * the pass celebration, the announcement and the reward track build on PopupBase, while the quit
 * and completion popups build on PopupConfirmation and supply it with texts and a callback. Popups
 * tied to one festival store its world in m_world_type when shown and read it in later refreshes
 * and clicks. Those with a countdown override get_timer_format and get_timer_seconds, which supply
 * the text and the time left.
 */
#pragma once

#include <memory>
#include <vector>

#include "ui/core/popups/popup_base.h"
#include "ui/core/popups/popup_confirmation.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class Animation;
class AnimationClip;
}  // namespace Engine

namespace Trel {

class ProductFestivalPass;
class WidgetFestivalRewards;
class WidgetProductFestivalPass;
class WidgetIcon;

/// The offer of a festival's pass, with its best paid prizes.
class PopupFestivalPass : public PopupBase {
public:
    /// One of the milestones shown.
    class MilestoneDisplay {
    public:
        static void describe(Engine::TypeInfo<MilestoneDisplay>& type);

        // The parent of the rank label's node is treated as the whole card and switched on or off
        // with it; the amount label is switched by itself.
        Engine::Ref<Engine::KitLabel> m_label_rank, m_label_amount;
        Engine::Ref<WidgetIcon> m_icon_reward;
    };

    static void describe(Engine::TypeInfo<PopupFestivalPass>& type);

    Trel::WorldType WorldType() const { return m_world_type; }
    // Null until a show has succeeded, and again from the start of the dismissal.
    const std::shared_ptr<ProductFestivalPass>& Product() const { return m_product; }

    void show(const Args& args) override;
    void refresh() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    void fill_milestone(MilestoneDisplay& display, const class RewardFestivalTier& tier);
    void on_festival_pass_activated_listener(bool is_active);
    void on_festival_schedule_changed_listener();

    // Its size limits how many milestones are shown; the cards left over are hidden.
    std::vector<MilestoneDisplay> m_milestone_displays;
    Engine::Ref<WidgetProductFestivalPass> m_widget_product;
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
    std::shared_ptr<ProductFestivalPass> m_product;
};

/// Celebrates a pass just taken.
class PopupFestivalPassUnlocked : public PopupBase {
public:
    static void describe(Engine::TypeInfo<PopupFestivalPassUnlocked>& type);

    /// The first plays the outro; the second, its end, dismisses.
    void on_dismiss_click() override;
    bool navigate_backwards() override;
    void on_stop_all_coroutines() override;
    bool is_active(const Slot& routine) const override {
        // An empty handle is ruled out first: the slots are empty between waits, and comparing
        // empty with empty would report a wait that doesn't exist.
        return (routine && (routine == m_wait_input || routine == m_wait_outro)) || PopupBase::is_active(routine);
    }

protected:
    void on_show_start() override;

private:
    Engine::Ref<Engine::Animation> m_animation;
    Engine::Ref<Engine::AnimationClip> m_animation_clip_intro, m_animation_clip_outro;
    // Set by the first dismiss click and cleared at each show.
    bool m_is_dismissed = false;
    // One slot for each phase: the first runs until the intro ends and input returns, the second
    // until the outro ends and the popup dismisses.
    Slot m_wait_input, m_wait_outro;
};

/// Announces a festival that starts soon or has started.
class PopupFestivalPreview : public PopupBase {
public:
    // Two days: 2 * 24 * 3600 = 172800.
    static constexpr double PREVIEW_SECONDS = 172800;
    // Holds the world last announced as started, and the key below the one last announced as
    // coming soon; Invalid stands for none.
    static constexpr std::string_view SAVE_KEY_FESTIVAL_ACTIVE = "PopupFestivalPreview::FestivalActive";
    static constexpr std::string_view SAVE_KEY_FESTIVAL_COMING_SOON = "PopupFestivalPreview::FestivalComingSoon";
    static constexpr std::string_view SPRITE_BANNER = "SpriteBannerFestival00";

    static void describe(Engine::TypeInfo<PopupFestivalPreview>& type);

    // Only reads state. The mark against repeats is written when the popup is shown, so asking
    // twice gives the same answer as long as nothing else changes.
    static bool is_relevant();
    static void reset_world();

    Trel::WorldType WorldType() const { return m_world_type; }
    void on_more_info_click();

protected:
    void on_show_start() override;
    std::string get_timer_format(const Label&) override { return m_timer_format; }
    double get_timer_seconds(const Label& label) override;

private:
    Node m_display_coming_soon, m_display_started;
    Engine::Ref<WidgetIcon> m_icon_banner, m_icon_festival;
    Label m_label_festival_name, m_label_timer;
    // Filled at each show, before the timer starts.
    std::string m_timer_format;
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
};

/// Asks before the player leaves a festival world.
class PopupFestivalQuit : public PopupConfirmation {
public:
    static void describe(Engine::TypeInfo<PopupFestivalQuit>& type);

    Engine::AsyncHandle<> load_assets_async(const Args& args) override;
    void show(const Args& args) override;
    // Passed to invoke_show as the callback that takes the player back to the main world.
    void confirm();

protected:
    void on_show_start() override;
    std::string get_timer_format(const Label&) override;
    double get_timer_seconds(const Label& label) override;

private:
    Engine::Ref<WidgetIcon> m_icon_festival;
    Label m_label_festival, m_label_time_remaining;
};

/// A festival's rank and reward track, from the HUD's rank button.
class PopupFestivalRewards : public PopupBase {
public:
    static constexpr std::string_view SPRITE_BANNER = "SpriteBannerFestival00";

    static void describe(Engine::TypeInfo<PopupFestivalRewards>& type);

    Trel::WorldType WorldType() const { return m_world_type; }

    void show(const Args& args) override;
    // Fetches everything again for the stored world, including whether the popup may be closed, so
    // it can be called again after a claim.
    void refresh() override;
    void on_festival_pass_click();
    void on_settings_click();

protected:
    void on_show_start() override;
    std::string get_timer_format(const Label&) override;
    double get_timer_seconds(const Label& label) override;

private:
    Engine::Ref<Engine::KitLabel> m_festival_name;
    Engine::Ref<WidgetIcon> m_icon_banner, m_icon_festival;
    // Lists, because the rank can appear in several places; the same sprite goes to all icons and
    // the same text to all labels below.
    std::vector<Engine::Ref<WidgetIcon>> m_icon_rank;
    std::vector<Label> m_label_rank;
    Label m_label_timer;
    Engine::Ref<WidgetFestivalRewards> m_widget_festival_rewards;
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
};

/// The festival is over: back to the main world.
class PopupFestivalComplete : public PopupConfirmation {
public:
    static void describe(Engine::TypeInfo<PopupFestivalComplete>& type);

    void show(const Args& args) override;
    /// Stays until confirmed.
    bool navigate_backwards() override { return true; }
};

}  // namespace Trel
