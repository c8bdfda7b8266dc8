#pragma once

#include "ui/core/popups/popup_base.h"

namespace Trel {

/// Asks before the game closes.
class PopupQuitGame : public PopupBase {
public:
    static void describe(Engine::TypeInfo<PopupQuitGame>& type);

    Source UISourceDismiss() const override { return Source::PopupQuitGameButtonDismiss; }

    /// Holds the input until the game closes or the quit is called off.
    void on_quit_game_click();
    void on_quit_cancelled();
};

}  // namespace Trel
