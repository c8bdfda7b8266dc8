/*
 * Shows one quest as a row with its texts, progress bar, reward and objective icon, and adds a
 * variant that previews what a time warp would bring. populate_async stores the quest, sets the
 * texts and the bar at once and then awaits the icons. From there the quest's progress events lead
 * to refresh, which updates what can change and keeps the row's registration as a target for
 * currency flyoffs in step with the quest. Dismissal drops the quest, after which clicks and
 * progress events are ignored.
 */
#include "ui/progression/quests/widget_quest.h"

#include "engine/core/reflection/type_info.h"
#include "engine/render/material.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/themes/theme_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_base.h"
#include "game/economy/trades/trade.h"
#include "game/economy/trades/trade_manager.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/quests/quest_localization.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/hud/motion/tween_controller.h"

namespace Trel {

using Ostrik::CoroutineHelper;

namespace {

constexpr std::string_view SPRITE_COLLECTIONS = "IconCollections";
constexpr std::string_view SPRITE_TRADE_PREFIX = "IconQuestTrade_Lineage";

}  // namespace

void WidgetQuest::describe(Engine::TypeInfo<WidgetQuest>& type) {
    type.base<WidgetBase>()
        .field("m_icons_objective", &WidgetQuest::m_icons_objective)
        .field("m_icons_advisor", &WidgetQuest::m_icons_advisor)
        .field("m_display_advisor", &WidgetQuest::m_display_advisor)
        .field("m_labels_description", &WidgetQuest::m_labels_description)
        .field("m_multiline_description", &WidgetQuest::m_multiline_description)
        .field("m_labels_progress_description", &WidgetQuest::m_labels_progress_description)
        .field("m_progress_bar", &WidgetQuest::m_progress_bar)
        .field("m_icon_reward", &WidgetQuest::m_icon_reward)
        .field("m_display_complete", &WidgetQuest::m_display_complete)
        .field("m_display_progress", &WidgetQuest::m_display_progress)
        .field("m_anchor_hint_claim", &WidgetQuest::m_anchor_hint_claim)
        .field("m_tween_controller_flash", &WidgetQuest::m_tween_controller_flash)
        .method("on_claim_click", &WidgetQuest::on_claim_click)
        .method("on_progress_click", &WidgetQuest::on_progress_click);
}

Engine::Task<> WidgetQuest::populate_async(std::shared_ptr<Trel::Quest> quest) {
    // Stored even when the next check ends the method, so that clicks and progress events no
    // longer refer to the quest shown before.
    m_quest = std::move(quest);
    // A claimed quest has nothing left to show.
    if (!m_quest || m_quest->IsClaimed()) co_return;
    const std::string description = m_multiline_description ? m_quest->DescriptionMultiline() : m_quest->Description();
    UIHelper::set_value(m_labels_description, description);
    UIHelper::set_value(m_labels_progress_description, m_quest->DescriptionProgress());
    // The value is kept within the target and the range at 1 or more: progress of 12 against a
    // target of 10 shows 10 of 10, and a target of 0 shows 0 of 1.
    if (m_progress_bar)
        m_progress_bar->populate(std::min(m_quest->Progress(), m_quest->TargetAmount()),
                                 std::max(m_quest->TargetAmount(), 1.0));
    // Comes before the icons are awaited, so that the complete state and the flyoff registration
    // do not wait for a load.
    refresh();
    co_await populate_icons_async(m_quest, CancellationSourceDisable().token());
}

// Holds its own reference to the quest, since on_dismiss_start can clear m_quest while a load is
// under way. Each co_await in here is followed by a check of the token, so that a cancelled call
// changes nothing more on the row.
Engine::Task<> WidgetQuest::populate_icons_async(std::shared_ptr<Trel::Quest> quest, Engine::CancellationToken token) {
    const WorldType world = quest->WorldType();
    if (m_icon_reward && quest->Reward()) {
        const SpriteInfo reward = co_await quest->Reward()->get_reward_sprite_info_async(token);
        if (token.is_cancelled()) co_return;
        // A false result from set_sprite brings in the reward's unclaimed icon instead.
        if (!m_icon_reward->set_sprite(reward)) m_icon_reward->set_sprite(quest->Reward()->IconUnclaimed());
    }

    SpriteInfo sprite;
    switch (quest->QuestType()) {
        case QuestType::CollectAdvisors:
        case QuestType::UpgradeAdvisors:
            // Taken from the main world whatever world the quest belongs to.
            sprite = ThemeManagerTrel::get_sprite_info_icon(WorldType::Main, SPRITE_COLLECTIONS);
            break;
        case QuestType::CollectCurrency:
        case QuestType::SaveCurrency:
        case QuestType::SpendCurrency:
            sprite = co_await ThemeManager::get_currency_sprite_async(quest->ObjectiveCurrencyType(),
                                                                      ThemeManager::CurrentTheme(), token);
            if (token.is_cancelled()) co_return;
            break;
        case QuestType::SaveBusiness: {
            const auto target = QuestLocalization::get_quest_target_info(*quest);
            const BusinessSlot* slot = target.business_slot;
            // A portrait needs the slot, its business and its advisor. If one is missing, the
            // lineage's mystery sprite goes through the common code after the switch.
            if (!slot || !slot->Business() || !slot->BusinessAdvisor()) {
                sprite = ThemeManagerTrel::get_sprite_info_icon(
                    world, LineageManager::get_mystery_business_sprite_name(quest->LineageType()));
                break;
            }
            const Advisor* advisor = slot->BusinessAdvisor();
            // Loaded before the displays are switched, so that a cancelled load leaves the
            // objective icons and the advisor display as they were.
            const auto material =
                co_await ResourceManager::load_async<Engine::Material>(advisor->ResourceIDPortraitMaterialQuest());
            if (token.is_cancelled()) co_return;
            for (const auto& icon : m_icons_objective) {
                if (icon) icon->Owner().set_active(false);
            }
            if (m_display_advisor) m_display_advisor->set_active(true);
            for (const auto& icon : m_icons_advisor) {
                if (!icon) continue;
                // Without a material the icon takes the plain portrait texture, awaited one icon
                // at a time.
                if (material) {
                    icon->set_material(material);
                } else {
                    co_await icon->set_texture_async(advisor->ResourceIDPortrait());
                    if (token.is_cancelled()) co_return;
                }
            }
            // Leaves the method and not just the switch, because the code after it would hide the
            // advisor display again.
            co_return;
        }
        case QuestType::Trade: {
            // The sprite's name is built from the currency's: a type called CurrencyLineageFish
            // would leave Fish and give IconQuestTrade_LineageFish. A name without that part is
            // appended whole. The world's common sprites are tried first and its icons second.
            std::string lineage = quest->ObjectiveCurrencyType().to_string();
            if (const auto at = lineage.find("CurrencyLineage"); at != std::string::npos)
                lineage.erase(at, std::string_view("CurrencyLineage").size());
            const std::string name = std::string(SPRITE_TRADE_PREFIX) + lineage;
            sprite = ThemeManagerTrel::get_sprite_info_common(world, name);
            if (!sprite.IsValid()) sprite = ThemeManagerTrel::get_sprite_info_icon(world, name);
            break;
        }
        case QuestType::UnlockLineage: {
            // A quest that names no lineage uses the one its currency belongs to. Either way the
            // icon is that of the lineage's currency.
            const LineageType lineage = quest->ObjectiveLineageType() != LineageType::Invalid
                                            ? quest->ObjectiveLineageType()
                                            : CurrencyType::get_lineage_type(quest->ObjectiveCurrencyType());
            sprite = ThemeManagerTrel::get_sprite_info_icon(
                world, CurrencyManager::get_sprite_name(LineageManager::get_currency(lineage)));
            break;
        }
        // The remaining quest types leave the sprite invalid, which hides the objective icons
        // below.
        default: break;
    }
    // Undoes the advisor display that an earlier SaveBusiness quest may have left on this row.
    if (m_display_advisor) m_display_advisor->set_active(false);
    for (const auto& icon : m_icons_objective) {
        if (!icon) continue;
        if (sprite.IsValid()) {
            icon->Owner().set_active(true);
            icon->set_sprite(sprite);
        } else {
            icon->Owner().set_active(false);
        }
    }
}

// Runs when the row is filled and at each progress event of its quest. The description and the
// icons are left to populate_async.
void WidgetQuest::refresh() {
    WidgetBase::refresh();
    if (!m_quest) return;
    const bool is_complete = m_quest->IsComplete();
    if (m_display_complete) m_display_complete->set_active(is_complete);
    if (m_display_progress) m_display_progress->set_active(!is_complete);
    UIHelper::set_value(m_labels_progress_description, m_quest->DescriptionProgress());
    // The bar of a complete quest keeps its last value, since the row has switched to its complete
    // display.
    if (!is_complete && m_progress_bar) {
        const double value = std::min(m_quest->Progress(), m_quest->TargetAmount());
        if (m_tween_controller_flash && ShouldReceiveFlyoffs()) {
            m_progress_bar->set_value(value, {this, &WidgetQuest::flash});
        } else {
            m_progress_bar->set_value(value);
        }
    }
    // Completion makes ShouldReceiveFlyoffs false, so this same call also takes the row off the
    // targets.
    register_flyoff_target(ShouldReceiveFlyoffs());
}

void WidgetQuest::flash() {
    if (!m_tween_controller_flash || !Owner().IsActiveInHierarchy()) return;
    m_tween_controller_flash->Owner().set_active(true);
    const float duration = m_tween_controller_flash->play();
    // play returns how long the flash lasts, and its object is switched off after that time. The
    // lambda holds its own reference to the controller, so it does not reach through the widget.
    CoroutineHelper::wait_to_call(
        this,
        [controller = m_tween_controller_flash] {
            if (controller) controller->Owner().set_active(false);
        },
        m_wait_to_flash, duration);
}

// False without a quest, which is_flyoff_relevant relies on: it asks this first and only then
// reads m_quest.
bool WidgetQuest::ShouldReceiveFlyoffs() const {
    return PlayerRankManager::get_rank(WorldManager::CurrentWorld()) <= MAX_FLYOFF_RANK && m_quest &&
           !m_quest->IsComplete() && m_quest->QuestType() == QuestType::SaveBusiness;
}

bool WidgetQuest::is_flyoff_relevant(CurrencyType currency_type) const {
    return Owner().IsActiveInHierarchy() && ShouldReceiveFlyoffs() && currency_type == m_quest->ObjectiveCurrencyType();
}

WidgetQuest::Node WidgetQuest::FlyoffDestination() const {
    return m_progress_bar ? Node(&m_progress_bar->Owner()) : Node(&Owner());
}

// The bar alone keeps the pause, so a row without one never reports a pause and ignores the
// requests.
bool WidgetQuest::IsPaused() const {
    return m_progress_bar && m_progress_bar->IsPaused();
}

void WidgetQuest::pause(Node requester) {
    if (m_progress_bar) m_progress_bar->pause(requester);
}

void WidgetQuest::unpause(Node requester) {
    if (m_progress_bar) m_progress_bar->unpause(requester);
}

void WidgetQuest::register_flyoff_target(bool is_registered) {
    // Repeated calls with the same state end here, so refresh can call this at every progress
    // event and the row is registered once. It also lets on_dismiss_start unregister a row that
    // was never a target.
    if (is_registered == m_is_flyoff_target) return;
    m_is_flyoff_target = is_registered;
    const Engine::Ref<IFlyoffCurrencyTarget> target(this);
    if (is_registered) {
        FlyoffManager::register_flyoff_currency_target(target);
    } else {
        FlyoffManager::unregister_flyoff_currency_target(target);
    }
}

// Opens the same popup as on_progress_click and then tells the listeners; the quest's state is not
// changed here.
void WidgetQuest::on_claim_click() {
    if (!m_quest) return;
    PopupManagerTrel::show_crate_info({m_quest, UISource::WidgetQuest});
    on_widget_quest_claim_click_event.raise(this);
}

void WidgetQuest::on_progress_click() {
    if (!m_quest) return;
    PopupManagerTrel::show_crate_info({m_quest, UISource::WidgetQuest});
}

void WidgetQuest::on_quest_progress_listener(const std::shared_ptr<Trel::Quest>& quest, double) {
    // The event is raised for other quests too, so the row answers only to the very object that it
    // shows.
    if (!quest || quest != m_quest) return;
    refresh();
    if (quest->IsComplete()) SoundManager::play_sound(SoundType::QuestComplete);
}

void WidgetQuest::add_listeners() {
    WidgetBase::add_listeners();
    Quest::on_quest_progress_event.subscribe(this, &WidgetQuest::on_quest_progress_listener);
}

void WidgetQuest::remove_listeners() {
    WidgetBase::remove_listeners();
    Quest::on_quest_progress_event.unsubscribe(this, &WidgetQuest::on_quest_progress_listener);
}

void WidgetQuest::on_dismiss_start() {
    WidgetBase::on_dismiss_start();
    m_quest = nullptr;
    // Has to be called directly, because refresh returns early once m_quest is null and would
    // leave the row registered.
    register_flyoff_target(false);
}

// With a time warp's preview

void WidgetQuestTimeWarp::describe(Engine::TypeInfo<WidgetQuestTimeWarp>& type) {
    type.base<WidgetQuest>()
        .field("m_progress_bar_preview", &WidgetQuestTimeWarp::m_progress_bar_preview)
        .field("m_display_will_complete", &WidgetQuestTimeWarp::m_display_will_complete);
}

Engine::Task<> WidgetQuestTimeWarp::populate_async(std::shared_ptr<Trel::Quest> quest,
                                                   std::vector<CurrencyDelta> deltas) {
    // The row's texts are set at once and its icons follow; the preview does not wait for the icons.
    const Engine::Task<> icons = WidgetQuest::populate_async(quest);
    // The base call has already taken the null quest, and there is nothing to preview.
    if (!quest) co_return;

    // Stays 0 when the time warp brings none of the quest's currency.
    double delta = 0;
    const auto found = std::ranges::find_if(
        deltas, [&](const CurrencyDelta& each) { return each.CurrencyType() == quest->ObjectiveCurrencyType(); });
    if (found != deltas.end()) delta = found->Amount();
    // A trade quest counts trades and not currency, so the currency is turned into the trades it
    // could buy: 300 from the warp and 200 in hand ask get_upgradable_count about 500. With the
    // setting off or no trade found, the preview adds nothing to the progress.
    if (quest->QuestType() == QuestType::Trade) {
        const auto trades = TradeManager::get_world_specific(quest->WorldType());
        const Trade* trade = trades ? trades->get_trade(quest->LineageType()) : nullptr;
        const bool buys_trades = TrelSettings::Data() && TrelSettings::TimeWarpPreviewAutoBuyTrades();
        delta = buys_trades && trade
                    ? trade->get_upgradable_count(delta + CurrencyManager::get_amount(quest->ObjectiveCurrencyType()))
                    : 0;
    }
    const double target = quest->TargetAmount();
    // With progress of 40, a delta of 30 and a target of 60, the preview stops at 60 of 60, and
    // the quest will complete because 70 reaches the target.
    if (m_progress_bar_preview) m_progress_bar_preview->populate(std::min(quest->Progress() + delta, target), target);
    // A quest that is complete already does not count as one that the warp will complete.
    m_will_complete = !quest->IsComplete() && quest->Progress() + delta >= target;
    if (m_display_will_complete) m_display_will_complete->set_active(m_will_complete);
    // Awaited last, so that a caller who awaits this method still gets a row with its icons done.
    co_await icons;
}

}  // namespace Trel
