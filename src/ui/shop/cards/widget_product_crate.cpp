/*
 * Drives the shop card for a crate, whose look splits on whether the product's price is free: a
 * free crate shows a count and a countdown, a paid one shows what it guarantees. populate_async
 * binds the product, loads an optional effect and hands on to the base class, while refresh
 * redraws from m_product_crate. A coroutine calls refresh repeatedly while a free crate's cooldown
 * runs, and it is started on populate, on enable and on a cooldown event. on_disable stops it, and
 * on_pool drops the effect and the product.
 */
#include "ui/shop/cards/widget_product_crate.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/crates/crate_base.h"
#include "game/shop/crates/product_crate.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/effects/visual_effect.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

using Ostrik::CoroutineHelper;

namespace {

void set_label_active(const UIHelper::Label& label, bool is_active) {
    // An unset label is skipped. The switch acts on the node that owns the label.
    if (label) label->Owner().set_active(is_active);
}

}  // namespace

void WidgetProductCrate::describe(Engine::TypeInfo<WidgetProductCrate>& type) {
    using Self = WidgetProductCrate;
    type.base<WidgetProductBase>()
        .field("m_icon_crate", &Self::m_icon_crate)
        .field("m_anchor_fx_super_legendary", &Self::m_anchor_fx_super_legendary)
        .field("m_resource_id_super_legendary", &Self::m_resource_id_super_legendary)
        .field("m_display_active_fx", &Self::m_display_active_fx)
        .field("m_label_description_00", &Self::m_label_description_00)
        .field("m_label_description_01", &Self::m_label_description_01)
        .field("m_label_description_02", &Self::m_label_description_02)
        .field("m_label_description_vip", &Self::m_label_description_vip)
        .field("m_label_free_crate_count", &Self::m_label_free_crate_count)
        .field("m_label_free_crate_timer", &Self::m_label_free_crate_timer)
        .method("on_show_popup_crate_info_click", &Self::on_show_popup_crate_info_click);
}

Engine::Task<> WidgetProductCrate::populate_async(ProductPtr product) {
    // A product of another type casts to null, which also drops the crate bound earlier, and the
    // card hides itself.
    m_product_crate = std::dynamic_pointer_cast<Trel::ProductCrate>(product);
    if (!m_product_crate) {
        Owner().set_active(false);
        co_return;
    }
    CrateBase* crate = m_product_crate->Crate();
    if (!crate) {
        // A crate id that names no crate of this world: the card has nothing to show or to sell.
        Ostrik::DebugManager::log_error("WidgetProductCrate",
                                        fmt::format("No crate for {}", m_product_crate->UniqueID()));
        // A null product marks the card as empty: refresh, on_enable and the info click each test
        // for it.
        m_product_crate = nullptr;
        Owner().set_active(false);
        co_return;
    }
    // The countdown starts ahead of the awaits below, so a free crate's labels are not held up by
    // the effect's load.
    if (m_product_crate->Price().IsFree() && Owner().IsActiveInHierarchy()) restart_timer();
    if (m_icon_crate)
        m_icon_crate->set_sprite(ThemeManagerTrel::get_sprite_info_common(crate->WorldType(), crate->SpriteClosed()));
    // The card can be populated again with another crate, so the previous effect goes back before
    // a new one may load.
    pool_super_legendary();
    // The token is taken before the first await, so that a cancel during the load shows up in the
    // test after it.
    const auto token = CancellationSourceDisable().token();
    if (crate->CrateVisualId() == CRATE_VISUAL_ID_SUPER_LEGENDARY) co_await load_super_legendary_async(token);
    if (token.is_cancelled()) co_return;
    co_await WidgetProductBase::populate_async(std::move(product));
    // The product is tested again because on_pool may have cleared it while the base class was
    // awaited.
    if (m_product_crate && m_product_crate->Price().IsFree() && Owner().IsActiveInHierarchy()) restart_timer();
}

Engine::Task<> WidgetProductCrate::load_super_legendary_async(Engine::CancellationToken token) {
    // A null id means that no effect is set up, and the card goes on without one.
    if (m_resource_id_super_legendary.IsNull()) co_return;
    const Node parent = m_anchor_fx_super_legendary ? m_anchor_fx_super_legendary : Node(&Owner());
    const auto effect = co_await ResourceManager::create_async<VisualEffect>(m_resource_id_super_legendary, parent);
    // The load can finish after the cancel. The new effect is then returned at once and never
    // stored, since nobody else holds it to give it back.
    if (token.is_cancelled()) {
        if (effect) effect->return_to_pool();
        co_return;
    }
    m_fx_super_legendary = effect;
    if (effect) effect->Owner().set_active(true);
}

void WidgetProductCrate::pool_super_legendary() {
    // The field is emptied before the effect is returned, so a second call finds null and cannot
    // return the same effect twice.
    if (const auto effect = std::exchange(m_fx_super_legendary, nullptr)) effect->return_to_pool();
}

void WidgetProductCrate::refresh() {
    WidgetProductBase::refresh();
    if (!m_product_crate) {
        pool_super_legendary();
        return;
    }
    // The count's badge belongs to the free crate.
    for (const auto& label : m_label_free_crate_count) {
        // The parent node is switched, not the label, so whatever surrounds the number goes with
        // it.
        if (label && label->Owner().Parent()) label->Owner().Parent()->set_active(m_product_crate->Price().IsFree());
    }
    if (m_product_crate->Price().IsFree()) {
        refresh_free();
    } else {
        refresh_paid();
    }
}

void WidgetProductCrate::refresh_free() {
    const auto& crate = *m_product_crate;
    if (m_button_purchase_free) m_button_purchase_free->set_is_available(crate.IsFreeCrateAvailable());
    ShopViews::set_active(m_display_active_fx, VIPManager::WasActivatedRecently());
    UIHelper::set_value(m_label_free_crate_count, crate.NumFreeAvailable(), 2, true);
    UIHelper::set_loc(m_label_description_00, "PHRASE_FREE_BRIEFCASE_WIDGET");

    const auto* cooldown = m_product_crate->Cooldown();
    // A missing cooldown, or one with a second or less left, counts as zero: 0.8 gives 0, while 45
    // stays 45.
    const double remaining = cooldown && cooldown->SecondsRemaining() > 1 ? cooldown->SecondsRemaining() : 0;
    // The full count is tested first, so it wins when a crate is available too. Full shows a ready
    // text with no countdown, a partial count shows the time to the next crate, and an empty one
    // shows the VIP text and feeds the separate timer label.
    if (crate.IsNumFreeMaxed()) {
        set_label_active(m_label_description_01, false);
        set_label_active(m_label_description_02, true);
        set_label_active(m_label_description_vip, false);
        UIHelper::set_loc(m_label_description_02, "PHRASE_READY_NOW_BANG");
    } else if (crate.IsFreeCrateAvailable()) {
        set_label_active(m_label_description_01, true);
        set_label_active(m_label_description_02, true);
        set_label_active(m_label_description_vip, false);
        UIHelper::set_loc(m_label_description_01, "PHRASE_NEXT_READY_IN");
        UIHelper::set_timer(m_label_description_02, remaining);
    } else {
        set_label_active(m_label_description_01, false);
        set_label_active(m_label_description_02, false);
        set_label_active(m_label_description_vip, true);
        UIHelper::set_loc(m_label_description_vip,
                          VIPManager::IsActive() ? "DESCRIPTION_VIP_ACTIVE" : "DESCRIPTION_GET_MORE_WITH_VIP");
        UIHelper::set_timer(m_label_free_crate_timer, remaining);
    }
}

void WidgetProductCrate::refresh_paid() {
    const CrateBase* crate = m_product_crate->Crate();
    if (!crate) return;
    UIHelper::set_value(m_label_description_00, crate->DisplayName());
    // The count picks the phrase and also goes into the rarity key: 3 gives LABEL_X_GUARANTEED
    // with 3 filled in, while 1 gives the plain LABEL_GUARANTEED.
    const double count = crate->MaxRarityGuaranteedCount();
    if (count > 1) {
        UIHelper::set_loc(m_label_description_01, "LABEL_X_GUARANTEED", count);
    } else {
        UIHelper::set_loc(m_label_description_01, "LABEL_GUARANTEED");
    }
    UIHelper::set_loc(m_label_description_02,
                      AdvisorEnums::get_advisor_rarity_localization_key(crate->MaxRarityGuaranteed(), count), count);
    // refresh_free may have hidden these labels earlier on the same card, so each is switched back
    // on here.
    set_label_active(m_label_description_00, true);
    set_label_active(m_label_description_01, true);
    set_label_active(m_label_description_02, true);
    set_label_active(m_label_description_vip, false);
    if (m_label_free_crate_timer) m_label_free_crate_timer->Owner().set_active(false);
}

void WidgetProductCrate::restart_timer() {
    // The handle is passed along so that on_disable can stop this same routine.
    CoroutineHelper::start_coroutine(this, timer_routine(), m_timer_routine);
}

Engine::Routine WidgetProductCrate::timer_routine() {
    while (true) {
        // Drawing comes before the exit tests, so the card is refreshed once even when there is
        // nothing to count down.
        refresh();
        // The product is read again on each pass, since it can be cleared or replaced during the
        // wait. A paid crate or a full count needs no further ticks.
        if (!m_product_crate || !m_product_crate->Price().IsFree() || m_product_crate->IsNumFreeMaxed()) co_return;
        const auto* cooldown = m_product_crate->Cooldown();
        if (!cooldown || !cooldown->IsActive()) co_return;
        // The wait is worked out from the time left on each pass, so the step can change as the
        // countdown nears its end.
        co_await Engine::Wait::seconds(ShopViews::countdown_step(cooldown->SecondsRemaining()));
    }
}

void WidgetProductCrate::on_enable() {
    WidgetProductBase::on_enable();
    // on_disable stopped the countdown, so a free crate that is shown again needs a new one.
    if (m_product_crate && m_product_crate->Price().IsFree()) restart_timer();
}

void WidgetProductCrate::on_disable() {
    CoroutineHelper::stop_coroutine(this, m_timer_routine);
    WidgetProductBase::on_disable();
}

void WidgetProductCrate::on_cooldown_changed_listener(std::shared_ptr<Trel::ProductCrate> product) {
    // The event belongs to the class and not to one product, so it also reports other crates. Only
    // the very object bound here counts, and an inactive card can ignore it because on_enable
    // starts the timer again.
    if (product && product == m_product_crate && Owner().IsActiveInHierarchy()) restart_timer();
}

void WidgetProductCrate::on_show_popup_crate_info_click() {
    if (!m_product_crate) return;
    PopupManagerTrel::show_crate_info({m_product_crate, get_holder_source()});
}

Trel::UISource WidgetProductCrate::get_ui_source(const ProductBase* product) const {
    // The answer depends on the product passed in, not on the one bound to the card.
    if (!product) return Trel::UISource::Invalid;
    return product->Price().IsFree() ? Trel::UISource::WidgetProductFreeCrate : Trel::UISource::WidgetProductCrate;
}

void WidgetProductCrate::add_listeners() {
    WidgetProductBase::add_listeners();
    // This must stay paired with the unsubscribe in remove_listeners, with the same object and
    // method.
    Trel::ProductCrate::on_cooldown_changed_event.subscribe(this, &WidgetProductCrate::on_cooldown_changed_listener);
}

void WidgetProductCrate::remove_listeners() {
    WidgetProductBase::remove_listeners();
    Trel::ProductCrate::on_cooldown_changed_event.unsubscribe(this, &WidgetProductCrate::on_cooldown_changed_listener);
}

void WidgetProductCrate::on_pool() {
    // The effect was taken from the pool separately, so the card has to hand it back before it is
    // pooled itself.
    pool_super_legendary();
    m_product_crate = nullptr;
    WidgetProductBase::on_pool();
}

}  // namespace Trel
