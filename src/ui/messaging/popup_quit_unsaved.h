#pragma once

#include "ui/core/popups/popup_base.h"

namespace Trel {

/// Asks before the game closes with play that could not be saved: try to save again, quit without it, or stay.
class PopupQuitUnsaved : public PopupBase {
public:
    static void describe(Engine::TypeInfo<PopupQuitUnsaved>& type);

    void refresh() override;
    /// Quits once the save is written; else stays, with the reason of this try.
    void on_try_again_click();
    void on_quit_anyway_click();
    /// Stays in the game.
    void on_dismiss_click() override;
    bool navigate_backwards() override;

protected:
    void on_show_start() override;

private:
    void call_off_quit();

    Label m_label_reason;
};

}  // namespace Trel
