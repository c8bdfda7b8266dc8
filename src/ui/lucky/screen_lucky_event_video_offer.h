/*
 * Joins a screen to the incentivized video flow by inheriting from both ScreenBase and
 * IIncentivizedRedirect. The screen passes itself to the redirect, whose overrides here supply the
 * naming and receive the outcome. The offer is shared, set on show and dropped on payout.
 */
#pragma once

#include <memory>

#include "ui/core/screens/screen_base.h"
#include "ui/core/views/incentivized_redirect.h"

namespace Trel {

class Advisor;
class LuckyEventVideoOffer;
class WidgetCurrency;
class WidgetCurrencyDelta;
class WidgetIcon;

/// A video offer: an investor's word on a product, an advisor, the amount, and the choice to watch or claim.
class ScreenLuckyEventVideoOffer : public ScreenBase, public IIncentivizedRedirect {
public:
    static void describe(Engine::TypeInfo<ScreenLuckyEventVideoOffer>& type);

    // Null before the first show and again after payout, so callers must test it.
    const std::shared_ptr<LuckyEventVideoOffer>& LuckyEvent() const { return m_lucky_event; }

    /// Takes the first video offer among the arguments.
    void show(const Args& args) override;
    void invoke_show(std::shared_ptr<LuckyEventVideoOffer> offer, const Args& args);
    void refresh() override;

    void on_claim_click();
    void on_watch_video_click();

    std::string get_ui_name(IncentType incent_type, const Engine::Arg& data) const override;
    std::string get_ui_location(IncentType, const Engine::Arg&) const override { return "Watch"; }
    std::optional<std::string> get_ui_source(IncentType incent_type, const Engine::Arg& data) const override;
    // True only when the offer was passed on to pay.
    bool on_incent_complete(IncentType incent_type, IncentRewardStatus status, int points,
                            const Engine::Arg& data) override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    // Shared end of both buttons. It empties m_lucky_event, so a second call returns at once.
    void pay(IncentRewardStatus status);
    void on_vip_expiration_changed_listener() { refresh(); }

    Label m_label_phrase_vorsk;
    Label m_label_description;
    // These references are bound by the names in describe, and the code skips an unset one.
    Engine::Ref<WidgetIcon> m_icon_advisor;
    Engine::Ref<WidgetIcon> m_icon_product;
    Engine::Ref<WidgetCurrencyDelta> m_widget_currency_reward;
    Engine::Ref<WidgetCurrency> m_widget_currency_total;
    Label m_debug_label_advisor_id;

    // A plain pointer that this screen does not own. It is picked anew on each accepted show and
    // reset when dismissal starts.
    Trel::Advisor* m_advisor = nullptr;
    std::shared_ptr<LuckyEventVideoOffer> m_lucky_event;
};

}  // namespace Trel
