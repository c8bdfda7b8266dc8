/*
 * Reports each stage of a screen's showing and dismissal to the rest of the UI, after the base
 * class has done its own part. The start of a show goes to one registered callback, while the end
 * of a show and both ends of a dismissal are raised as events. Popup events, heard between
 * `add_listeners` and `remove_listeners`, pause and restart the screen's particles.
 */
#include "ui/core/screens/screen_base.h"

#include "engine/core/reflection/type_info.h"
#include "engine/render/particle_system.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/hud/motion/particle_system_helper.h"

namespace Trel {

void ScreenBase::describe(Engine::TypeInfo<ScreenBase>& type) {
    type.base<UIBase>()
        .field("m_allow_pending_popups", &ScreenBase::m_allow_pending_popups)
        .field("m_dismiss_all_popups", &ScreenBase::m_dismiss_all_popups)
        .field("m_is_core_screen", &ScreenBase::m_is_core_screen)
        .field("m_play_sound_show", &ScreenBase::m_play_sound_show)
        .field("m_play_sound_dismiss", &ScreenBase::m_play_sound_dismiss);
}

void ScreenBase::add_listeners() {
    UIBase::add_listeners();
    PopupBase::on_popup_show_event.subscribe(this, &ScreenBase::on_popup_show_listener);
    PopupBase::on_popup_dismiss_event.subscribe(this, &ScreenBase::on_popup_dismiss_listener);
}

void ScreenBase::remove_listeners() {
    UIBase::remove_listeners();
    PopupBase::on_popup_show_event.unsubscribe(this, &ScreenBase::on_popup_show_listener);
    PopupBase::on_popup_dismiss_event.unsubscribe(this, &ScreenBase::on_popup_dismiss_listener);
}

void ScreenBase::on_show_start() {
    UIBase::on_show_start();
    // There is room for one callback, so registering another replaces it. It runs before the show
    // sound and well ahead of `on_screen_show_event`, which waits for the show to complete.
    on_show_start_callback(this);
    if (ShouldPlaySoundShow()) SoundManager::play_sound(SoundType::UIScreenShow);
}

void ScreenBase::on_show_complete() {
    UIBase::on_show_complete();
    on_screen_show_event.raise(this);
}

void ScreenBase::on_dismiss_start() {
    UIBase::on_dismiss_start();
    if (ShouldPlaySoundDismiss()) SoundManager::play_sound(SoundType::UIScreenDismiss);
    on_screen_dismiss_start_event.raise(this);
}

void ScreenBase::on_dismiss_complete() {
    UIBase::on_dismiss_complete();
    on_screen_dismiss_event.raise(this);
}

void ScreenBase::on_unpause_listener() {
    if (!IsInputDisabled()) refresh();
}

void ScreenBase::on_popup_show_listener(const Engine::Ref<PopupBase>&) {
    for (const auto& particles : m_particle_systems) {
        // Only systems that are playing now are noted, so the dismissal doesn't start effects that
        // were idle before the popup.
        if (particles && particles->IsPlaying()) m_particles_playing.push_back(particles);
    }
    ParticleSystemHelper::stop(m_particles_playing, false);
}

void ScreenBase::on_popup_dismiss_listener(const Engine::Ref<PopupBase>&) {
    // The exchange empties the list as it hands it over, so a further dismissal with no show
    // between restarts nothing.
    ParticleSystemHelper::play(std::exchange(m_particles_playing, {}));
}

}  // namespace Trel
