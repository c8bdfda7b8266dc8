/*
 * Ties a popup's show and dismiss steps to the backdrop, the sounds and the popup manager. The
 * manager hears of a show through the registered callback, of a dismissal through the events, and
 * of a failed show through `forget`.
 */
#include "ui/core/popups/popup_base.h"

#include "engine/core/reflection/type_info.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {

void PopupBase::describe(Engine::TypeInfo<PopupBase>& type) {
    type.base<UIBase>();
}

UIBase::Slot PopupBase::wait_to_dismiss(Source source) {
    const float delay = PopupManager::GlobalDismissDelay();
    if (m_tweens_dismiss.empty() && delay > 0) return wait_to_dismiss(delay, source);
    dismiss(source);
    return {};
}

void PopupBase::on_show_start() {
    UIBase::on_show_start();
    FlyoffManager::tuck_under_views();
    UIManager::tuck_tap_effects_under_views();
    // Lets the manager tombstone the popup below and put this one on top of its stack, before the
    // backdrop is asked for.
    on_show_start_callback(this);
    SoundManager::play_sound(SoundType::UIPopupShow);
    UIManager::enable_backdrop(this, BackdropType(), false);
}

void PopupBase::on_show_complete() {
    UIBase::on_show_complete();
    on_popup_show_event.raise(this);
}

void PopupBase::on_show_failed() {
    UIManager::disable_backdrop(this, BackdropType());
    // A failed show raises no dismiss event here, so the stack entry is removed directly and the
    // popup below can come back.
    PopupManager::forget(this);
}

void PopupBase::on_dismiss_start() {
    UIBase::on_dismiss_start();
    SoundManager::play_sound(SoundType::UIPopupDismiss);
    UIManager::disable_backdrop(this, BackdropType());
    on_popup_dismiss_start_event.raise(this);
}

void PopupBase::on_dismiss_complete() {
    UIBase::on_dismiss_complete();
    // One that was dismissed while tombstoned may have been shown, and have asked again, before this.
    UIManager::disable_backdrop(this, BackdropType());
    on_popup_dismiss_event.raise(this);
}

}  // namespace Trel
