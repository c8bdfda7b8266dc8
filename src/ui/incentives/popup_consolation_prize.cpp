#include "ui/incentives/popup_consolation_prize.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "ui/core/popups/popup_manager.h"

namespace Trel {

void PopupConsolationPrize::describe(Engine::TypeInfo<PopupConsolationPrize>& type) {
    type.base<PopupBase>();
}

Trel::Cooldown& PopupConsolationPrize::Cooldown() {
    static Trel::Cooldown cooldown(SAVE_KEY_COOLDOWN);
    return cooldown;
}

void PopupConsolationPrize::show(const Args& args) {
    m_callback = args.get<Engine::Action<IncentType>>();
    m_incent_type = args.get(IncentType::Invalid);
    PopupBase::show(args);
}

void PopupConsolationPrize::on_dismiss_start() {
    PopupBase::on_dismiss_start();
    // However it is closed, the player gets what the video would have paid. The view that asked is paid while it is
    // still open: one that is already leaving takes nothing.
    if (const auto callback = std::exchange(m_callback, nullptr)) callback(m_incent_type);
    PopupManager::dismiss_all();
    Cooldown().start(Ostrik::ABVariables::VIDEO_CONSOLATION_PRIZE_COOLDOWN->Value());
}

}  // namespace Trel
