/*
 * Runs the two halves of the update reward. `PopupUpdateGame` compares the configured date with
 * the device's clock, picks the normal or forced layout, and when forced saves a pending flag.
 * That flag outlives the run, so `PopupUpdateReward` can pay later; its dismissal clears the flag,
 * claims the currency and opens the rewards screen. Both popups take the amount from the same
 * setting.
 */
#include "ui/messaging/popup_update_game.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/spine/main/main.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/currency/widget_currency.h"

namespace Trel {

namespace {

// Shared by both popups, so the promise and the payment show the same currency and source.
void populate_reward(const Engine::Ref<WidgetCurrencyDelta>& widget) {
    if (!widget) return;
    widget->populate_async(CurrencyType(PopupUpdateGame::CURRENCY_REWARD),
                           Ostrik::ABVariables::UPDATE_GAME_REWARD_AMOUNT->Value(),
                           std::string(PopupUpdateGame::REWARD_SOURCE));
}

}  // namespace

void PopupUpdateGame::describe(Engine::TypeInfo<PopupUpdateGame>& type) {
    type.base<PopupBase>()
        .field("m_widget_currency_delta", &PopupUpdateGame::m_widget_currency_delta)
        .field("m_objects_normal", &PopupUpdateGame::m_objects_normal)
        .field("m_objects_forced", &PopupUpdateGame::m_objects_forced)
        .method("on_update_click", &PopupUpdateGame::on_update_click);
}

Engine::DateTime PopupUpdateGame::parse_date_forced(std::string_view text) {
    if (const auto date = Engine::DateTime::parse_exact(text, FORCE_DATE_PATTERN)) return *date;
    Ostrik::DebugManager::log_error("PopupUpdateGame", "Invalid UpdateGame.ForceDate \"" + std::string(text) + "\"");
    // The earliest date is never later than the device's, so a text that does not parse leads
    // `on_show_start` into the forced layout.
    return Engine::DateTime::MIN;
}

Engine::DateTime PopupUpdateGame::DateForced() {
    return parse_date_forced(Ostrik::ABVariables::UPDATE_GAME_FORCE_DATE->Value());
}

void PopupUpdateGame::on_show_start() {
    PopupBase::on_show_start();
    // An equal date already counts as forced. The result is kept for the whole showing, and
    // `navigate_backwards` relies on it.
    m_is_forced = DateForced() <= TimeManager::DateDevice();
    for (const Node& object : m_objects_normal)
        if (object) object->set_active(!m_is_forced);
    for (const Node& object : m_objects_forced)
        if (object) object->set_active(m_is_forced);
    populate_reward(m_widget_currency_delta);
    // Saved as the prompt appears, not on the update click, so the promise holds however the
    // player gets to the store.
    if (m_is_forced) PopupUpdateReward::set_has_pending_update_reward(true);
}

void PopupUpdateGame::on_update_click() {
    UIManager::open_url(Main::AppURL(), true);
}

bool PopupUpdateGame::navigate_backwards() {
    // Returning true reports the step back as handled although nothing closes.
    if (m_is_forced) return true;
    return PopupBase::navigate_backwards();
}

void PopupUpdateReward::describe(Engine::TypeInfo<PopupUpdateReward>& type) {
    type.base<PopupBase>().field("m_widget_currency_delta", &PopupUpdateReward::m_widget_currency_delta);
}

bool PopupUpdateReward::HasPendingUpdateReward() {
    return SaveSystem::get_bool(SAVE_KEY_HAS_PENDING_UPDATE_REWARD);
}

void PopupUpdateReward::set_has_pending_update_reward(bool has_pending) {
    SaveSystem::set_bool(SAVE_KEY_HAS_PENDING_UPDATE_REWARD, has_pending);
}

void PopupUpdateReward::on_show_start() {
    PopupBase::on_show_start();
    populate_reward(m_widget_currency_delta);
}

void PopupUpdateReward::on_dismiss_start() {
    PopupBase::on_dismiss_start();
    // Cleared before the claim, so one pending flag pays once. This runs on dismissal, however the
    // popup came to be dismissed.
    set_has_pending_update_reward(false);
    const auto reward = std::make_shared<RewardCurrency>(CurrencyType(PopupUpdateGame::CURRENCY_REWARD),
                                                         Ostrik::ABVariables::UPDATE_GAME_REWARD_AMOUNT->Value(),
                                                         PopupUpdateGame::REWARD_SOURCE, IncentRewardStatus::Invalid);
    // The reward is claimed before the screen opens, so the screen receives one that is already
    // paid.
    reward->claim_reward(PopupUpdateGame::REWARD_SOURCE);
    ScreenManager::show(ScreenID::from_name("ScreenRewards"), {std::static_pointer_cast<RewardBase>(reward)});
}

}  // namespace Trel
