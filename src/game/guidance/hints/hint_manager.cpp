/*
 * Runs the single hint arrow that points the player at something to do. An arrow comes about in
 * two ways: the heartbeat regularly asks show_hint for whatever fits, or a caller forces a kind,
 * which holds the heartbeat back until that kind is cleared. The arrow loads asynchronously, so
 * the shared handle s_current_hint may be empty, loading or finished, and the code treats these
 * states differently. Listeners on game and UI events mostly take the arrow away and restart the
 * inactivity cooldowns. A separate dismiss cooldown is started, restarted or cleared as tutorials,
 * popups and screens come and go.
 */
#include "game/guidance/hints/hint_manager.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_touches.h"
#include "game/content/resources/async_operation_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/businesses/business_enums.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_interaction.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/business/screen_trade.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/map/investors/widget_lineage_vorsk.h"
#include "ui/map/screen/screen_map.h"
#include "ui/map/tabs/widget_lineage_tab.h"

namespace Trel {

using Ostrik::DebugManager;

namespace {

/// Their successors force the dismiss arrow themselves.
constexpr std::string_view TUTORIAL_ADVISOR_UPGRADE_MANUAL_01 = "TutorialAdvisorUpgradeManual_01";
constexpr std::string_view TUTORIAL_SHOP_02 = "TutorialShop_02";

bool is_map_active() {
    return static_cast<bool>(ScreenManager::get<ScreenMap>());
}

/// A guided step that points at something, and so shows the way by itself: also one that has stepped aside for a
/// popup, which comes back with its arrow once the popup is closed.
bool is_tutorial_pointing() {
    const auto tutorial = TutorialManager::CurrentTutorial();
    return tutorial && (tutorial.as<TutorialInteraction>() || tutorial.as<TutorialInteractionMulti>());
}

}  // namespace

// Built on first use and shared from then on. A perk type outside these three has no entry, so a
// lookup has to allow for a miss.
const std::map<PerkType, int>& HintManager::SORT_ORDER_ADVISOR_UPGRADE() {
    static const std::map<PerkType, int> ORDER{
        {PerkType::BusinessPower, 1000}, {PerkType::TradePower, 2000}, {PerkType::BusinessCritChance, 3000}};
    return ORDER;
}

// Rank limits, waiting times, the root and the arrow ids belong to the object in the scene. The
// current arrow, the forced kind and the cooldowns are static and are not described here.
void HintManager::describe(Engine::TypeInfo<HintManager>& type) {
    type.base<Ostrik::ValidationBehavior>()
        .field("m_hints_root", &HintManager::m_hints_root)
        .field("m_max_advisor_upgrade_common", &HintManager::m_max_advisor_upgrade_common)
        .field("m_max_advisor_upgrade_rare", &HintManager::m_max_advisor_upgrade_rare)
        .field("m_max_business_00_produce", &HintManager::m_max_business_00_produce)
        .field("m_max_lineage_intro_hint_rank", &HintManager::m_max_lineage_intro_hint_rank)
        .field("m_max_lucky_event_hint_rank", &HintManager::m_max_lucky_event_hint_rank)
        .field("m_max_prestige_hint_rank", &HintManager::m_max_prestige_hint_rank)
        .field("m_max_quest_collect_currency_advisor", &HintManager::m_max_quest_collect_currency_advisor)
        .field("m_max_quest_collect_currency_lineage", &HintManager::m_max_quest_collect_currency_lineage)
        .field("m_max_quest_save_business", &HintManager::m_max_quest_save_business)
        .field("m_max_trade_available_hint_rank", &HintManager::m_max_trade_available_hint_rank)
        .field("m_min_inactivity_time", &HintManager::m_min_inactivity_time)
        .field("m_rank_1_inactivity_time", &HintManager::m_rank_1_inactivity_time)
        .field("m_rank_2_inactivity_time", &HintManager::m_rank_2_inactivity_time)
        .field("m_rank_3_inactivity_time", &HintManager::m_rank_3_inactivity_time)
        .field("m_widget_hint_down_id", &HintManager::m_widget_hint_down_id)
        .field("m_widget_hint_left_id", &HintManager::m_widget_hint_left_id)
        .field("m_widget_hint_right_id", &HintManager::m_widget_hint_right_id)
        .field("m_widget_hint_up_id", &HintManager::m_widget_hint_up_id);
}

void HintManager::on_create() {
    ManagerSingleton::on_create();
}

// Listeners are attached even when no manager is in the scene, which is why the methods they reach
// test Data() themselves. The heartbeat starts only up to the rank limit; above it, forced hints
// can still be shown.
void HintManager::setup() {
    add_listeners();
    s_cooldown_constant = {};
    s_cooldown_variable = {};
    s_cooldown_dismiss = {};
    if (!Data()) return DebugManager::log_error("HintManager: there is no manager in the scene");
    if (rank() <= heartbeat_rank_limit()) start_coroutine(heartbeat_routine(), s_heartbeat);
}

int HintManager::rank() {
    return PlayerRankManager::get_rank(WorldManager::CurrentWorld());
}

// Only the lucky-event and prestige limits count here. With limits of 3 and 5 the heartbeat runs
// through rank 5 and ends at rank 6, so a larger limit for another hint does not prolong it.
int HintManager::heartbeat_rank_limit() {
    if (!Data()) return 0;
    return std::max(Data()->m_max_lucky_event_hint_rank, Data()->m_max_prestige_hint_rank);
}

// The heartbeat

Engine::Routine HintManager::heartbeat_routine() {
    while (true) {
        // The wait comes first, so no arrow is chosen at the moment the heartbeat starts.
        co_await Engine::Wait::seconds(HEARTBEAT_INTERVAL);
        // Invalid means that no kind is forced and show_hint has to choose one.
        if (is_heartbeat_quiet()) show_hint(HintType::Invalid, {});
    }
}

// One failed condition just skips this beat. The test of the forced kind matters most:
// show_hint(Invalid) records Invalid as the forced kind, so a beat let through here would wipe out
// a caller's request.
bool HintManager::is_heartbeat_quiet() {
    return s_is_enabled && s_forced_hint_type == HintType::Invalid && !TimeManager::IsPaused() &&
           !TutorialManager::is_any_active() && Engine::KitTouches::HeldCount() == 0 &&
           !PopupManager::is_any_transitioning() && !ScreenManager::is_any_transitioning() &&
           !PopupManager::is_any_recent(UI_BUFFER);
}

// Showing

HintManager::Hint HintManager::CurrentHint() {
    // Null while the arrow is still loading, although s_current_hint is already valid. Code that
    // must also stop an arrow on its way tests the handle instead.
    return AsyncOperationHelper::has_result(s_current_hint) ? s_current_hint.Result() : nullptr;
}

bool HintManager::is_current(HintType hint_type) {
    const Hint current = CurrentHint();
    return current && current->HintType() == hint_type;
}

bool HintManager::is_active(const std::vector<HintType>& hint_types) {
    const Hint current = CurrentHint();
    return current && std::ranges::find(hint_types, current->HintType()) != hint_types.end();
}

void HintManager::show_hint(HintType hint_type, const Engine::Args& args) {
    if (!s_is_enabled) return;
    // A second arrow beside a guided step's own would point two ways at once. A step of text alone leaves the way to
    // the hint, as to the close button that it asks for.
    if (hint_type != HintType::Invalid && is_tutorial_pointing()) return;
    // Recorded before the arrow exists, because the heartbeat check and the return from the trade
    // screen both read it. A call with Invalid clears an earlier request.
    s_forced_hint_type = hint_type;
    s_forced_hint_args = args;

    ShowData data;
    if (hint_type == HintType::Invalid) {
        // Leaves the kind Invalid when nothing fits, and the return below then keeps an arrow that
        // is already on screen.
        get_hint_show_data(data);
    } else {
        data.HintType = hint_type;
        // Pointers travel as references.
        data.BusinessSlot = args.get<Engine::Ref<BusinessSlot>>().get();
        // An argument the caller left out becomes Invalid.
        data.LineageType = args.get<LineageType>(LineageType::Invalid);
        data.Advisor = args.get<Engine::Ref<Advisor>>().get();
    }
    if (data.HintType == HintType::Invalid) return;

    // The heartbeat comes back with the same answer as long as the situation lasts; without this
    // test the arrow would be taken down and built again at each beat.
    const Hint current = CurrentHint();
    if (current && current->HintType() == data.HintType && current->BusinessSlot() == data.BusinessSlot &&
        current->LineageType() == data.LineageType)
        return;
    // Tests the handle and not CurrentHint, so an arrow that is still loading is dropped as well
    // and two can't end up on screen.
    if (s_current_hint.IsValid()) dismiss_active();

    // The trade arrow belongs on the trade screen, so that screen is opened first. During a
    // tutorial the screen is not switched and the arrow is created where the player is.
    if (data.HintType == HintType::Trade && !ScreenManager::is_active<ScreenTrade>() &&
        !TutorialManager::is_any_active()) {
        // The screen's show brings this call back, with the forced kind still recorded.
        return ScreenManager::show<ScreenTrade>({UISource::NavigationButton});
    }
    create_hint(data);
}

// Expects the earlier arrow to be gone already, since the new handle overwrites s_current_hint
// without releasing it.
void HintManager::create_hint(const ShowData& data) {
    if (!Data()) return;
    s_current_hint =
        ResourceManager::create_async<WidgetHint>(get_widget_id(data.HintType, data), Data()->m_hints_root, false, {});
    if (!s_current_hint.IsValid()) {
        // A forced kind without an arrow would keep the heartbeat waiting for the rest of the run.
        s_forced_hint_type = HintType::Invalid;
        s_forced_hint_args = {};
        return;
    }
    // The callback may empty s_current_hint, so it is attached through a separate copy of the
    // handle.
    const auto handle = s_current_hint;
    // The data is captured by value because the caller's copy is gone by the time the load ends.
    // It holds plain pointers to the slot and the advisor, which must still be valid then.
    handle.when_done([data](const Engine::LoadHandle<WidgetHint>& done) {
        // The arrow was dismissed or replaced during the load; dismiss_active has already arranged
        // for this one to go back to the pool.
        if (done != s_current_hint) return;
        if (AsyncOperationHelper::has_result(done)) return done.Result()->show(data);
        DebugManager::log_error("HintManager: could not create the hint arrow");
        // Emptying the handle and the forced kind lets the heartbeat try again after a failed
        // load.
        std::exchange(s_current_hint, {}).release();
        s_forced_hint_type = HintType::Invalid;
        s_forced_hint_args = {};
    });
}

void HintManager::dismiss_active() {
    if (!s_current_hint.IsValid()) return;
    // The handle is taken out before the arrow is told to go. If the dismissal reaches
    // on_widget_hint_dismiss_listener, that listener no longer finds the arrow current and does
    // not release it a second time.
    const auto handle = std::exchange(s_current_hint, {});
    if (handle.IsDone()) {
        if (const Hint hint = handle.Result()) hint->dismiss(false);
    } else {
        // An arrow that is still loading can't be dismissed yet, so it goes to the pool once
        // loaded, without having been shown. A failed load gives no hint and needs nothing more.
        handle.when_done([](const Engine::LoadHandle<WidgetHint>& done) {
            if (const Hint hint = done.Result()) hint->return_to_pool(true);
        });
    }
    handle.release();
}

// Starts both waits together: one depends on the rank, the other is the same for all ranks. Ranks
// other than 1 and 2 use the rank 3 time, so rank 7 waits as long as rank 3.
void HintManager::reset_cooldown() {
    if (!Data()) return;
    const int current_rank = rank();
    const float variable = current_rank == 1   ? Data()->m_rank_1_inactivity_time
                           : current_rank == 2 ? Data()->m_rank_2_inactivity_time
                                               : Data()->m_rank_3_inactivity_time;
    s_cooldown_variable.start(variable, true);
    s_cooldown_constant.start(Data()->m_min_inactivity_time, true);
}

ResourceID HintManager::get_widget_id(HintType hint_type, const ShowData& show_data) {
    if (!Data()) return {};
    const HintManager& data = *Data();
    switch (hint_type) {
        case HintType::AdvisorUpgradeCommon:
            // The side depends on the slot's place in its lineage, so without a slot there is no
            // arrow to choose. Index 3 is odd and gives the left arrow; 0 and 4 give the right
            // one.
            if (!show_data.BusinessSlot) return {};
            return BusinessEnums::get_index_in_lineage(show_data.BusinessSlot->SlotID()) % 2 == 1
                       ? data.m_widget_hint_left_id
                       : data.m_widget_hint_right_id;
        case HintType::AdvisorUpgradeRare:
            // The same hint points down on the map and up on other screens.
            return ScreenManager::is_active<ScreenMap>() ? data.m_widget_hint_down_id : data.m_widget_hint_up_id;
        case HintType::Business00Produce:
        case HintType::BusinessProduce:
        case HintType::LineageCurrency:
        case HintType::LineageIntro:
        case HintType::TradeAvailable: return data.m_widget_hint_down_id;
        case HintType::DismissUI: return data.m_widget_hint_right_id;
        case HintType::BusinessUnlock:
        case HintType::BusinessUpgrade:
        case HintType::LuckyEvent:
        case HintType::QuestClaim:
        case HintType::QuestCollectCurrencyAdvisor:
        case HintType::QuestCollectCurrencyLineage:
        case HintType::QuestSaveBusiness:
        case HintType::RankUp:
        case HintType::Trade:
        case HintType::UnlockLineage: return data.m_widget_hint_up_id;
        // A new hint kind needs a case above, or it gets an empty id here.
        default: return {};
    }
}

// Listeners

void HintManager::dismiss_and_reset() {
    dismiss_active();
    reset_cooldown();
}

// Removing first lets setup run again without handlers piling up. An event added here must be
// added to remove_listeners too, or a second setup would subscribe it twice.
void HintManager::add_listeners() {
    remove_listeners();
    BusinessSlot::on_business_unlocked_event.subscribe(&on_business_unlocked_listener);
    BusinessSlot::on_business_upgraded_event.subscribe(&on_business_upgraded_listener);
    BusinessSlot::on_economy_cycle_created_event.subscribe(&on_economy_cycle_created_listener);
    LuckyEventManager::on_lucky_event_available_event.subscribe(&on_lucky_event_available_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(&on_player_rank_changed_listener);
    PopupBase::on_popup_dismiss_event.subscribe(&on_popup_dismiss_listener);
    PopupBase::on_popup_show_event.subscribe(&on_popup_show_listener);
    Quest::on_quest_claimed_event.subscribe(&on_quest_claimed_listener);
    ScreenBase::on_screen_dismiss_event.subscribe(&on_screen_dismiss_listener);
    ScreenBase::on_screen_show_event.subscribe(&on_screen_show_listener);
    TradeManager::on_num_upgradable_trades_changed_event.subscribe(&on_num_upgradable_trades_changed_listener);
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
    TutorialBase::on_tutorial_show_event.subscribe(&on_tutorial_show_listener);
    Engine::KitTouches::on_press_event.subscribe(&on_press_listener);
    UIManager::on_ui_incent_redirect_event.subscribe(&on_incent_redirect_listener);
    WidgetHint::on_widget_hint_dismiss_event.subscribe(&on_widget_hint_dismiss_listener);
    WidgetLineageTab::on_tab_clicked_event.subscribe(&on_lineage_clicked_listener);
    WidgetLineageVorskIntroduction::on_vorsk_intro_clicked_event.subscribe(&on_lineage_clicked_listener);
}

void HintManager::remove_listeners() {
    BusinessSlot::on_business_unlocked_event.unsubscribe(&on_business_unlocked_listener);
    BusinessSlot::on_business_upgraded_event.unsubscribe(&on_business_upgraded_listener);
    BusinessSlot::on_economy_cycle_created_event.unsubscribe(&on_economy_cycle_created_listener);
    LuckyEventManager::on_lucky_event_available_event.unsubscribe(&on_lucky_event_available_listener);
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(&on_player_rank_changed_listener);
    PopupBase::on_popup_dismiss_event.unsubscribe(&on_popup_dismiss_listener);
    PopupBase::on_popup_show_event.unsubscribe(&on_popup_show_listener);
    Quest::on_quest_claimed_event.unsubscribe(&on_quest_claimed_listener);
    ScreenBase::on_screen_dismiss_event.unsubscribe(&on_screen_dismiss_listener);
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    TradeManager::on_num_upgradable_trades_changed_event.unsubscribe(&on_num_upgradable_trades_changed_listener);
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialBase::on_tutorial_show_event.unsubscribe(&on_tutorial_show_listener);
    Engine::KitTouches::on_press_event.unsubscribe(&on_press_listener);
    UIManager::on_ui_incent_redirect_event.unsubscribe(&on_incent_redirect_listener);
    WidgetHint::on_widget_hint_dismiss_event.unsubscribe(&on_widget_hint_dismiss_listener);
    WidgetLineageTab::on_tab_clicked_event.unsubscribe(&on_lineage_clicked_listener);
    WidgetLineageVorskIntroduction::on_vorsk_intro_clicked_event.unsubscribe(&on_lineage_clicked_listener);
}

void HintManager::on_business_unlocked_listener(BusinessSlot&) {
    dismiss_and_reset();
}

void HintManager::on_business_upgraded_listener(const BusinessSlot::UpgradeInfo&) {
    dismiss_and_reset();
}

void HintManager::on_economy_cycle_created_listener(BusinessSlot& slot, BusinessMaturationCycle, bool) {
    // Automated slots start cycles without the player. Counting those as activity would keep
    // taking the arrow down and restarting the wait.
    if (!slot.IsMaturationAutomated()) dismiss_and_reset();
}

void HintManager::on_lucky_event_available_listener(const LuckyEventManager::Event&) {
    // A quest-claim arrow gives way to the new event; other arrows stay.
    if (is_current(HintType::QuestClaim)) dismiss_and_reset();
}

// The old arrow goes in either case. Past the limit the heartbeat stops for good as far as this
// listener goes, since only setup starts it, and the inactivity waits are no longer restarted.
void HintManager::on_player_rank_changed_listener(WorldType, int, int rank, const Rewards&) {
    dismiss_active();
    s_cooldown_dismiss.clear();
    if (rank > heartbeat_rank_limit()) return stop_coroutine(s_heartbeat);
    reset_cooldown();
}

void HintManager::on_popup_dismiss_listener(const Engine::Ref<PopupBase>&) {
    // A reset time of zero or less means that no dismiss countdown has been set, and closing a
    // popup does not begin one.
    if (s_cooldown_dismiss.TimeReset() <= 0) return;
    if (is_map_active()) return s_cooldown_dismiss.clear();
    // Counts from the closing of the popup, so the time spent in it does not bring the dismiss
    // arrow sooner. On the map the countdown is dropped instead.
    s_cooldown_dismiss.start(TrelSettings::DismissScreenArrowTime(), true);
}

void HintManager::on_popup_show_listener(const Engine::Ref<PopupBase>&) {
    dismiss_and_reset();
    // Only a countdown that was already set is restarted; a popup opened without one leaves it
    // unset.
    if (s_cooldown_dismiss.TimeReset() > 0) s_cooldown_dismiss.start(TrelSettings::DismissScreenArrowTime(), true);
}

void HintManager::on_quest_claimed_listener(const std::shared_ptr<Quest>&) {
    dismiss_and_reset();
}

void HintManager::on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen) {
    // Leaving a core screen ends the countdown that was meant for it; closing other screens does
    // not.
    if (screen && screen->IsCoreScreen()) s_cooldown_dismiss.clear();
}

void HintManager::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    // Second half of the detour in show_hint. It has to come before dismiss_and_reset, and the
    // trade screen now being shown lets the arrow be created.
    if (s_forced_hint_type == HintType::Trade && screen && screen.as<ScreenTrade>())
        return show_hint(HintType::Trade, s_forced_hint_args);
    if (screen && screen.as<ScreenMap>()) s_cooldown_dismiss.clear();
    dismiss_and_reset();
}

// Reacts only when the last upgradable trade of the current world is gone, because the arrow then
// points at nothing. Changes in another world leave it alone.
void HintManager::on_num_upgradable_trades_changed_listener(WorldType world, int, int count) {
    if (count == 0 && world == WorldManager::CurrentWorld() && is_current(HintType::TradeAvailable))
        dismiss_and_reset();
}

// Off the map, the end of a tutorial starts the countdown to the dismiss arrow. A null tutorial
// matches neither of the two exceptions and starts it as well.
void HintManager::on_tutorial_dismiss_listener(const Engine::Ref<TutorialBase>& tutorial) {
    if (is_map_active()) return;
    const std::string_view name = tutorial ? std::string_view(tutorial->ClassName()) : std::string_view();
    if (name == TUTORIAL_ADVISOR_UPGRADE_MANUAL_01 || name == TUTORIAL_SHOP_02) return;
    s_cooldown_dismiss.start(TrelSettings::DismissScreenArrowTime(), true);
}

// A tutorial takes over the guidance, so both the arrow and a pending dismiss countdown go.
void HintManager::on_tutorial_show_listener(const Engine::Ref<TutorialBase>&) {
    dismiss_and_reset();
    s_cooldown_dismiss.clear();
}

void HintManager::on_press_listener(const Engine::Ref<Engine::SceneObject>&, bool) {
    // A forced arrow ends with the next press anywhere, while one chosen by the heartbeat stays
    // until another listener removes it.
    if (s_forced_hint_type != HintType::Invalid) dismiss_and_reset();
}

void HintManager::on_incent_redirect_listener(const IncentRequest&) {
    dismiss_and_reset();
}

// Serves two events, the lineage tab and the Vorsk introduction, which both pass a lineage.
void HintManager::on_lineage_clicked_listener(LineageType) {
    dismiss_and_reset();
}

// Clearing the forced kind lets the heartbeat choose again, and the restarted cooldowns keep that
// from happening at once.
void HintManager::on_widget_hint_dismiss_listener(const Hint& hint) {
    reset_cooldown();
    s_forced_hint_type = HintType::Invalid;
    s_forced_hint_args = {};
    // The handle is released only if the arrow is still the current one. After dismiss_active it
    // is not, and a newer arrow must not lose its handle to the end of an older one.
    if (hint && hint == CurrentHint()) std::exchange(s_current_hint, {}).release();
}

}  // namespace Trel
