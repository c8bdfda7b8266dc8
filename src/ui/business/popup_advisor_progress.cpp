/*
 * Presents one advisor with its perks, upgrade cost and whatever blocks its progress, and carries
 * out the upgrade. refresh fills the widgets from m_advisor and then lets refresh_displays pick
 * the panels from the advisor's state. The upgrade button is handed the product built by
 * create_product_advisor_upgrade, so that method needs m_advisor set and has to run before the
 * refresh that should use its result. A successful purchase dismisses the popup and leads to the
 * upgrade screen.
 */
#include "ui/business/popup_advisor_progress.h"

#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/shop/offers/product_advisor_upgrade.h"
#include "ui/advisors/screen_advisor_collection.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/advisors/widget_perk.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button_cost.h"

namespace Trel {

namespace {

constexpr std::string_view SOURCE_DEBUG = "Debug";

// Accepts an unset node, so a layout may leave out panels or buttons.
void set_active(const UIBase::Node& node, bool is_active) {
    if (node) node->set_active(is_active);
}

}  // namespace

void PopupAdvisorProgress::describe(Engine::TypeInfo<PopupAdvisorProgress>& type) {
    type.base<PopupBase>()
        .field("m_widget_advisor", &PopupAdvisorProgress::m_widget_advisor)
        .field("m_widget_perk_current", &PopupAdvisorProgress::m_widget_perk_current)
        .field("m_widget_perk_next", &PopupAdvisorProgress::m_widget_perk_next)
        .field("m_button_cost_upgrade", &PopupAdvisorProgress::m_button_cost_upgrade)
        .field("m_label_crate_rank_requirement", &PopupAdvisorProgress::m_label_crate_rank_requirement)
        .field("m_display_business_automated", &PopupAdvisorProgress::m_display_business_automated)
        .field("m_display_business_not_automated", &PopupAdvisorProgress::m_display_business_not_automated)
        .field("m_display_perk_single", &PopupAdvisorProgress::m_display_perk_single)
        .field("m_display_perk_upgrade", &PopupAdvisorProgress::m_display_perk_upgrade)
        .field("m_display_unlock_blocked_events", &PopupAdvisorProgress::m_display_unlock_blocked_events)
        .field("m_display_unlock_blocked_crate_rank", &PopupAdvisorProgress::m_display_unlock_blocked_crate_rank)
        .field("m_display_unlock_blocked_duplicates", &PopupAdvisorProgress::m_display_unlock_blocked_duplicates)
        .field("m_display_upgrade_blocked_duplicates", &PopupAdvisorProgress::m_display_upgrade_blocked_duplicates)
        .field("m_display_upgrade_duplicates_threshold", &PopupAdvisorProgress::m_display_upgrade_duplicates_threshold)
        .field("m_button_debug_add_currency_advisor", &PopupAdvisorProgress::m_button_debug_add_currency_advisor)
        .field("m_button_debug_apply_threshold", &PopupAdvisorProgress::m_button_debug_apply_threshold)
        .field("m_button_debug_unlock", &PopupAdvisorProgress::m_button_debug_unlock)
        .field("m_button_debug_upgrade", &PopupAdvisorProgress::m_button_debug_upgrade)
        .method("on_purchase_upgrade", &PopupAdvisorProgress::on_purchase_upgrade)
        .method("on_show_festival_click", &PopupAdvisorProgress::on_show_festival_click)
        .method("on_debug_add_currency_advisor", &PopupAdvisorProgress::on_debug_add_currency_advisor)
        .method("on_debug_apply_threshold", &PopupAdvisorProgress::on_debug_apply_threshold)
        .method("on_debug_unlock_click", &PopupAdvisorProgress::on_debug_unlock_click)
        .method("on_debug_upgrade_click", &PopupAdvisorProgress::on_debug_upgrade_click);
}

// The product is set up with the advisor held at this moment; after m_advisor changes, this must
// run again or the button keeps the product of the previous one.
void PopupAdvisorProgress::create_product_advisor_upgrade() {
    m_product_advisor_upgrade = std::make_shared<ProductAdvisorUpgrade>();
    m_product_advisor_upgrade->setup(m_advisor);
}

void PopupAdvisorProgress::refresh() {
    PopupBase::refresh();
    // Without an advisor only the base class part runs, and the widgets and panels keep their last
    // state.
    if (!m_advisor) return;
    // The widget is populated without being awaited, so it may still be filling when refresh
    // returns. The flag passed is false only when the popup was opened from ScreenAdvisor.
    if (m_widget_advisor) {
        (void)m_widget_advisor->populate_async(m_advisor, ShowSource() != Source::ScreenAdvisor, Source::Invalid);
    }
    // Below level 1 there is no perk in force yet, so the next level's perk stands in. At level 0
    // both perk widgets therefore get the same perk; from level 1 on they differ in level.
    const Perk& current = m_advisor->Level() >= 1 ? m_advisor->Perk() : m_advisor->PerkNextLevel();
    if (m_widget_perk_current) {
        m_widget_perk_current->populate(current, m_advisor->WorldType(), m_advisor->BusinessSlotID());
    }
    // Filled even when the single-perk panel will be chosen; refresh_displays alone decides which
    // of the two panels is visible.
    if (m_widget_perk_next) {
        m_widget_perk_next->populate(m_advisor->PerkNextLevel(), m_advisor->WorldType(), m_advisor->BusinessSlotID());
    }
    UIHelper::set_loc(m_label_crate_rank_requirement, "DESCRIPTION_CRATE_RANK_REQUIREMENT",
                      m_advisor->UnlockRankGacha());
    if (m_button_cost_upgrade) {
        (void)m_button_cost_upgrade->populate_async(m_advisor->UpgradeCostCurrencyAdvisor(),
                                                    {this, &PopupAdvisorProgress::on_purchase_upgrade}, {},
                                                    Engine::Arg(m_product_advisor_upgrade));
    }
    refresh_displays();
}

void PopupAdvisorProgress::refresh_displays() {
    using enum AdvisorProgressState;
    // The state has one value and each of the five blocked or threshold panels below tests for
    // different ones, so at most one of them is visible. A new state shows none of them until it
    // is added here.
    const AdvisorProgressState state = m_advisor->get_advisor_progress_state();
    const bool is_business = m_advisor->IsBusinessAdvisor();
    // One perk is shown instead of a comparison when the advisor is maxed or still lacks
    // duplicates for the next level.
    const bool is_single = m_advisor->IsMaxed() || m_advisor->IsUpgradeBlockedByAdvisorDuplicates();
    // For an advisor not tied to a business both of these panels are hidden, not just one.
    set_active(m_display_business_automated, is_business && m_advisor->IsBusinessAutomated());
    set_active(m_display_business_not_automated, is_business && !m_advisor->IsBusinessAutomated());
    set_active(m_display_perk_single, is_single);
    set_active(m_display_perk_upgrade, !is_single);
    set_active(m_display_unlock_blocked_events, state == LockedEventBlocked);
    set_active(m_display_unlock_blocked_crate_rank, state == LockedRankBlocked);
    set_active(m_display_unlock_blocked_duplicates, state == Locked);
    set_active(m_display_upgrade_blocked_duplicates, state == UpgradeBlockedByDuplicates);
    // Both states share this panel, as in neither of them are duplicates what holds the upgrade
    // back.
    set_active(m_display_upgrade_duplicates_threshold, state == UpgradeBlockedByCurrencyAdvisor || state == CanUpgrade);
}

void PopupAdvisorProgress::on_purchase_upgrade() {
    if (!m_advisor) return;
    const Source source = UISourceUpgrade();
    // When the upgrade is refused, the popup stays open and no screen follows.
    if (!m_advisor->upgrade(Engine::enum_name(source))) return;
    // Copied before the dismissal starts, because function arguments are evaluated in no fixed
    // order and the next screen must get this advisor whatever dismissing does to the member.
    Trel::Advisor* advisor = m_advisor;
    ScreenManager::wait_to_show(wait_to_dismiss(Source::Invalid), ScreenID::from_name("ScreenAdvisorUpgrade"),
                                {advisor, source});
}

// A festival already on disk opens directly. Otherwise the loading screen is shown for the first
// of its bundle labels, and with no labels or no displayed festival the click does nothing.
void PopupAdvisorProgress::on_show_festival_click() {
    const WorldType festival = FestivalManager::DisplayedFestival();
    if (festival == WorldType::Invalid) return;
    if (FestivalManager::is_available_on_disk(festival)) {
        ScreenManager::show(ScreenID::from_name("ScreenFestival"), {festival});
        return;
    }
    const auto labels = FestivalManager::get_asset_bundle_labels(festival);
    if (!labels.empty()) ScreenManager::show_loading_dlc(labels.front(), nullptr, true);
}

void PopupAdvisorProgress::refresh_debug() {
    PopupBase::refresh_debug();
    if (!Engine::Device::IsDebugBuild() || !m_advisor) return;
    const bool in_progress = m_advisor->IsInProgress();
    const bool blocked_duplicates = m_advisor->IsUpgradeBlockedByAdvisorDuplicates();
    // Duplicates take precedence: when both duplicates and currency are short, only the threshold
    // button below appears, and this one follows once the duplicates are there.
    set_active(m_button_debug_add_currency_advisor,
               in_progress && !blocked_duplicates && m_advisor->IsUpgradeBlockedByCurrencyAdvisor());
    set_active(m_button_debug_apply_threshold, in_progress && blocked_duplicates);
    set_active(m_button_debug_unlock, !m_advisor->IsUnlocked());
    set_active(m_button_debug_upgrade, in_progress);
}

void PopupAdvisorProgress::on_debug_add_currency_advisor() {
    // Repeats the conditions of refresh_debug, so a call that arrives after the state has moved on
    // changes nothing.
    if (!Engine::Device::IsDebugBuild() || !m_advisor || !m_advisor->IsUpgradeBlockedByCurrencyAdvisor()) return;
    const CurrencyDelta& cost = m_advisor->UpgradeCostCurrencyAdvisor();
    // Adds just the shortfall: with a cost of 50 and 30 held, 20 are added. With 50 or more held
    // the difference is not positive and the balance stays as it is.
    const double missing = cost.Amount() - CurrencyManager::get_amount(cost.CurrencyType());
    if (missing > 0) CurrencyManager::add_amount(cost.CurrencyType(), missing, SOURCE_DEBUG);
    refresh();
}

void PopupAdvisorProgress::on_debug_apply_threshold() {
    if (!Engine::Device::IsDebugBuild() || !m_advisor || !m_advisor->IsUpgradeBlockedByAdvisorDuplicates()) return;
    // Works like the currency button but reads the duplicates' cost, whose currency type is the
    // one topped up.
    const CurrencyDelta& cost = m_advisor->UpgradeCostAdvisorDuplicates();
    const double missing = cost.Amount() - CurrencyManager::get_amount(cost.CurrencyType());
    if (missing > 0) CurrencyManager::add_amount(cost.CurrencyType(), missing, SOURCE_DEBUG);
    refresh();
}

void PopupAdvisorProgress::on_debug_unlock_click() {
    refresh_after_debug();
}

void PopupAdvisorProgress::on_debug_upgrade_click() {
    refresh_after_debug();
}

void PopupAdvisorProgress::refresh_after_debug() {
    if (!Engine::Device::IsDebugBuild()) return;
    refresh();
    // The cast yields nothing unless the active screen is the advisor collection, which is then
    // refreshed too so that it matches the popup.
    if (const auto collection = ScreenManager::get_active().as<ScreenAdvisorCollection>())
        collection->refresh_advisors_async();
}

}  // namespace Trel
