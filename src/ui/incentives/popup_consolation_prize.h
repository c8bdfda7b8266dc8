#pragma once

#include "engine/core/delegate.h"
#include "game/economy/cooldowns/cooldown.h"
#include "game/events/incentives/incentivize_enums.h"
#include "ui/core/popups/popup_base.h"

namespace Trel {

/// Offered when a video the player asked for could not play: closing it, however, pays the reward anyway. Then it
/// rests for a while.
class PopupConsolationPrize : public PopupBase {
public:
    static constexpr std::string_view SAVE_KEY_COOLDOWN = "PopupConsolationPrize::Cooldown";

    static void describe(Engine::TypeInfo<PopupConsolationPrize>& type);

    static Trel::Cooldown& Cooldown();
    static bool CanShow() { return !Cooldown().IsActive(); }

    /// The arguments hold the callback that pays and the kind whose video failed.
    void show(const Args& args) override;

protected:
    void on_dismiss_start() override;

private:
    Engine::Action<IncentType> m_callback;
    IncentType m_incent_type = IncentType::Invalid;
};

}  // namespace Trel
