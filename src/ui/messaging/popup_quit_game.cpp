/*
 * Holds its own input while `Main` quits, and hands over a callback that frees the input and
 * dismisses the popup if the quit is called off.
 */
#include "ui/messaging/popup_quit_game.h"

#include "engine/core/reflection/type_info.h"
#include "game/spine/main/main.h"

namespace Trel {

void PopupQuitGame::describe(Engine::TypeInfo<PopupQuitGame>& type) {
    type.base<PopupBase>()
        .method("on_quit_game_click", &PopupQuitGame::on_quit_game_click)
        .method("on_quit_cancelled", &PopupQuitGame::on_quit_cancelled);
}

void PopupQuitGame::on_quit_game_click() {
    // A second click during a pending quit finds the input disabled and stops here.
    if (IsDismissInProgress() || IsInputDisabled()) return;
    disable_input(&Owner());
    Main::quit([self = Engine::Ref<PopupQuitGame>(this)] {
        if (self) self->on_quit_cancelled();
    });
}

void PopupQuitGame::on_quit_cancelled() {
    enable_input(&Owner());
    dismiss(Source::PopupQuitGameCancelled);
}

}  // namespace Trel
