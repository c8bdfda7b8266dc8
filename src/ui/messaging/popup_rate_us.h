#pragma once

#include "game/economy/cooldowns/cooldown.h"
#include "ui/core/popups/popup_confirmation.h"

namespace Trel {

/// Asks a player who has just been rewarded to rate the game in the store: a few times in the life of the save, at
/// most once per cooldown, and never again once the player went to rate it.
class PopupRateUs : public PopupConfirmation {
public:
    static constexpr std::string_view SAVE_KEY_HAS_CONFIRMED = "PopupRateUs::HasConfirmed";
    static constexpr std::string_view SAVE_KEY_SHOW_COUNT = "PopupRateUs::ShowCount";
    static constexpr std::string_view SAVE_KEY_COOLDOWN = "PopupRateUs::Cooldown";

    static inline Engine::Event<> on_popup_rate_us_rate_event;
    static inline Engine::Event<> on_popup_rate_us_decline_event;

    static void describe(Engine::TypeInfo<PopupRateUs>& type);

    /// The rewarding moment of this run that arms the prompt; `Invalid` while disarmed.
    static Trel::UISource RewardSource() { return s_reward_source; }
    static void set_reward_source(Trel::UISource source) { s_reward_source = source; }
    static Trel::Cooldown& Cooldown();
    static bool HasConfirmed();
    static void set_has_confirmed(bool has_confirmed);
    static int ShowCount();
    static void set_show_count(int show_count);

    static bool can_show();
    static bool is_relevent_reward_source(Trel::UISource source);

    Source UISourceConfirm() const override { return Source::PopupRateUsButtonConfirm; }
    Source UISourceDecline() const override { return Source::PopupRateUsButtonDecline; }

    void show(const Args& args) override;
    void confirm();
    void decline();

private:
    static bool is_unlocked();

    static inline Trel::UISource s_reward_source = Trel::UISource::Invalid;
};

}  // namespace Trel
