/*
 * Registers the view, screen, popup and manager types with the engine's type registry in a single
 * pass, with UIBase, ScreenBase and PopupBase each at the head of its list. No view is created or
 * shown here.
 */
#include "ui/core/views/register_types.h"

#include "ui/core/manager/input_handler.h"
#include "ui/core/manager/pending_popup_manager.h"
#include "ui/core/manager/ui_manager_trel.h"
#include "ui/core/popups/popup_confirmation.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/popups/popup_scrollable.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/views/ui_open_url.h"

namespace Trel {

void register_view_types() {
    Engine::Types::add<UIBase, UIOpenURL, UIManager, UIManagerTrel, InputHandler>();
    Engine::Types::add<ScreenBase, ScreenManager, NavigationScreen>();
    Engine::Types::add<PopupBase, PopupGenericMessage, PopupConfirmation, PopupManager, PopupManagerTrel,
                       NavigationPopup>();
    Engine::Types::add<PendingPopupManager, PopupScrollable>();
}

}  // namespace Trel
