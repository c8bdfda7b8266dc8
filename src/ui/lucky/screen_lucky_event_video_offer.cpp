/*
 * Runs the screen for a lucky event's video offer from opening to payout. The offer taken from the
 * arguments is stored first, on_show_start fills the phrase, pictures and amounts, and refresh
 * picks the visible button by VIP state. Both ways to accept end in pay: a claim goes there
 * directly, while a video reports back through on_incent_complete. The stored offer doubles as the
 * screen's state, since pay clears it and later payouts then find nothing to do.
 */
#include "ui/lucky/screen_lucky_event_video_offer.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/widgets/kit_label.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/events/lucky/lucky_event.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/sound/sound_helper_trel.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/currency/widget_currency.h"
#include "ui/rewards/screen_rewards.h"

namespace Trel {

void ScreenLuckyEventVideoOffer::describe(Engine::TypeInfo<ScreenLuckyEventVideoOffer>& type) {
    type.base<ScreenBase>()
        .field("m_label_phrase_vorsk", &ScreenLuckyEventVideoOffer::m_label_phrase_vorsk)
        .field("m_label_description", &ScreenLuckyEventVideoOffer::m_label_description)
        .field("m_icon_advisor", &ScreenLuckyEventVideoOffer::m_icon_advisor)
        .field("m_icon_product", &ScreenLuckyEventVideoOffer::m_icon_product)
        .field("m_widget_currency_reward", &ScreenLuckyEventVideoOffer::m_widget_currency_reward)
        .field("m_widget_currency_total", &ScreenLuckyEventVideoOffer::m_widget_currency_total)
        .field("m_debug_label_advisor_id", &ScreenLuckyEventVideoOffer::m_debug_label_advisor_id)
        .method("on_claim_click", &ScreenLuckyEventVideoOffer::on_claim_click)
        .method("on_watch_video_click", &ScreenLuckyEventVideoOffer::on_watch_video_click);
}

void ScreenLuckyEventVideoOffer::show(const Args& args) {
    invoke_show(args.get<std::shared_ptr<LuckyEventVideoOffer>>(), args);
}

void ScreenLuckyEventVideoOffer::invoke_show(std::shared_ptr<LuckyEventVideoOffer> offer, const Args& args) {
    // on_show_start reads this member, so it is set before the base class begins to show the
    // screen.
    m_lucky_event = std::move(offer);
    ScreenBase::show(args);
}

void ScreenLuckyEventVideoOffer::on_show_start() {
    ScreenBase::on_show_start();
    // An offer without a reward is never made pending; one that arrives here anyway is refused.
    if (!m_lucky_event || !m_lucky_event->Reward()) return dismiss(Source::NullReference);
    if (m_debug_label_advisor_id) m_debug_label_advisor_id->Owner().set_active(false);
    HUD::dismiss(UISource::LuckyEvent);

    // One index drives both the phrase and the product sprite, so the words and the picture belong
    // to the same product.
    const int index = LuckyEventManager::get_random_product_index();
    UIHelper::set_value(m_label_phrase_vorsk, LuckyEventManager::get_random_vorsk_phrase(index));
    // Advisors come from the world of the offer. With no manager for that world, m_advisor is null
    // and the portrait is emptied below.
    const auto& advisors = AdvisorManager::get_world_specific(m_lucky_event->WorldType());
    m_advisor = advisors ? advisors->get_random_advisor() : nullptr;
    if (m_icon_advisor) {
        if (m_advisor) {
            m_icon_advisor->set_texture_async(m_advisor->ResourceIDPortrait());
        } else {
            // Unloading keeps a portrait from an earlier showing from standing in for the missing
            // advisor.
            m_icon_advisor->unload_texture();
        }
    }
    if (m_icon_product) {
        const std::string sprite = LuckyEventManager::get_random_product_sprite_name(index);
        m_icon_product->set_sprite(sprite, LuckyEventManager::get_product_atlas(sprite));
    }
    // The same delta feeds both widgets: one shows the reward itself, the other is switched to
    // that reward's currency.
    const CurrencyDelta delta = m_lucky_event->RewardCurrencyDelta();
    if (m_widget_currency_reward) m_widget_currency_reward->populate_async(delta);
    if (m_widget_currency_total) m_widget_currency_total->change_currency_type(delta.CurrencyType());
    refresh();
    SoundManager::play_music(SoundType::MusicLuckyEvent, false, 0, true);
}

void ScreenLuckyEventVideoOffer::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    // Tells a real showing from one that on_show_start refused. A refused one never hid the HUD or
    // started the event music, so there is nothing to restore.
    const bool was_shown = m_lucky_event && m_lucky_event->Reward();
    m_advisor = nullptr;
    if (!was_shown) return;
    HUD::show(UISource::LuckyEvent);
    SoundManager::stop_music(true);
    SoundHelperTrel::play_music_main(true, 1, true);
}

void ScreenLuckyEventVideoOffer::add_listeners() {
    // Unsubscribing first means a repeated call leaves one VIP subscription, not two.
    remove_listeners();
    ScreenBase::add_listeners();
    VIPManager::on_vip_expiration_changed_event.subscribe(
        this, &ScreenLuckyEventVideoOffer::on_vip_expiration_changed_listener);
}

void ScreenLuckyEventVideoOffer::remove_listeners() {
    ScreenBase::remove_listeners();
    VIPManager::on_vip_expiration_changed_event.unsubscribe(
        this, &ScreenLuckyEventVideoOffer::on_vip_expiration_changed_listener);
}

// Also runs when the VIP expiration changes, so the buttons swap while the screen is open.
void ScreenLuckyEventVideoOffer::refresh() {
    ScreenBase::refresh();
    if (!m_lucky_event || !m_lucky_event->Reward()) return;
    const auto& reward = m_lucky_event->Reward();
    // Members take the offer without a video; everyone else watches one.
    const bool is_vip = VIPManager::IsActive();
    // Pairs each button's action name with its visibility. With VIP active, the parents of
    // on_claim_click buttons are turned on and those of on_watch_video_click off. The parent is
    // switched, not the button, so a button without one is left as it is.
    for (const auto& [action, is_shown] :
         {std::pair{"on_claim_click", is_vip}, std::pair{"on_watch_video_click", !is_vip}}) {
        for (const auto& button : get_buttons(action)) {
            if (button && button->Owner().Parent()) button->Owner().Parent()->set_active(is_shown);
        }
    }
    UIHelper::set_value(m_label_description, LuckyEventManager::get_description(
                                                 m_lucky_event->WorldType(), reward->CurrencyType(), reward->Amount()));
}

void ScreenLuckyEventVideoOffer::on_claim_click() {
    if (!m_lucky_event) return;
    // A claim has no video outcome to report, so Invalid is passed on as the status.
    pay(IncentRewardStatus::Invalid);
}

void ScreenLuckyEventVideoOffer::on_watch_video_click() {
    // The outcome comes back through on_incent_complete.
    UIManager::incent_redirect(this, IncentType::VideoLuckyEvent, {});
}

std::string ScreenLuckyEventVideoOffer::get_ui_name(IncentType, const Engine::Arg&) const {
    return Owner().Name();
}

std::optional<std::string> ScreenLuckyEventVideoOffer::get_ui_source(IncentType, const Engine::Arg&) const {
    // Without a reward there is no currency to name, so the answer is empty rather than a blank
    // string.
    if (!m_lucky_event || !m_lucky_event->Reward()) return std::nullopt;
    return m_lucky_event->Reward()->CurrencyType().to_string();
}

bool ScreenLuckyEventVideoOffer::on_incent_complete(IncentType incent_type, IncentRewardStatus status, int points,
                                                    const Engine::Arg&) {
    // A completion with 0 points, or one for another incentive type, is refused and leaves the
    // offer in place. The status is not judged here but handed on to the offer's claim.
    if (points < 1 || !m_lucky_event || incent_type != IncentType::VideoLuckyEvent) return false;
    pay(status);
    return true;
}

void ScreenLuckyEventVideoOffer::pay(IncentRewardStatus status) {
    if (!m_lucky_event) return;
    // This copy keeps the offer alive for the claim and the rewards screen after the member is
    // cleared.
    const auto offer = m_lucky_event;
    // Dismissal is asked for while the offer is still held, because on_dismiss_start reads it to
    // decide whether to bring back the HUD and main music.
    dismiss(Source::LuckyEvent);
    // The offer is paid once: a late second completion, or a tap while the screen leaves, finds none.
    m_lucky_event = nullptr;
    offer->claim(status);
    if (offer->Reward()) ScreenManager::show<ScreenRewards>({RewardList{offer->Reward()}, UISource::LuckyEvent});
}

}  // namespace Trel
