/*
 * Decides when the rating prompt may appear and records its outcome. `can_show` reads the armed
 * reward source, the saved answer, the show count, the cooldown and the state of the UI. `show`
 * then uses up one showing and wires the two buttons to `confirm` and `decline`, which raise the
 * events others listen to.
 */
#include "ui/messaging/popup_rate_us.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/guidance/quests/quest_requirement.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/main/main.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/manager/input_handler.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"

namespace Trel {

void PopupRateUs::describe(Engine::TypeInfo<PopupRateUs>& type) {
    type.base<PopupConfirmation>();
}

// Built on first use and shared by all callers, so the check in `can_show` and the start in `show`
// act on the same cooldown.
Trel::Cooldown& PopupRateUs::Cooldown() {
    static Trel::Cooldown cooldown(SAVE_KEY_COOLDOWN);
    return cooldown;
}

bool PopupRateUs::HasConfirmed() {
    return SaveSystem::get_bool(SAVE_KEY_HAS_CONFIRMED);
}

void PopupRateUs::set_has_confirmed(bool has_confirmed) {
    SaveSystem::set_bool(SAVE_KEY_HAS_CONFIRMED, has_confirmed);
}

int PopupRateUs::ShowCount() {
    return SaveSystem::get_int(SAVE_KEY_SHOW_COUNT);
}

void PopupRateUs::set_show_count(int show_count) {
    SaveSystem::set_int(SAVE_KEY_SHOW_COUNT, show_count);
}

bool PopupRateUs::is_unlocked() {
    return !QuestRequirement(*Ostrik::ABVariables::RATE_US_UNLOCK_QUEST).is_below(WorldType::Main);
}

bool PopupRateUs::is_relevent_reward_source(Trel::UISource source) {
    if (!is_unlocked()) return false;
    switch (source) {
        case UISource::UIManagerIAP:
        case UISource::PopupCrateInfoButtonBuy:
        case UISource::PopupCrateInfoFreeClaim:
        case UISource::WidgetProductCrate:
        case UISource::WidgetProductFreeCrate:
        case UISource::WidgetProductPack: return true;
        // A quest claim counts only when the main world's ranks exist and the player can prestige.
        case UISource::PopupCrateInfoQuestClaim: {
            const auto& ranks = PlayerRankManager::WorldSpecificMain();
            return ranks && ranks->CanPrestige();
        }
        default: return false;
    }
}

// All conditions must hold at once. With a maximum of 3 showings, counts 0, 1 and 2 pass and 3 is
// refused.
bool PopupRateUs::can_show() {
    if (!WorldManager::IsCurrentWorldMain() || s_reward_source == UISource::Invalid) return false;
    if (!is_unlocked() || HasConfirmed()) return false;
    if (ShowCount() >= TrelSettings::RateUsMaxShowing() || Cooldown().IsActive()) return false;
    if (!ScreenManager::is_active(ScreenID::from_name("ScreenMap"))) return false;
    if (PopupManager::is_any_active(false) || PopupManager::IsInstantiating()) return false;
    if (TutorialManager::is_any_active() || TutorialManager::is_any_active_or_pending()) return false;
    return InputHandler::IdleTime() >= TrelSettings::RateUsIdleTime();
}

void PopupRateUs::show(const Args& args) {
    // Counted when shown rather than when answered, so a prompt closed without an answer still
    // costs a showing and starts the cooldown.
    set_show_count(ShowCount() + 1);
    Cooldown().start(TrelSettings::RateUsCooldown());
    const Engine::Ref<PopupRateUs> self(this);
    Args confirmation_args{Engine::Action<>([self] {
                               if (self) self->confirm();
                           }),
                           Engine::Action<>([self] {
                               if (self) self->decline();
                           })};
    // The caller's arguments follow the two actions, confirm first and decline second.
    confirmation_args.push_back(args);
    PopupConfirmation::show(confirmation_args);
}

void PopupRateUs::confirm() {
    // Saved before the store page is opened, so the player is not asked again even if the page
    // does not open.
    set_has_confirmed(true);
    UIManager::open_url(Main::AppURL(), true);
    on_popup_rate_us_rate_event.raise();
}

// Saves nothing: after the cooldown the prompt may return, as long as showings remain.
void PopupRateUs::decline() {
    on_popup_rate_us_decline_event.raise();
}

}  // namespace Trel
