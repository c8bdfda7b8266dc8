#pragma once

#include <memory>

#include "engine/animation/animation.h"
#include "game/economy/cooldowns/cooldown.h"
#include "game/economy/rewards/reward_base.h"
#include "game/shop/products/product_base.h"
#include "ui/core/popups/popup_base.h"

namespace Trel {

class ProductVIP;
class WidgetProductVIP;
class WidgetProgressBar;

/// The VIP membership: how long it still runs, and another term while the cap allows one.
class PopupVIPMembership : public PopupBase {
public:
    static constexpr std::string_view SAVE_KEY_COOLDOWN = "PopupVIPMembership::Cooldown";
    /// Beyond this another term would pass the cap.
    static constexpr double SECONDS_MAXED = 5184000;

    static void describe(Engine::TypeInfo<PopupVIPMembership>& type);

    /// Keeps the popup from the pending queue for a while after it was shown from there.
    static Trel::Cooldown& Cooldown();

    void show(const Args& args) override;
    void refresh() override;

protected:
    void on_show_start() override;
    void add_listeners() override;
    void remove_listeners() override;
    double get_timer_seconds(const Label& label) override;
    void on_timer_changed(const Label& label, double seconds) override;
    void on_timer_complete(const Label& label) override;

private:
    void on_vip_expiration_changed_listener() { refresh(); }
    void on_product_purchased_listener(std::shared_ptr<ProductBase> product, std::shared_ptr<RewardBase> reward,
                                       ProductReceipt receipt);

    std::shared_ptr<Trel::ProductVIP> m_product_vip;
    Engine::Ref<WidgetProductVIP> m_widget_product;
    Node m_display_purchase, m_display_maxed;
    Label m_label_timer_expire, m_label_timer_buy_more, m_label_free_crates;
    /// The expiry's caption, timer and bar, shown to a member only: the card below says when there is no membership.
    Node m_display_expire;
    Engine::Ref<WidgetProgressBar> m_progress_bar;
};

/// The celebration after a VIP purchase: an intro, then an outro before it closes.
class PopupVIPPurchased : public PopupBase {
public:
    static void describe(Engine::TypeInfo<PopupVIPPurchased>& type);

    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_show_start() override;
    void on_dismiss_start() override;
    void on_wait_to_enable_input();

private:
    Engine::Ref<Engine::Animation> m_animation;
    Engine::Ref<Engine::AnimationClip> m_animation_clip_intro, m_animation_clip_outro;
    bool m_is_dismissed = false;
    Slot m_wait_to_enable_input, m_wait_for_outro;
};

}  // namespace Trel
