/*
 * Runs the bar at the foot of the map: it deals the world's lineages out to the tabs, decides
 * which buttons show, and covers the map with a panel while the lineage on screen has never been
 * unlocked. populate comes first, since refresh stops early until a world is set; rank and quest
 * events then call refresh again. The panel loads asynchronously and passes from a handle to a
 * reference once it arrives. A mutex keeps the hint banner away while that panel, a new business
 * venture or the Vorsk introduction holds it.
 */
#include "ui/map/tabs/widget_lineage_tab_bar.h"

#include <cstdlib>

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_widget.h"
#include "framework/config/ab_variables.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/guidance/quests/quest.h"
#include "game/spine/main/main_state.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hints/widget_hint_banner.h"
#include "ui/hud/flyoffs/flyoffs.h"
#include "ui/hud/motion/animation_helper.h"
#include "ui/map/city/widget_map_transport.h"
#include "ui/map/investors/widget_lineage_locked.h"
#include "ui/map/investors/widget_lineage_vorsk.h"
#include "ui/map/panels/widget_map_business_locked.h"
#include "ui/map/screen/screen_map.h"
#include "ui/map/tabs/widget_lineage_tab.h"

namespace Trel {

// Built on the first call, as a function-local static, so it does not depend on the start-up order
// of other statics. refresh_business_purchase_type turns Invalid away, so that entry does not
// reach the label by that path.
const std::map<BusinessPurchaseType, std::string>& WidgetLineageTabBar::BUSINESS_PURCHASE_TYPE_LOCALIZATION_KEYS() {
    static const std::map<BusinessPurchaseType, std::string> KEYS = {
        {BusinessPurchaseType::Invalid, "Invalid"},
        {BusinessPurchaseType::One, "LABEL_BUSINESS_PURCHASE_ONE_X"},
        {BusinessPurchaseType::TenPercent, "LABEL_BUSINESS_PURCHASE_TEN_PERCENT"},
        {BusinessPurchaseType::FiftyPercent, "LABEL_BUSINESS_PURCHASE_FIFTY_PERCENT"},
        {BusinessPurchaseType::Max, "LABEL_BUSINESS_PURCHASE_MAX"}};
    return KEYS;
}

// The strings are separate from the identifiers, so renaming a member in C++ does not rename what
// is registered here; the two have to be kept in step by hand.
void WidgetLineageTabBar::describe(Engine::TypeInfo<WidgetLineageTabBar>& type) {
    type.base<WidgetBase>()
        .field("m_lineage_tabs", &WidgetLineageTabBar::m_lineage_tabs)
        .field("m_lineage_tabs_table", &WidgetLineageTabBar::m_lineage_tabs_table)
        .field("m_anchor", &WidgetLineageTabBar::m_anchor)
        .field("m_display_purchase_type", &WidgetLineageTabBar::m_display_purchase_type)
        .field("m_label_business_purchase_type", &WidgetLineageTabBar::m_label_business_purchase_type)
        .field("m_display_bidding_game", &WidgetLineageTabBar::m_display_bidding_game)
        .field("m_display_dismiss_lineage_locked", &WidgetLineageTabBar::m_display_dismiss_lineage_locked)
        .field("m_widget_hint_banner", &WidgetLineageTabBar::m_widget_hint_banner)
        .field("m_animation_lineage_welcome", &WidgetLineageTabBar::m_animation_lineage_welcome)
        .field("m_label_lineage_name", &WidgetLineageTabBar::m_label_lineage_name)
        .field("m_label_welcome", &WidgetLineageTabBar::m_label_welcome)
        .field("m_icon_lineage", &WidgetLineageTabBar::m_icon_lineage)
        .field("m_icon_lineage_currency", &WidgetLineageTabBar::m_icon_lineage_currency)
        .field("m_resource_id_widget_lineage_locked", &WidgetLineageTabBar::m_resource_id_widget_lineage_locked)
        .method("on_dismiss_widget_lineage_locked", &WidgetLineageTabBar::on_dismiss_widget_lineage_locked)
        .method("on_purchase_type_click", &WidgetLineageTabBar::on_purchase_type_click);
}

void WidgetLineageTabBar::on_create() {
    WidgetBase::on_create();
    // Read here, before refresh first moves the anchor. populate works out the festival offset
    // from this value, and one read later could already contain the festival's shift, which would
    // then be added twice.
    if (m_anchor) m_offset_main = m_anchor->PixelOffset();
    // Read once, so a change of the variable while the bar exists does not reach refresh.
    m_is_purchase_toggle_enabled = Ostrik::ABVariables::PURCHASE_TOGGLE_BUTTON_ENABLED->Value();
}

Mutex& WidgetLineageTabBar::MutexHintBanner() {
    // Made on first use, by whichever listener, refresh or outside caller needs it first. Later
    // calls get the same object, so the latches of all holders meet in one place.
    if (!m_mutex_hint_banner)
        m_mutex_hint_banner.emplace(this, Engine::Action<bool>{this, &WidgetLineageTabBar::toggle_hint_banner});
    return *m_mutex_hint_banner;
}

// The order matters: the world is set first because refresh and the unlock checks read it, and the
// tabs get their lineages before refresh runs, so that it works on the new set.
void WidgetLineageTabBar::populate(Trel::WorldType world_type, int festival_offset, Trel::LineageType lineage_type) {
    m_world_type = world_type;
    const auto lineages = LineageEnums::get_lineages(world_type);
    // A tab past the end of the list is given Invalid, so that it does not keep a lineage of the
    // world shown before. With five tabs and three lineages, indices 3 and 4 get Invalid.
    for (std::size_t i = 0; i < m_lineage_tabs.size(); ++i) {
        if (m_lineage_tabs[i])
            m_lineage_tabs[i]->populate_async(i < lineages.size() ? lineages[i] : Trel::LineageType::Invalid);
    }
    refresh_hint_banner();
    // The quest HUD gives the festival its room by moving its quests down, so its offset may come negative; the bar
    // goes up by as much either way, clear of the bottom bar.
    m_offset_festival = {m_offset_main.x, m_offset_main.y + static_cast<float>(std::abs(festival_offset))};
    // The festival offset has to be ready by now, since refresh applies it to the anchor. With a
    // main offset of y 20 and a festival offset of -150 the bar sits at y 170 during the festival,
    // and +150 gives the same.
    refresh();
    // Remembers where navigate_backwards is to return to. A locked lineage on screen leaves the
    // old value standing, which is what makes the way back possible.
    if (LineageManager::is_unlocked(m_world_type, ScreenMap::LineageType()))
        m_lineage_current_unlocked = ScreenMap::LineageType();
    // Passing Invalid asks for no welcome. When the conditions are not met the banner is switched
    // off, so that one left from an earlier populate does not stay on the map.
    if (lineage_type != Trel::LineageType::Invalid &&
        LineageManager::is_unlocked(m_world_type, ScreenMap::LineageType()) && m_animation_lineage_welcome) {
        show_lineage_welcome(lineage_type);
    } else if (m_animation_lineage_welcome) {
        m_animation_lineage_welcome->Owner().set_active(false);
    }
}

void WidgetLineageTabBar::refresh() {
    WidgetBase::refresh();
    // Before populate there is no world to put to the unlock queries below, so the tabs, buttons
    // and panel stay as they are.
    if (m_world_type == Trel::WorldType::Invalid) return;
    for (const auto& tab : m_lineage_tabs) {
        if (tab) tab->refresh();
    }
    // Comes after the loop, so that the table lays out the tabs in their refreshed state.
    if (m_lineage_tabs_table) m_lineage_tabs_table->reposition();

    // Asks whether the lineage was ever unlocked, not whether it is unlocked now. One that was
    // open before keeps its buttons and gets no locked panel, even at a time when is_unlocked says
    // no.
    const bool ever = LineageManager::has_ever_unlocked(m_world_type, ScreenMap::LineageType());
    refresh_widget_lineage_locked(ever);
    if (m_anchor) m_anchor->set_pixel_offset(WorldManager::IsCurrentWorldMain() ? m_offset_main : m_offset_festival);

    if (m_display_bidding_game)
        m_display_bidding_game->set_active(ever && WorldManager::IsCurrentWorldMain() &&
                                           BiddingMinigameManager::IsUnlocked());

    // Two ways lead to the toggle, both behind the unlock and the A/B variable: the second session
    // or later together with main rank 2 or more, or the setting's own check for the main world.
    // Session 3 at rank 2 is enough by itself; session 1 at rank 5, or session 3 at rank 1,
    // depends on the setting.
    const bool toggle = ever && m_is_purchase_toggle_enabled &&
                        ((MainState::Session() >= 2 && PlayerRankManager::get_rank(Trel::WorldType::Main) >= 2) ||
                         TrelSettings::UnlockQuestPurchaseTypeButton().is_above(Trel::WorldType::Main));
    if (m_display_purchase_type) m_display_purchase_type->set_active(toggle);
    // The reverse of the buttons above: the way out is offered just while the lineage on screen
    // has never been unlocked.
    if (m_display_dismiss_lineage_locked) m_display_dismiss_lineage_locked->set_active(!ever);
}

// Covers both stages, loading and in place. A finished handle does not count, so a load that ended
// without a panel does not block the next attempt.
bool WidgetLineageTabBar::HasWidgetLineageLocked() const {
    return m_widget_lineage_locked ||
           (m_widget_lineage_locked_handle.IsValid() && !m_widget_lineage_locked_handle.IsDone());
}

// A panel that is still loading counts as there: a second refresh meanwhile would make a second panel, and the first
// would cover the map for good.
void WidgetLineageTabBar::refresh_widget_lineage_locked(bool is_ever_unlocked) {
    // One panel serves whichever locked lineage is on screen, so a panel in place is filled anew.
    // A load under way is left alone, as it asks for the lineage when it arrives. With neither, a
    // load is started.
    if (!is_ever_unlocked) {
        if (m_widget_lineage_locked) {
            m_widget_lineage_locked->populate_async(ScreenMap::LineageType());
            latch_widget_lineage_locked();
        } else if (!HasWidgetLineageLocked()) {
            // Not awaited, so refresh carries on while the panel loads. If the token is cancelled
            // meanwhile, the panel goes back to the pool on arrival and is not shown.
            create_widget_lineage_locked_async(CancellationSourceDisable().token());
        }
        return;
    }
    if (!m_widget_lineage_locked) {
        // Unlocked while its panel was still loading: the panel is given back as soon as it arrives.
        if (HasWidgetLineageLocked()) ResourceBaseHelper::return_to_pool(m_widget_lineage_locked_handle);
        // Clearing the member also tells the waiting coroutine that its load was given up, because
        // its own copy of the handle no longer matches.
        m_widget_lineage_locked_handle = {};
        return;
    }
    // Rank and quest events can bring another refresh while the panel is closing; the dismissal
    // under way is left to finish and is not started over.
    if (m_widget_lineage_locked->IsDismissInProgress()) return;
    const BusinessSlot* slot = m_widget_lineage_locked->BusinessSlot();
    // The closing animation is for a panel that still shows the lineage on screen, as after an
    // unlock. When the player has moved to another lineage, or the panel has no slot, it is
    // skipped.
    const bool skip_tweens = !slot || slot->LineageType() != ScreenMap::LineageType();
    m_widget_lineage_locked->dismiss(skip_tweens);
}

// What follows the co_await may run much later, with another lineage on screen or the bar
// disabled. So the code checks again that this load is still the current one, that the token is
// live, that a panel came and that the lineage on screen is still locked, before it shows
// anything.
Engine::Task<> WidgetLineageTabBar::create_widget_lineage_locked_async(Engine::CancellationToken cancel_token) {
    const Node parent = Owner().Parent();
    m_widget_lineage_locked_handle =
        ResourceManager::create_async<Trel::WidgetLineageLocked>(m_resource_id_widget_lineage_locked, parent);
    if (!m_widget_lineage_locked_handle.IsValid()) co_return;
    // A copy, because refresh or return_to_pool may clear the member during the wait, and a later
    // refresh may put a new load in its place. Comparing the two afterwards shows whether this
    // load is still the one wanted.
    const auto handle = m_widget_lineage_locked_handle;
    const Engine::Ref<Trel::WidgetLineageLocked> panel = co_await handle;
    if (handle != m_widget_lineage_locked_handle || cancel_token.is_cancelled()) {
        ResourceBaseHelper::return_to_pool(handle);
        co_return;
    }
    // Cleared ahead of the checks below, so that each way out of them leaves no spent handle
    // behind.
    m_widget_lineage_locked_handle = {};
    if (!panel) co_return;
    // The player may have unlocked the lineage or switched to an open one during the load without
    // a refresh that withdrew the handle. The panel would then cover an open lineage.
    if (LineageManager::has_ever_unlocked(m_world_type, ScreenMap::LineageType())) {
        panel->return_to_pool(true);
        co_return;
    }
    // Stored before the latch, because latch_widget_lineage_locked reads the member.
    m_widget_lineage_locked = panel;
    // It covers the map, but not the bar, whose control leads away from it.
    panel->Owner().set_sibling_index(Owner().SiblingIndex());
    panel->Owner().set_active(true);
    // Asks for the lineage now and not at the start of the load. If the player went from one
    // locked lineage to another meanwhile, the panel is filled for the second.
    panel->populate_async(ScreenMap::LineageType());
    latch_widget_lineage_locked();
}

// The key is the panel's owner, the same one that the dismiss listener releases. The panel must be
// set before the call.
void WidgetLineageTabBar::latch_widget_lineage_locked() {
    MutexHintBanner().latch(&m_widget_lineage_locked->Owner());
}

// The panel is created under the bar's parent, not under the bar, so it does not leave along with
// the bar and has to be given back here. A load under way is given back too, and clearing its
// handle makes the waiting coroutine drop the result.
void WidgetLineageTabBar::return_to_pool(bool send_to_recycling) {
    if (m_widget_lineage_locked) m_widget_lineage_locked->return_to_pool(send_to_recycling);
    m_widget_lineage_locked = nullptr;
    ResourceBaseHelper::return_to_pool(m_widget_lineage_locked_handle, send_to_recycling);
    m_widget_lineage_locked_handle = {};
    WidgetBase::return_to_pool(send_to_recycling);
}

void WidgetLineageTabBar::refresh_business_purchase_type(BusinessPurchaseType business_purchase_type) {
    const auto& keys = BUSINESS_PURCHASE_TYPE_LOCALIZATION_KEYS();
    const auto found = keys.find(business_purchase_type);
    // Invalid, or a type without a key, leaves the label with its earlier text.
    if (found == keys.end() || business_purchase_type == BusinessPurchaseType::Invalid) return;
    UIHelper::set_value(m_label_business_purchase_type, Engine::Localization::Get(found->second));
}

void WidgetLineageTabBar::pulse_tab(Trel::LineageType lineage_type) {
    if (const Tab tab = get_tab(lineage_type)) tab->pulse();
}

// Gives the first match, or an empty reference, which callers have to test before use.
WidgetLineageTabBar::Tab WidgetLineageTabBar::get_tab(Trel::LineageType lineage_type) const {
    for (const auto& tab : m_lineage_tabs) {
        if (tab && tab->LineageType() == lineage_type) return tab;
    }
    return {};
}

void WidgetLineageTabBar::show_lineage_welcome(Trel::LineageType lineage_type) {
    // Lineages of other worlds get no welcome, which is why the map's name below can be asked for
    // with the main world fixed.
    if (LineageEnums::get_world(lineage_type) != Trel::WorldType::Main || !m_animation_lineage_welcome) return;
    const int rank = PlayerRankManager::get_rank(WorldManager::CurrentWorld());
    UIHelper::set_value(m_label_lineage_name, LineageManager::get_display_name(lineage_type));
    UIHelper::set_value(m_label_welcome, Engine::Localization::Format("PHRASE_WELCOME_TO",
                                                                      LineageManager::get_map_display_name(
                                                                          Trel::WorldType::Main, lineage_type, rank)));
    m_animation_lineage_welcome->Owner().set_active(true);
    AnimationHelper::reset(m_animation_lineage_welcome);
    const Trel::WorldType world = LineageEnums::get_world(lineage_type);
    const SpriteInfo lineage_sprite =
        ThemeManagerTrel::get_sprite_info_icon(world, LineageManager::get_sprite_name(lineage_type));
    UIHelper::set_sprite(m_icon_lineage, lineage_sprite);
    if (m_icon_lineage_currency) {
        const CurrencyType currency = LineageManager::get_currency(lineage_type);
        m_icon_lineage_currency->set_sprite(
            ThemeManagerTrel::get_sprite_info_icon(world, CurrencyManager::get_sprite_name(currency)));
    }
    // Played last, once the texts and icons are in, so that the banner does not start with those
    // of a lineage welcomed earlier.
    AnimationHelper::play(m_animation_lineage_welcome, m_animation_lineage_welcome->Clip());
}

// Goes from a locked lineage to the last unlocked one by acting as a tap on its tab. It returns
// false when no locked panel is showing or no unlocked lineage is remembered. Otherwise it returns
// true, even if no tab carries that lineage.
bool WidgetLineageTabBar::navigate_backwards() {
    if (!m_widget_lineage_locked || !m_widget_lineage_locked->IsShowing() ||
        m_lineage_current_unlocked == Trel::LineageType::Invalid)
        return false;
    if (const Tab tab = get_tab(m_lineage_current_unlocked)) tab->on_tab_clicked();
    return true;
}

// The result is dropped: with nothing to go back to, the tap has no effect.
void WidgetLineageTabBar::on_dismiss_widget_lineage_locked() {
    navigate_backwards();
}

// The bar keeps no purchase type of its own. It reports the tap, and its label changes when
// refresh_business_purchase_type is called.
void WidgetLineageTabBar::on_purchase_type_click() {
    SoundManager::play_sound(SoundType::BusinessPercentPurchaseToggle);
    on_purchase_type_click_event.raise();
}

// Serves as the mutex's callback and, through refresh_hint_banner, as a plain refresh. The banner
// shows when nothing holds the lock and a hint is available; either condition failing dismisses
// it.
void WidgetLineageTabBar::toggle_hint_banner(bool is_locked) {
    if (!m_widget_hint_banner) return;
    if (is_locked || !WidgetHintBanner::IsAvailable()) return m_widget_hint_banner->dismiss(false);
    m_widget_hint_banner->show(false);
}

// Reads the mutex's present state, for moments when the banner's availability may have changed
// without a latch or a release, such as a business unlock being seen.
void WidgetLineageTabBar::refresh_hint_banner() {
    toggle_hint_banner(MutexHintBanner().IsLocked());
}

// Nodes that are not set, or that carry no KitWidget, are left out. add_listeners and
// remove_listeners both walk this list, so it has to give the same widgets each time; one that
// dropped out in between would stay registered as a cover.
std::vector<Engine::Ref<Engine::KitWidget>> WidgetLineageTabBar::foot_widgets() const {
    std::vector<Engine::Ref<Engine::KitWidget>> found;
    const Node tabs = m_lineage_tabs_table ? m_lineage_tabs_table->Owner().Parent() : nullptr;
    for (const Node& node : {tabs, m_display_purchase_type, m_display_dismiss_lineage_locked, m_display_bidding_game}) {
        if (const auto widget = node ? node->get_component<Engine::KitWidget>() : nullptr) found.push_back(widget);
    }
    return found;
}

void WidgetLineageTabBar::add_listeners() {
    WidgetBase::add_listeners();
    // The trucks drive on behind the bar; their loads rise above it, or go out of sight with them.
    // The amounts that the city earns stop short of the bar, the pitch button and its pill, or rise unseen behind
    // them; what a tab's counter gains rises from the tab in sight.
    for (const auto& widget : foot_widgets()) {
        WidgetMapTransport::keep_out_from_under(widget);
        FlyoffVertical::keep_amounts_from_under(Node(&widget->Owner()), 0, true);
    }
    BusinessSlot::on_business_unlock_seen_event.subscribe(this, &WidgetLineageTabBar::on_business_unlock_seen_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(this,
                                                              &WidgetLineageTabBar::on_player_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.subscribe(
        this, &WidgetLineageTabBar::on_player_rank_progress_changed_listener);
    Quest::on_quest_claimed_event.subscribe(this, &WidgetLineageTabBar::on_quest_claimed_listener);
    WidgetMapNewBusinessVenture::on_widget_map_new_business_venture_shown_event.subscribe(
        this, &WidgetLineageTabBar::on_widget_map_new_business_venture_show_listener);
    WidgetMapNewBusinessVenture::on_widget_map_new_business_venture_dismiss_event.subscribe(
        this, &WidgetLineageTabBar::on_widget_map_new_business_venture_dismiss_listener);
    WidgetLineageVorskIntroduction::on_vorsk_intro_show_event.subscribe(
        this, &WidgetLineageTabBar::on_vorsk_intro_show_listener);
    WidgetLineageVorskIntroduction::on_vorsk_intro_dismiss_event.subscribe(
        this, &WidgetLineageTabBar::on_vorsk_intro_dismiss_listener);
    Trel::WidgetLineageLocked::on_widget_lineage_locked_dismiss_event.subscribe(
        this, &WidgetLineageTabBar::on_widget_lineage_locked_dismiss_listener);
}

// Mirrors add_listeners one for one. A subscription added there needs its counterpart here, or the
// event would go on calling a bar that has stopped listening.
void WidgetLineageTabBar::remove_listeners() {
    WidgetBase::remove_listeners();
    for (const auto& widget : foot_widgets()) {
        WidgetMapTransport::forget_cover(widget);
        FlyoffVertical::forget(Node(&widget->Owner()));
    }
    BusinessSlot::on_business_unlock_seen_event.unsubscribe(this,
                                                            &WidgetLineageTabBar::on_business_unlock_seen_listener);
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(this,
                                                                &WidgetLineageTabBar::on_player_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(
        this, &WidgetLineageTabBar::on_player_rank_progress_changed_listener);
    Quest::on_quest_claimed_event.unsubscribe(this, &WidgetLineageTabBar::on_quest_claimed_listener);
    WidgetMapNewBusinessVenture::on_widget_map_new_business_venture_shown_event.unsubscribe(
        this, &WidgetLineageTabBar::on_widget_map_new_business_venture_show_listener);
    WidgetMapNewBusinessVenture::on_widget_map_new_business_venture_dismiss_event.unsubscribe(
        this, &WidgetLineageTabBar::on_widget_map_new_business_venture_dismiss_listener);
    WidgetLineageVorskIntroduction::on_vorsk_intro_show_event.unsubscribe(
        this, &WidgetLineageTabBar::on_vorsk_intro_show_listener);
    WidgetLineageVorskIntroduction::on_vorsk_intro_dismiss_event.unsubscribe(
        this, &WidgetLineageTabBar::on_vorsk_intro_dismiss_listener);
    Trel::WidgetLineageLocked::on_widget_lineage_locked_dismiss_event.unsubscribe(
        this, &WidgetLineageTabBar::on_widget_lineage_locked_dismiss_listener);
}

void WidgetLineageTabBar::on_business_unlock_seen_listener(BusinessSlot&) {
    refresh_hint_banner();
}
// The event's values are ignored, because refresh asks the managers for the present state itself.
void WidgetLineageTabBar::on_player_rank_changed_listener(Trel::WorldType, int, int, Rewards) {
    refresh();
}
void WidgetLineageTabBar::on_player_rank_progress_changed_listener(Trel::WorldType, int) {
    refresh();
}
void WidgetLineageTabBar::on_quest_claimed_listener(std::shared_ptr<Quest>) {
    refresh();
}

// The event carries no widget, so the owner to latch is taken from Current(). Without a current
// venture nothing is latched.
void WidgetLineageTabBar::on_widget_map_new_business_venture_show_listener() {
    if (const auto current = WidgetMapNewBusinessVenture::Current()) MutexHintBanner().latch(&current->Owner());
}

// Releases the key that the show listener latched, which relies on Current() still giving the same
// widget when this event is raised.
void WidgetLineageTabBar::on_widget_map_new_business_venture_dismiss_listener() {
    if (const auto current = WidgetMapNewBusinessVenture::Current()) MutexHintBanner().release(&current->Owner());
}

void WidgetLineageTabBar::on_vorsk_intro_show_listener(
    const Engine::Ref<Trel::WidgetLineageVorskIntroduction>& widget) {
    if (widget) MutexHintBanner().latch(&widget->Owner());
}

void WidgetLineageTabBar::on_vorsk_intro_dismiss_listener(
    const Engine::Ref<Trel::WidgetLineageVorskIntroduction>& widget) {
    if (widget) MutexHintBanner().release(&widget->Owner());
}

void WidgetLineageTabBar::on_widget_lineage_locked_dismiss_listener(
    const Engine::Ref<Trel::WidgetLineageLocked>& widget) {
    // The event is static and shared, so it may concern a panel that is not this bar's. Such a
    // panel is neither released nor returned here.
    if (!widget || widget != m_widget_lineage_locked) return;
    // Released while the panel is still held, since its owner is the key; after the return to the
    // pool the bar has no more claim on it.
    MutexHintBanner().release(&widget->Owner());
    // Welcomes the lineage on screen at this moment, which need not be the one the panel was made
    // for.
    show_lineage_welcome(ScreenMap::LineageType());
    widget->return_to_pool(true);
    // With the member empty, the next refresh on a locked lineage loads a new panel.
    m_widget_lineage_locked = nullptr;
}

}  // namespace Trel
