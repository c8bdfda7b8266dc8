#pragma once

#include "engine/core/event.h"
#include "ui/core/views/ui_base.h"

namespace Trel {

class PopupBase;

/// A full-size view on the stack of `ScreenManager`.
class ScreenBase : public UIBase {
public:
    using Screen = Engine::Ref<ScreenBase>;

    static inline Engine::Event<Screen> on_screen_show_event;
    static inline Engine::Event<Screen> on_screen_dismiss_start_event;
    static inline Engine::Event<Screen> on_screen_dismiss_event;

    static void describe(Engine::TypeInfo<ScreenBase>& type);
    static void register_on_show(Engine::Action<Screen> callback) { on_show_start_callback = std::move(callback); }

    bool AllowPendingPopups() const { return m_allow_pending_popups; }
    bool DismissAllPopups() const { return m_dismiss_all_popups; }
    /// It replaces the screen below it, unless that is the home screen.
    bool IsCoreScreen() const { return m_is_core_screen; }
    /// While true the back button leaves the screen where it is, also on the way home.
    virtual bool IsBackSwallowed() const { return false; }
    virtual bool ShouldPlaySoundShow() const { return m_play_sound_show; }
    virtual bool ShouldPlaySoundDismiss() const { return m_play_sound_dismiss; }
    Trel::FlyoffDepth FlyoffDepth() const override { return Trel::FlyoffDepth::Screen; }
    std::string_view CategoryKey() const override { return CLASS_NAME_SCREEN; }

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_show_complete() override;
    void on_dismiss_start() override;
    void on_dismiss_complete() override;
    void on_unpause_listener() override;
    virtual void on_popup_show_listener(const Engine::Ref<PopupBase>& popup);
    virtual void on_popup_dismiss_listener(const Engine::Ref<PopupBase>& popup);

private:
    static inline Engine::Action<Screen> on_show_start_callback;

    bool m_allow_pending_popups = true;
    bool m_dismiss_all_popups = true;
    bool m_is_core_screen = false;
    bool m_play_sound_show = true, m_play_sound_dismiss = true;
    /// Stopped while a popup shows.
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particles_playing;
};

}  // namespace Trel
