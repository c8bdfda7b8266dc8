/*
 * Builds the card for a pack of offers by choosing a layout from the number of crates and other
 * offers in it. populate_async binds the pack, starts the countdown where one applies, then runs
 * the layout, the background and the base class as three tasks and waits for them all. The layout
 * is a pooled widget that the card must give back, which pool_widgets does on each new populate
 * and on on_pool. A coroutine redraws the time left until the pack's cooldown ends.
 */
#include "ui/shop/cards/widget_product_pack.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_panel.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/shop/packs/product_pack.h"
#include "game/spine/text/string_helper.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/shop/cards/widget_product_pack_layout.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

using Ostrik::CoroutineHelper;

void WidgetProductPack::describe(Engine::TypeInfo<WidgetProductPack>& type) {
    using Self = WidgetProductPack;
    type.base<WidgetProductBase>()
        .field("m_label_offer_name", &Self::m_label_offer_name)
        .field("m_label_time_remaining", &Self::m_label_time_remaining)
        .field("m_icon_background", &Self::m_icon_background)
        .field("m_anchor_layout", &Self::m_anchor_layout)
        .field("m_panel", &Self::m_panel)
        .field("m_panel_depth_default", &Self::m_panel_depth_default)
        .field("m_panel_depth_popup", &Self::m_panel_depth_popup)
        .field("m_resource_id_layout_currency_01", &Self::m_resource_id_layout_currency_01)
        .field("m_resource_id_layout_currency_02", &Self::m_resource_id_layout_currency_02)
        .field("m_resource_id_layout_currency_03", &Self::m_resource_id_layout_currency_03)
        .field("m_resource_id_layout_currency_04", &Self::m_resource_id_layout_currency_04)
        .field("m_resource_id_layout_crate_01", &Self::m_resource_id_layout_crate_01)
        .field("m_resource_id_layout_crate_01_currency_01", &Self::m_resource_id_layout_crate_01_currency_01)
        .field("m_resource_id_layout_crate_01_currency_02", &Self::m_resource_id_layout_crate_01_currency_02)
        .field("m_resource_id_layout_crate_01_currency_03", &Self::m_resource_id_layout_crate_01_currency_03);
}

// Maps c crates and o other offers to a layout id, or returns null and logs an error when there is
// none. The result points into this object, so it lives only as long as the card does.
const Trel::ResourceID* WidgetProductPack::get_layout_resource_id(int c, int o) const {
    const Trel::ResourceID* id = nullptr;
    // Without a crate there must be at least one offer, so the index is shifted by one: o = 3
    // picks ids[2], the third currency layout.
    if (c == 0 && o >= 1 && o <= 4) {
        const std::array ids = {&m_resource_id_layout_currency_01, &m_resource_id_layout_currency_02,
                                &m_resource_id_layout_currency_03, &m_resource_id_layout_currency_04};
        id = ids[o - 1];
    } else if (c == 1 && o >= 0 && o <= 3) {
        const std::array ids = {&m_resource_id_layout_crate_01, &m_resource_id_layout_crate_01_currency_01,
                                &m_resource_id_layout_crate_01_currency_02, &m_resource_id_layout_crate_01_currency_03};
        // With one crate, o may be zero and indexes directly: o = 2 picks the crate layout with
        // two currencies.
        id = ids[o];
    }
    // Counts outside both ranges, such as two crates, end up here along with ids that were never
    // set.
    if (!id || id->IsNull()) {
        Ostrik::DebugManager::log_error("WidgetProductPack",
                                        Engine::format("No layout for {0} crates, {1} currency offers", c, o));
        return nullptr;
    }
    return id;
}

Engine::Task<> WidgetProductPack::populate_async(ProductPtr product) {
    auto pack = std::dynamic_pointer_cast<Trel::ProductPack>(product);
    if (!pack) {
        m_product_pack = nullptr;
        Owner().set_active(false);
        co_return;
    }
    // The pack is bound even if the card is inactive, but nothing is loaded or drawn in that case.
    m_product_pack = pack;
    if (!Owner().IsActiveInHierarchy()) co_return;
    // A layout from an earlier populate goes back first, or the new one would overwrite the only
    // reference to it.
    pool_widgets();
    UIHelper::set_value(m_label_offer_name, pack->OfferDisplayName());
    // Only packs of the main world show the time left; refresh makes the same distinction.
    const bool is_main = pack->WorldType() == WorldType::Main;
    if (m_label_time_remaining) m_label_time_remaining->Owner().set_active(is_main);
    if (is_main && pack->Cooldown().IsActive())
        CoroutineHelper::start_coroutine(this, timer_routine(), m_timer_routine);

    const auto token = CancellationSourceDisable().token();
    // The three tasks overlap, so a slow background does not delay the start of the layout. Moving
    // the product into the last one is fine because pack still shares ownership.
    std::vector<Engine::Task<>> tasks;
    tasks.push_back(populate_layout_async(pack, token));
    tasks.push_back(populate_background_async(pack));
    tasks.push_back(populate_base_async(std::move(product)));
    co_await Engine::when_all(std::move(tasks));
}

// Wraps the base class's version as a task of its own, so that it can join the other two in
// when_all.
Engine::Task<> WidgetProductPack::populate_base_async(ProductPtr product) {
    co_await WidgetProductBase::populate_async(std::move(product));
}

// The pack is passed by value, so the coroutine keeps it alive across its await even if the card
// is pooled meanwhile.
Engine::Task<> WidgetProductPack::populate_background_async(std::shared_ptr<Trel::ProductPack> pack) {
    if (m_icon_background && !pack->ResourceIDBackground().IsNull())
        co_await m_icon_background->set_texture_async(pack->ResourceIDBackground());
}

Engine::Task<> WidgetProductPack::populate_layout_async(std::shared_ptr<Trel::ProductPack> pack,
                                                        Engine::CancellationToken token) {
    const int crates = static_cast<int>(pack->OfferCrates().size());
    // Advisors and currencies count alike: one crate, one advisor and one currency give c = 1 and
    // o = 2.
    const int offers = static_cast<int>(pack->OfferAdvisors().size() + pack->OfferCurrencies().size());
    const Trel::ResourceID* id = get_layout_resource_id(crates, offers);
    Engine::Ref<WidgetProductPackLayout> layout;
    if (id) {
        layout = co_await ResourceManager::create_async<WidgetProductPackLayout>(
            *id, m_anchor_layout ? m_anchor_layout : Node(&Owner()));
        // If the card was cancelled during the load, the layout is returned here, since
        // m_widget_layout never got hold of it.
        if (token.is_cancelled()) {
            if (layout) layout->return_to_pool();
            co_return;
        }
    }
    // Stored before the next await, so that pool_widgets can return the layout while it is still
    // filling. With no layout this stores null.
    m_widget_layout = layout;
    if (!layout) co_return;
    layout->Owner().set_active(true);
    co_await layout->populate_async(pack);
    // After a cancel the layout may already be back in the pool, so its depth is left alone.
    if (token.is_cancelled()) co_return;
    update_panel_depth(is_ui_base<PopupBase>());
}

void WidgetProductPack::update_panel_depth(bool is_popup) {
    // A card inside a popup uses its own depth. The panel is set before the layout is told to
    // update.
    if (m_panel) m_panel->set_depth(is_popup ? m_panel_depth_popup : m_panel_depth_default);
    if (m_widget_layout) m_widget_layout->update_panel_depth();
}

void WidgetProductPack::refresh() {
    WidgetProductBase::refresh();
    if (!m_product_pack || m_product_pack->WorldType() != WorldType::Main) return;
    const double remaining = m_product_pack->Cooldown().SecondsRemaining();
    // Once the cooldown has ended the label switches from a countdown to the last chance text.
    if (m_product_pack->Cooldown().IsActive()) {
        UIHelper::set_loc(m_label_time_remaining, "DESCRIPTION_OFFER_ENDS_IN", StringHelper::build_timer(remaining));
    } else {
        UIHelper::set_loc(m_label_time_remaining, "PHRASE_LAST_CHANCE");
    }
}

Engine::Routine WidgetProductPack::timer_routine() {
    // The product is tested on each pass because on_pool can clear it during the wait.
    while (m_product_pack && m_product_pack->Cooldown().IsActive()) {
        refresh();
        co_await Engine::Wait::seconds(ShopViews::countdown_step(m_product_pack->Cooldown().SecondsRemaining()));
    }
    // One more redraw after the loop replaces the last countdown value with the last chance text.
    // If the product is gone, only the base part is refreshed.
    refresh();
}

void WidgetProductPack::on_disable() {
    CoroutineHelper::stop_coroutine(this, m_timer_routine);
    WidgetProductBase::on_disable();
}

void WidgetProductPack::pool_widgets() {
    // The field is cleared before the return, so calling this twice returns the layout once.
    if (const auto layout = std::exchange(m_widget_layout, nullptr)) layout->return_to_pool(true);
}

void WidgetProductPack::on_pool() {
    // The layout goes back before the card itself is pooled, so the card does not carry it into
    // its next use.
    pool_widgets();
    m_product_pack = nullptr;
    WidgetProductBase::on_pool();
}

}  // namespace Trel
