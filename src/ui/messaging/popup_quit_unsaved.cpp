/*
 * Offers the ways out when saving failed before a quit. Trying again either saves and closes the
 * application or shows the new reason; quitting anyway goes through `Main::quit_unsaved`. Both
 * ways of staying, the dismiss click and going back, tell `Main` that the pending quit is
 * cancelled.
 */
#include "ui/messaging/popup_quit_unsaved.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/loop/application.h"
#include "game/spine/main/main.h"

namespace Trel {

void PopupQuitUnsaved::describe(Engine::TypeInfo<PopupQuitUnsaved>& type) {
    type.base<PopupBase>()
        .field("m_label_reason", &PopupQuitUnsaved::m_label_reason)
        .method("on_try_again_click", &PopupQuitUnsaved::on_try_again_click)
        .method("on_quit_anyway_click", &PopupQuitUnsaved::on_quit_anyway_click);
}

void PopupQuitUnsaved::on_show_start() {
    PopupBase::on_show_start();
    refresh();
}

void PopupQuitUnsaved::refresh() {
    if (m_label_reason) m_label_reason->set_text(Main::SaveFailureText());
}

void PopupQuitUnsaved::on_try_again_click() {
    if (IsDismissInProgress()) return;
    // The failed try leaves a new failure text in `Main`, which `refresh` reads; input stays
    // enabled for another try.
    if (!Main::save_before_quitting()) return refresh();
    disable_input(&Owner());
    Engine::Application::quit();
}

void PopupQuitUnsaved::on_quit_anyway_click() {
    if (IsDismissInProgress()) return;
    disable_input(&Owner());
    Main::quit_unsaved();
}

void PopupQuitUnsaved::on_dismiss_click() {
    if (IsDismissInProgress()) return;
    call_off_quit();
    PopupBase::on_dismiss_click();
}

// The quit is called off only once the base class has accepted the step back; otherwise it stays
// pending.
bool PopupQuitUnsaved::navigate_backwards() {
    if (!PopupBase::navigate_backwards()) return false;
    call_off_quit();
    return true;
}

void PopupQuitUnsaved::call_off_quit() {
    // The quit popup waits, its input held, for the quit or for this.
    if (Main::IsQuitPending()) Main::on_quit_cancelled();
}

}  // namespace Trel
