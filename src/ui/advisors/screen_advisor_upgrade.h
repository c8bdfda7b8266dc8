/*
 * Declares the screen that plays after an advisor's upgrade. The advisor is given before the base
 * shows the screen, the animation's events move it from intro to idle and unlock dismissal, and
 * the stored popup and arguments carry the way back past the end of the screen.
 */
#pragma once

#include "ui/core/popups/popup_id.h"
#include "ui/core/screens/screen_base.h"

namespace Engine {
class Animation;
class AnimationClip;
}  // namespace Engine

namespace Trel {

class Advisor;
class WidgetAdvisor;
class WidgetBusinessTexture;
class WidgetIcon;

/// The reveal after an advisor's upgrade: the perk's power before and after, then back to where it came from.
class ScreenAdvisorUpgrade : public ScreenBase {
public:
    static void describe(Engine::TypeInfo<ScreenAdvisorUpgrade>& type);

    Trel::Advisor* Advisor() const { return m_advisor; }
    void set_advisor(Trel::Advisor* advisor) { m_advisor = advisor; }
    bool CanDismissScreen() const { return m_can_dismiss_screen; }
    void set_can_dismiss_screen(bool can_dismiss) { m_can_dismiss_screen = can_dismiss; }

    /// The advisor, then the upgrade's source.
    void show(const Args& args) override;
    void invoke_show(Trel::Advisor* advisor, const Args& args);

    // Called by name from the animation, through the method registered in describe; until then
    // on_confirm_click does nothing.
    void on_animation_can_dismiss_screen() { m_can_dismiss_screen = true; }
    void on_animation_play_idle();
    void on_confirm_click();

protected:
    void on_show_start() override;

private:
    // Subscribed only between a confirmation with a popup to return to and this screen's own
    // dismissal.
    void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen);

    Engine::Ref<Engine::Animation> m_animation;
    Engine::Ref<Engine::AnimationClip> m_animation_clip_intro, m_animation_clip_idle;
    Node m_display_business, m_display_non_business;
    Engine::Ref<WidgetIcon> m_icon_perk_type, m_icon_perk_target_type;
    Label m_label_perk_power_next, m_label_perk_power_previous, m_label_perk_target, m_label_perk_type;
    PopupID m_popup_advisor_info, m_popup_business_info;
    Engine::Ref<WidgetAdvisor> m_widget_advisor;
    Engine::Ref<WidgetBusinessTexture> m_widget_business_texture;

    // Not owned, and null when the screen was shown without an advisor.
    Trel::Advisor* m_advisor = nullptr;
    bool m_can_dismiss_screen = false;
    // A null ID means that no popup follows the dismissal. Filled together with m_popup_args and
    // emptied with it.
    PopupID m_popup_to_return_to;
    Args m_popup_args;
};

}  // namespace Trel
