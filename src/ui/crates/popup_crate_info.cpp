/*
 * Shows what a crate or quest pays and lets the player buy it, take it free or claim it.
 * invoke_show picks the crate from the args, and refresh sets the display from the stored quest,
 * product and crate, again whenever the shown quest progresses. The free and claim handlers hand
 * over to PopupChooseCrate when a video bonus is on offer; otherwise they grant at once and open
 * the reward screen after the dismissal. The quest hint handler leads the player to where the
 * quest can be advanced. The payouts variant adds a table to the same refresh.
 */
#include "ui/crates/popup_crate_info.h"

#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_widget.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/trades/trade_manager.h"
#include "game/guidance/hints/hint_manager.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/shop/crates/product_crate.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button_cost.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/crates/widget_crate_rewards.h"
#include "ui/map/screen/screen_map.h"
#include "ui/progression/quests/widget_quest.h"

namespace Trel {

namespace {

// Accepts an unbound node, so callers need not check whether a layout has the part.
void set_active(const UIBase::Node& node, bool is_active) {
    if (node) node->set_active(is_active);
}

const ScreenID& screen_rewards() {
    // The name is looked up on the first call only; later calls return the same object.
    static const ScreenID id = ScreenID::from_name("ScreenRewards");
    return id;
}

// Gives the source from which the shop itself was opened, not the shop's own name, and an empty
// text when there is no shop screen.
std::string shop_source_name() {
    const auto shop = ScreenManager::get(ScreenID::from_name("ScreenShop"));
    return shop ? std::string(Engine::enum_name(shop->ShowSource())) : std::string();
}

}  // namespace

// The name "m_quest" is bound to the row widget m_quest_row. The member m_quest is the quest
// itself, comes from the args and is not registered.
void PopupCrateInfo::describe(Engine::TypeInfo<PopupCrateInfo>& type) {
    type.base<PopupBase>()
        .field("m_icon_crate", &PopupCrateInfo::m_icon_crate)
        .field("m_label_rank_number", &PopupCrateInfo::m_label_rank_number)
        .field("m_label_title", &PopupCrateInfo::m_label_title)
        .field("m_button_debug_complete", &PopupCrateInfo::m_button_debug_complete)
        .field("m_button_debug_skip", &PopupCrateInfo::m_button_debug_skip)
        .field("m_button_quest_hint", &PopupCrateInfo::m_button_quest_hint)
        .field("m_display_quest_hint", &PopupCrateInfo::m_display_quest_hint)
        .field("m_label_quest_hint", &PopupCrateInfo::m_label_quest_hint)
        .field("m_display_quest_claim", &PopupCrateInfo::m_display_quest_claim)
        .field("m_display_quest_in_progress", &PopupCrateInfo::m_display_quest_in_progress)
        .field("m_label_quest_reward", &PopupCrateInfo::m_label_quest_reward)
        .field("m_quest", &PopupCrateInfo::m_quest_row)
        .field("m_display_quest_only", &PopupCrateInfo::m_display_quest_only)
        .field("m_display_shop_only", &PopupCrateInfo::m_display_shop_only)
        .field("m_button_buy", &PopupCrateInfo::m_button_buy)
        .field("m_button_free_crate", &PopupCrateInfo::m_button_free_crate)
        .field("m_display_active_fx", &PopupCrateInfo::m_display_active_fx)
        .field("m_display_shop_chest", &PopupCrateInfo::m_display_shop_chest)
        .field("m_display_shop_free_chest_claim", &PopupCrateInfo::m_display_shop_free_chest_claim)
        .field("m_display_shop_free_chest_blocked", &PopupCrateInfo::m_display_shop_free_chest_blocked)
        .field("m_label_free_chest_count", &PopupCrateInfo::m_label_free_chest_count)
        .field("m_label_free_chest_timer", &PopupCrateInfo::m_label_free_chest_timer)
        .field("m_grid_rewards", &PopupCrateInfo::m_grid_rewards)
        .field("m_widget_crate_rewards", &PopupCrateInfo::m_widget_crate_rewards)
        .field("m_widget_frame", &PopupCrateInfo::m_widget_frame)
        .field("m_close_up_without_crate", &PopupCrateInfo::m_close_up_without_crate)
        .field("m_list_rise_without_crate", &PopupCrateInfo::m_list_rise_without_crate)
        .method("on_free_crate_click", &PopupCrateInfo::on_free_crate_click)
        .method("on_quest_claim_click", &PopupCrateInfo::on_quest_claim_click)
        .method("on_quest_hint_click", &PopupCrateInfo::on_quest_hint_click);
}

void PopupCrateInfo::show(const Args& args) {
    // Shorter argument lists are ignored without a log entry, and the popup does not open.
    // invoke_show does not make this check.
    if (args.size() < 2) return;
    invoke_show(args);
}

void PopupCrateInfo::invoke_show(const Args& args) {
    m_product_crate = args.get<std::shared_ptr<Trel::ProductCrate>>();
    m_quest = args.get<std::shared_ptr<Trel::Quest>>();
    // Both are cleared first because the branches below may set neither, and values from an
    // earlier showing must not remain.
    m_is_video_bonus_enabled = false;
    m_crate = nullptr;
    const auto quest_crate = m_quest ? std::dynamic_pointer_cast<RewardCrate>(m_quest->Reward()) : nullptr;
    // The first source that yields a crate wins: the quest's reward, then the product, then a
    // crate passed directly. A quest that pays currency falls through, and if nothing else matches
    // m_crate stays null, which the rest of the class has to allow for.
    if (quest_crate) {
        m_crate = quest_crate->Crate();
        m_is_video_bonus_enabled = m_quest->IsVideoBonusEnabled();
    } else if (m_product_crate && m_product_crate->Crate()) {
        m_crate = m_product_crate->Crate();
        m_is_video_bonus_enabled = m_product_crate->IsVideoBonusEnabled();
    } else if (const auto crate = args.find<Engine::Ref<CrateBase>>()) {
        // A crate passed directly has no offer behind it, so the video bonus stays off.
        m_crate = crate->get();
    }
    // The list is filled before the popup is shown, because refresh only refreshes it and never
    // populates it.
    if (m_widget_crate_rewards) m_widget_crate_rewards->populate(WorldManager::CurrentWorld(), m_crate, m_quest);
    PopupBase::show(args);
}

void PopupCrateInfo::on_show_start() {
    PopupBase::on_show_start();
    refresh();
}

void PopupCrateInfo::refresh() {
    PopupBase::refresh();
    refresh_title();

    if (m_icon_crate) {
        // Without a crate the whole icon is hidden, so an old sprite cannot be left in view.
        m_icon_crate->Owner().set_active(m_crate != nullptr);
        if (m_crate)
            m_icon_crate->set_sprite(
                ThemeManagerTrel::get_sprite_info_common(m_crate->WorldType(), m_crate->SpriteClosed()));
    }
    close_up_over_crate();

    // With a quest exactly one of the claim and in-progress displays is on; without a quest both
    // are off.
    const bool has_quest = m_quest != nullptr, is_complete = has_quest && m_quest->IsComplete();
    set_active(m_display_quest_claim, is_complete);
    set_active(m_display_quest_in_progress, has_quest && !is_complete);
    set_active(m_display_quest_only, has_quest);
    set_active(m_display_shop_only, !has_quest);
    // The row fills itself in its own time; nothing below waits for it.
    if (m_quest_row && m_quest) (void)m_quest_row->populate_async(m_quest);

    // Hints are only for a quest still in progress. Both forms are switched off here, since an
    // earlier refresh may have turned one on.
    if (!has_quest || is_complete) {
        set_active(m_display_quest_hint, false);
        if (m_label_quest_hint) m_label_quest_hint->Owner().set_active(false);
    } else {
        const auto type = m_quest->QuestType();
        const bool is_advisor_currency =
            type == QuestType::CollectCurrency && CurrencyType::is_currency_advisor(m_quest->ObjectiveCurrencyType());
        // These quests get a line of text in place of the hint display. For CollectAdvisors the
        // hint handler has no case, so a button would lead nowhere.
        const bool is_hint_text = type == QuestType::CollectAdvisors || is_advisor_currency;
        set_active(m_display_quest_hint, !is_hint_text);
        if (m_label_quest_hint) {
            m_label_quest_hint->Owner().set_active(is_hint_text);
            if (is_hint_text)
                UIHelper::set_loc(m_label_quest_hint, type == QuestType::CollectAdvisors
                                                          ? "DESCRIPTION_NAME_QUEST_COLLECT_ADVISORS"
                                                          : "DESCRIPTION_NAME_QUEST_COLLECT_CURRENCY_ADVISOR");
        }
    }

    const bool is_free = m_product_crate && m_product_crate->Price().IsFree();
    const bool is_free_available = is_free && m_product_crate->IsFreeCrateAvailable();
    // At most one of the three chest displays is on. A paid product shows the first, and only
    // without a quest; a free one shows the claim display if a crate is available now and the
    // blocked display if not.
    set_active(m_display_shop_chest, m_product_crate && !has_quest && !is_free);
    set_active(m_display_shop_free_chest_claim, is_free_available);
    set_active(m_display_shop_free_chest_blocked, is_free && !is_free_available);

    if (m_widget_crate_rewards) m_widget_crate_rewards->refresh();

    if (m_product_crate) {
        if (!is_free) {
            if (m_button_buy)
                m_button_buy->populate_async(m_product_crate->Price().CurrencyDelta(),
                                             {this, &PopupCrateInfo::on_purchase});
        } else if (is_free_available) {
            UIHelper::set_value(m_label_free_chest_count, m_product_crate->NumFreeAvailable());
            set_active(m_display_active_fx, VIPManager::WasActivatedRecently());
        } else if (m_label_free_chest_timer) {
            // Reached only for a free crate that is not available yet. get_timer_seconds supplies
            // the time left for this label.
            start_timer(m_label_free_chest_timer);
        }
    }
    // Comes last, so that the grids are laid out after the parts above have been switched on or
    // off.
    for (const auto& grid : m_grid_rewards) {
        if (grid) grid->reposition();
    }
}

void PopupCrateInfo::close_up_over_crate() {
    const auto list =
        m_widget_crate_rewards ? m_widget_crate_rewards->Owner().get_component<Engine::KitAnchor>() : nullptr;
    // The close-up defaults to 0, so a layout that does not set it keeps its frame and list as
    // they are, whatever the rise says.
    if (!m_widget_frame || !list || m_close_up_without_crate <= 0) return;
    // Taken once, before the first change. Every later size is worked out from it and not from the
    // current one, so repeated refreshes do not add up: a height of 900 with a close-up of 200
    // gives 700 each time there is no crate, and 900 again when there is one.
    if (!m_layout_with_crate) m_layout_with_crate = {m_widget_frame->Height(), list->PixelOffset()};
    const bool has_crate = m_crate != nullptr;
    m_widget_frame->set_height(m_layout_with_crate->first - (has_crate ? 0 : m_close_up_without_crate));
    list->set_pixel_offset(m_layout_with_crate->second + Engine::Vec2(0, has_crate ? 0 : m_list_rise_without_crate));
}

void PopupCrateInfo::refresh_title() {
    // A quest puts its own name in the title and moves the crate's name to the reward label, which
    // is hidden when there is no crate.
    if (m_quest) {
        UIHelper::set_value(m_label_title, m_quest->DisplayName());
        if (m_label_quest_reward) {
            m_label_quest_reward->Owner().set_active(m_crate != nullptr);
            if (m_crate) UIHelper::set_value(m_label_quest_reward, m_crate->DisplayName());
        }
    } else {
        if (m_label_quest_reward) m_label_quest_reward->Owner().set_active(false);
        // Tested before the crate, so a free product shows the fixed phrase even when its crate
        // has a name.
        if (m_product_crate && m_product_crate->Price().IsFree()) {
            UIHelper::set_loc(m_label_title, "PHRASE_FREE_BRIEFCASE");
        } else if (m_crate) {
            UIHelper::set_value(m_label_title, m_crate->DisplayName());
        } else {
            // A product whose crate id names no crate of this world: the title stays as it was.
            Ostrik::DebugManager::log_error("PopupCrateInfo",
                                            fmt::format("no crate for the product '{}'",
                                                        m_product_crate ? m_product_crate->CrateID() : std::string()));
        }
    }
    if (const auto& ranks = PlayerRankManager::CurrentWorldSpecific())
        UIHelper::set_value(m_label_rank_number, std::min(ranks->RankInternal(), ranks->MaxRank()));
}

double PopupCrateInfo::get_timer_seconds(const Label& label) {
    // Answers only for the free crate's timer; another label, a missing product or a priced one
    // gives 0, as does a product without a cooldown.
    if (label != m_label_free_chest_timer || !m_product_crate || !m_product_crate->Price().IsFree()) return 0;
    const auto* cooldown = m_product_crate->Cooldown();
    return cooldown ? cooldown->SecondsRemaining() : 0;
}

void PopupCrateInfo::dismiss_and_show_rewards(const Args& reward_args) {
    // The reward screen waits on the handle of the dismissal. The reward must have been granted
    // before this call, as only its description is passed on.
    ScreenManager::wait_to_show(wait_to_dismiss(Source::Invalid), screen_rewards(), reward_args);
}

void PopupCrateInfo::on_free_crate_click() {
    // The button shows the state of the last refresh, so availability is tested again at the
    // moment of the click.
    if (!m_product_crate || !m_product_crate->IsFreeCrateAvailable()) return;
    if (m_is_video_bonus_enabled && m_crate && m_crate->IsIncentVideoBonusAvailable()) {
        // Nothing is granted on this path: the product goes along in the args, and the other popup
        // finalizes the purchase after the player has chosen.
        PopupManager::show(PopupID::from_name("PopupChooseCrate"), {m_product_crate, Source::PopupCrateInfo});
        return;
    }
    const auto reward = m_product_crate->finalize_purchase("FreeShopButton", shop_source_name(), {});
    dismiss_and_show_rewards({reward, Source::PopupCrateInfoFreeClaim});
}

void PopupCrateInfo::on_purchase() {
    // A product whose crate this world lacks would take the price and grant nothing.
    if (!m_product_crate || !m_product_crate->Crate()) return;
    // Payment comes before the grant. If the amount cannot be taken, the popup stays open and
    // nothing is handed out.
    if (!CurrencyManager::remove_amount(m_product_crate->Price().CurrencyDelta())) return;
    const bool has_shop = static_cast<bool>(ScreenManager::get(ScreenID::from_name("ScreenShop")));
    const auto reward = m_product_crate->finalize_purchase(has_shop ? "ShopButton" : "", shop_source_name(), {});
    dismiss_and_show_rewards({reward, Source::PopupCrateInfoButtonBuy});
}

void PopupCrateInfo::on_quest_claim_click() {
    if (!m_quest) return;
    // The cast is not redundant. m_crate may have come from the product while the quest pays
    // currency, and PopupChooseCrate looks only at the quest when it has one, so it would find no
    // crate.
    if (std::dynamic_pointer_cast<RewardCrate>(m_quest->Reward()) && m_is_video_bonus_enabled && m_crate &&
        m_crate->IsIncentVideoBonusAvailable()) {
        PopupManager::show(PopupID::from_name("PopupChooseCrate"), {m_quest, Source::PopupCrateInfo});
        return;
    }
    const auto& quests = QuestManager::CurrentWorldSpecific();
    const auto rewards = quests ? quests->claim(m_quest, IncentRewardStatus::Invalid) : std::nullopt;
    // Without a quest manager or a successful claim the popup stays open and no reward screen is
    // queued.
    if (!rewards) return;
    dismiss_and_show_rewards({*rewards, m_quest, Source::PopupCrateInfoQuestClaim});
}

void PopupCrateInfo::on_dismiss_click() {
    // A lesson over the rest of the game keeps the player here; one without a backdrop leaves the game in play while
    // it waits for its moment, and the player may have opened this popup for something else meanwhile.
    const auto tutorial = TutorialManager::get_active();
    // A tutorial with a backdrop blocks the dismissal, with TutorialShop_03 as the one exception.
    if (tutorial && tutorial->BackdropType() != BackdropType::Invalid && tutorial->ClassName() != "TutorialShop_03")
        return;
    wait_to_dismiss(UISourceDismiss());
}

void PopupCrateInfo::on_quest_hint_click() {
    const auto map = ScreenManager::get<ScreenMap>();
    if (!m_quest || !map) return;
    // Raised before the quest type is looked at, so listeners hear of the click even when the
    // switch below leads nowhere.
    on_quest_hint_click_event.raise(m_quest);

    // Read before any dismissal; no case below touches m_quest after it has called dismiss.
    const WorldType world = m_quest->WorldType();
    const CurrencyType objective = m_quest->ObjectiveCurrencyType();
    const Node origin = m_button_quest_hint ? m_button_quest_hint : Node(&Owner());
    // Shows a short text at the hint button, or at the popup itself if there is none, and leaves
    // the popup open. It returns nothing, which lets the cases write "return reach(...)" to show
    // the text and stop.
    const auto reach = [&](std::string_view key, LineageType lineage) {
        show_flyoff_text(Engine::Localization::Format(key, LineageManager::get_display_name(lineage)), origin, 0);
    };
    switch (m_quest->QuestType()) {
        case QuestType::CollectCurrency: {
            const LineageType lineage = CurrencyType::get_lineage_type(objective);
            if (lineage == LineageType::Invalid) return;
            // The lock is checked before dismissing: a locked lineage only gets the text, while an
            // unlocked one closes the popup, shows the lineage on the map and then gives the hint.
            if (!LineageManager::is_unlocked(world, lineage)) return reach("PHRASE_REACH", lineage);
            dismiss(Source::Invalid);
            map->show_lineage(lineage);
            HintManager::show_hint(HintType::LineageCurrency, {lineage});
            return;
        }
        case QuestType::SaveBusiness: {
            const BusinessSlotID slot_id = CurrencyType::get_business_slot_id(objective);
            if (slot_id == BusinessSlotID::Invalid) return;
            // A business is reached through its lineage, so it is the lineage's lock that decides
            // here.
            const LineageType lineage = BusinessEnums::get_lineage_type(slot_id);
            if (!LineageManager::is_unlocked(world, lineage)) return reach("PHRASE_REACH", lineage);
            dismiss(Source::Invalid);
            const auto& businesses = BusinessManager::get_world_specific(world);
            BusinessSlot* slot = businesses ? businesses->get_slot(slot_id) : nullptr;
            map->scroll_to_business(slot);
            // The slot is null if the world has no business manager or no such slot, and the hint
            // is then skipped. A locked slot gets the unlock hint, any other the upgrade hint.
            if (slot)
                HintManager::show_hint(slot->IsLocked() ? HintType::BusinessUnlock : HintType::BusinessUpgrade, {slot});
            return;
        }
        case QuestType::SpendCurrency:
            // Only advisor currency has a destination here; for other currencies the popup stays
            // open.
            if (!CurrencyType::is_currency_advisor(objective)) return;
            dismiss(Source::Invalid);
            ScreenManager::show(ScreenID::from_name("ScreenAdvisorCollection"), {Source::PopupCrateInfo});
            return;
        case QuestType::Trade:
            // Both conditions are tested before the dismissal, so a quest that cannot be helped
            // yet does not close the popup.
            if (!CurrencyType::is_lineage_currency(objective) || !TradeManager::IsUnlocked()) return;
            dismiss(Source::Invalid);
            HintManager::show_hint(HintType::Trade, {CurrencyType::get_lineage_type(objective)});
            return;
        case QuestType::UnlockLineage: {
            // The quest names a lineage, not a currency.
            const LineageType lineage = m_quest->ObjectiveLineageType();
            if (lineage == LineageType::Invalid) return;
            const LineageType previous = LineageEnums::get_previous(world, lineage);
            // If the quest asks for the third lineage while the second is still locked, the text
            // names the second, since that has to come first. An Invalid predecessor means there
            // is none to wait for.
            if (previous != LineageType::Invalid &&
                !LineageManager::is_unlocked(WorldManager::CurrentWorld(), previous))
                return reach("PHRASE_REACH_FIRST", previous);
            dismiss(Source::Invalid);
            map->show_lineage(lineage);
            HintManager::show_hint(HintType::UnlockLineage, {lineage});
            return;
        }
        case QuestType::UpgradeAdvisors:
            if (!AdvisorManager::IsUnlocked()) return;
            dismiss(Source::Invalid);
            ScreenManager::show(ScreenID::from_name("ScreenAdvisorCollection"), {Source::PopupCrateInfo});
            return;
        // Other quest types do nothing beyond the event raised above.
        default: return;
    }
}

void PopupCrateInfo::add_listeners() {
    PopupBase::add_listeners();
    // The event belongs to the Quest class, not to one quest, and is given a pointer to this
    // popup, so remove_listeners has to undo the subscription.
    Trel::Quest::on_quest_progress_event.subscribe(this, &PopupCrateInfo::on_quest_progress_listener);
}

void PopupCrateInfo::remove_listeners() {
    PopupBase::remove_listeners();
    Trel::Quest::on_quest_progress_event.unsubscribe(this, &PopupCrateInfo::on_quest_progress_listener);
}

void PopupCrateInfo::on_quest_progress_listener(std::shared_ptr<Trel::Quest> quest, double /*progress*/) {
    // Progress of other quests arrives here too and is dropped. The null test matters: without it
    // an empty quest would equal the empty m_quest of a popup opened from the shop.
    if (quest && quest == m_quest) refresh();
}

void PopupCrateInfo::refresh_debug() {
    PopupBase::refresh_debug();
    const bool is_debug = Engine::Device::IsDebugBuild();
    // Completing makes sense only for an unfinished quest, while the skip button stays for a
    // finished one too. Outside debug builds both are switched off.
    set_active(m_button_debug_complete, is_debug && m_quest && !m_quest->IsComplete());
    set_active(m_button_debug_skip, is_debug && m_quest);
}

// The payouts variant

void PopupCrateInfoPayouts::describe(Engine::TypeInfo<PopupCrateInfoPayouts>& type) {
    // Naming PopupCrateInfo as the base ties this type to the fields and click methods registered
    // there; only the table is added.
    type.base<PopupCrateInfo>().field("m_table_payout", &PopupCrateInfoPayouts::m_table_payout);
}

void PopupCrateInfoPayouts::refresh() {
    // The base goes first, so the table is laid out after the shared parts have been updated.
    PopupCrateInfo::refresh();
    if (m_table_payout) m_table_payout->reposition();
}

}  // namespace Trel
