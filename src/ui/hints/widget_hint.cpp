/*
 * Points one arrow at the node that a hint's kind resolves to, and keeps it there until that node
 * is gone. show() stores the request, looks the anchor up once, then sets depth and position
 * before the base class shows the widget. From then on each late update either follows that same
 * anchor or dismisses the arrow. The lookups walk from the live screens and HUD bars down to a
 * node, and a missing link on the way gives null, which means no target. The static s_shown and
 * the two events tell other widgets which arrow stands.
 */
#include "ui/hints/widget_hint.h"

#include <optional>

#include <glm/common.hpp>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_panel.h"
#include "engine/kit/widgets/kit_widget.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/businesses/business_slot.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/spine/helpers/trel_helper.h"
#include "ui/advisors/screen_advisor_collection.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/business/screen_trade.h"
#include "ui/business/widget_trade.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_button_selection.h"
#include "ui/hud/bars/hud_bottom.h"
#include "ui/hud/bars/hud_top.h"
#include "ui/hud/flyoffs/flyoffs.h"
#include "ui/lucky/widget_lucky_event_hud.h"
#include "ui/map/investors/widget_lineage_locked.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/panels/widget_map_business_locked.h"
#include "ui/map/screen/screen_map.h"
#include "ui/map/sockets/widget_business_socket.h"
#include "ui/map/tabs/widget_lineage_tab.h"
#include "ui/map/tabs/widget_lineage_tab_bar.h"
#include "ui/progression/quests/widget_quest.h"
#include "ui/progression/quests/widget_quest_hud.h"
#include "ui/progression/rankup/widget_rank_progress.h"

namespace Trel {

namespace {

// Turns a null component into a null node, so that a lookup can pass its result straight in
// without a test of its own.
template <class T>
WidgetHint::Node owner_of(const Engine::Ref<T>& component) {
    return component ? &component->Owner() : nullptr;
}

Engine::Ref<HUDBottom> hud_bottom() {
    return UIManager::HUDBottom().as<HUDBottom>();
}

/// Whether the map shows a city that is not open yet: its cover hides the quests and the panels of the map below it.
bool is_map_under_locked_city() {
    const auto map = ScreenManager::get<ScreenMap>();
    const auto bar = map ? map->WidgetLineageTabBar() : nullptr;
    return bar && bar->HasWidgetLineageLocked();
}

}  // namespace

// Without m_transform_prompt the arrow is never moved and ScreenRect() stays empty; both test it
// first.
void WidgetHint::describe(Engine::TypeInfo<WidgetHint>& type) {
    type.base<WidgetBase>().field("m_transform_prompt", &WidgetHint::m_transform_prompt);
}

// The order matters: get_anchor() reads the stored request, and take_depth() and follow_anchor()
// read the anchor. A request without a target is not refused here; the arrow's first active late
// update dismisses it.
void WidgetHint::show(const ShowData& show_data) {
    m_hint_type = show_data.HintType;
    m_business_slot = show_data.BusinessSlot;
    m_lineage_type = show_data.LineageType;
    m_advisor = show_data.Advisor;
    m_anchor = get_anchor();
    take_depth();
    // A pooled arrow still stands where it last pointed.
    follow_anchor();
    WidgetBase::show(false);
}

void WidgetHint::on_late_update() {
    WidgetBase::on_late_update();
    // A dismissal under way is left to run its course, and an arrow that is inactive in the scene
    // is neither moved nor dismissed here.
    if (IsDismissInProgress() || !Owner().IsActiveInHierarchy()) return;
    // Covers a kind that resolved to nothing as well as a target that has been hidden since. The
    // anchor is not looked up again, so the arrow goes rather than jumping to another node that
    // would now fit.
    if (!m_anchor || !m_anchor->IsActiveInHierarchy()) return dismiss(false);
    // The quest's entry can still be active beneath the cover, so the test above does not catch
    // this. get_anchor_quest_claim() refuses the same state at the start; this line handles a
    // locked city that is opened later.
    if (m_hint_type == Trel::HintType::QuestClaim && is_map_under_locked_city()) return dismiss(false);
    follow_anchor();
}

// Joins the rectangles of the enabled sprites below the prompt into one that encloses them. The
// optional marks that nothing has been joined yet; starting from a default Rect would pull that
// rectangle's own corners into the result.
Engine::Rect WidgetHint::ScreenRect() const {
    if (!m_transform_prompt || !Owner().IsActiveInHierarchy()) return {};
    std::optional<Engine::Rect> drawn;
    for (const auto& sprite : m_transform_prompt->get_components_in_children<Engine::KitWidget>()) {
        const Engine::Rect rect = sprite->ScreenRect();
        // Sprites without an area are left out, since their position alone would stretch the
        // result. Two that count, from (10, 10) to (30, 40) and from (20, 5) to (50, 30), give
        // (10, 5) to (50, 40).
        if (!sprite->IsEnabled() || rect.width <= 0 || rect.height <= 0) continue;
        drawn = drawn ? Engine::Rect::between(glm::min(drawn->Min(), rect.Min()), glm::max(drawn->Max(), rect.Max()))
                      : rect;
    }
    return drawn.value_or(Engine::Rect{});
}

// With no anchor the prompt keeps the position it had.
void WidgetHint::follow_anchor() {
    if (m_transform_prompt && m_anchor)
        m_transform_prompt->set_position(Engine::Vec3(TrelHelper::screen_position(m_anchor), 0));
}

void WidgetHint::take_depth() {
    const auto panel = Owner().get_component<Engine::KitPanel>();
    if (!panel) return;
    // Read once, before the first set_depth() below. A reused arrow may still carry the map's
    // depth from its last hint, and reading that again would lose the template's value. With a
    // template depth of 50 and a map at 10, a hint on the map gets 11 and the next one elsewhere
    // gets 50 again.
    if (!m_depth) m_depth = panel->Depth();
    const auto map = ScreenManager::get<ScreenMap>();
    const auto screen = map ? map->Owner().get_component<Engine::KitPanel>() : nullptr;
    bool is_on_map = false;
    // Climbs from the anchor through its parents until it meets the map screen's object or runs
    // out. Without a map, or a panel on it, the loop does not run and is_on_map stays false, which
    // is what keeps screen from being dereferenced as null below.
    for (const Engine::SceneObject* object = m_anchor.get(); screen && object && !is_on_map;
         object = object->Parent().get())
        is_on_map = object == &map->Owner();
    panel->set_depth(is_on_map ? screen->Depth() + 1 : *m_depth);
}

void WidgetHint::on_show_start() {
    WidgetBase::on_show_start();
    // Set before the show event is raised, so that a listener that asks Shown() gets this arrow.
    s_shown = this;
    // Its arrow points at what the player is to do next: no rising amount covers its head, which bobs by about a
    // quarter of its size. One that would rise onto it stops short of it, and one that lies on it plays on unseen. A
    // message that answers a tap shows all the same.
    constexpr float ARROW_BOB = 0.25f;
    FlyoffVertical::keep_amounts_from_under(m_transform_prompt, ARROW_BOB);
    on_widget_hint_show_event.raise(this);
    const bool is_advisor_kind =
        m_hint_type == Trel::HintType::AdvisorUpgradeRare || m_hint_type == Trel::HintType::AdvisorUpgradeCommon;
    if (!is_advisor_kind || !m_advisor) return;
    // Only an advisor collection that is already open is moved. If the advisor's card shifts with
    // it, the next late update brings the arrow along.
    if (const auto collection = ScreenManager::get<ScreenAdvisorCollection>()) collection->snap_to(m_advisor);
}

void WidgetHint::on_dismiss_start() {
    WidgetBase::on_dismiss_start();
    // Another arrow may have taken the place already, and the end of this one must not clear it:
    // if A shows, then B, the dismissal of A leaves B as the shown one.
    if (s_shown.get() == this) s_shown = nullptr;
    FlyoffVertical::forget(m_transform_prompt);
    on_widget_hint_dismiss_event.raise(this);
    // Comes last, so that the listeners above are handed an arrow that has not yet gone back to
    // the pool.
    return_to_pool(true);
}

void WidgetHint::on_pause_listener() {
    dismiss(false);
}

Engine::Ref<WidgetMapBusiness> WidgetHint::get_widget_map_business(const Trel::BusinessSlot* slot) {
    const auto map = ScreenManager::get<ScreenMap>();
    if (!map || !slot) return nullptr;
    return map->get_widget_map_business(slot).as<WidgetMapBusiness>();
}

// The kind alone picks the lookup, and several kinds share one; the slot, lineage or advisor comes
// from what show() stored. Kinds that are not listed, Invalid among them, have no target.
WidgetHint::Node WidgetHint::get_anchor() const {
    using enum Trel::HintType;
    switch (m_hint_type) {
        case AdvisorUpgradeCommon: return get_anchor_business_info();
        case AdvisorUpgradeRare: return get_anchor_advisor_upgrade(AdvisorRarityType::Rare);
        case Business00Produce:
        case BusinessProduce:
        case QuestCollectCurrencyLineage: return get_anchor_business_produce();
        case BusinessUnlock: return get_anchor_business_unlock();
        case BusinessUpgrade:
        case QuestSaveBusiness: return get_anchor_business_upgrade();
        case DismissUI: return get_anchor_dismiss_ui();
        case LineageCurrency:
        case LineageIntro: return get_anchor_lineage();
        case LuckyEvent: return get_anchor_lucky_event();
        case QuestClaim: return get_anchor_quest_claim();
        case QuestCollectCurrencyAdvisor: return get_anchor_business_milestone();
        case RankUp: return get_anchor_rank_up();
        case Trade: return get_anchor_trade();
        case TradeAvailable: return get_anchor_trade_available();
        case UnlockLineage: return get_anchor_unlock_lineage();
        default: return nullptr;
    }
}

WidgetHint::Node WidgetHint::get_anchor_business_info() const {
    const auto panel = get_widget_map_business(m_business_slot);
    return panel ? owner_of(panel->ButtonBusinessInfo()) : nullptr;
}

WidgetHint::Node WidgetHint::get_anchor_advisor_upgrade(AdvisorRarityType) const {
    // An open collection decides the result by itself: if it has no card for the advisor, the
    // answer is null and not the HUD button. That button serves only while the collection is
    // closed and the map is up.
    if (const auto collection = ScreenManager::get<ScreenAdvisorCollection>()) {
        const auto card = collection->get_widget_advisor(m_advisor);
        return card ? card->AnchorHint() : nullptr;
    }
    if (!ScreenManager::get<ScreenMap>()) return nullptr;
    const auto hud = hud_bottom();
    return hud && hud->WidgetButtonAdvisors() ? hud->WidgetButtonAdvisors()->AnchorHint() : nullptr;
}

WidgetHint::Node WidgetHint::get_anchor_business_produce() const {
    const auto panel = get_widget_map_business(m_business_slot);
    // Tested first because front() on an empty list is undefined. A card without a produce button
    // therefore gets no arrow, even if it names a hint point.
    if (!panel || panel->ButtonProduce().empty()) return nullptr;
    // The point of the button that the card names, where an arrow at the button's middle would stand over the
    // business's name and level.
    if (panel->AnchorHintProduce()) return panel->AnchorHintProduce();
    return owner_of(panel->ButtonProduce().front());
}

WidgetHint::Node WidgetHint::get_anchor_business_unlock() const {
    const auto map = ScreenManager::get<ScreenMap>();
    if (!map || !m_business_slot) return nullptr;
    // Asks the map directly, because the static get_widget_map_business() turns a panel of another
    // type into null, and those are the ones wanted here. With no panel at all, the arrow falls
    // back to the building at the slot's socket; a panel of neither type below gives no target.
    const auto panel = map->get_widget_map_business(m_business_slot);
    if (!panel) {
        const auto socket = map->get_widget_business_socket(m_business_slot);
        return socket ? socket->AnchorBuilding() : nullptr;
    }
    if (const auto venture = panel.as<WidgetMapNewBusinessVenture>()) return owner_of(venture->ButtonUnlock());
    if (const auto locked = panel.as<WidgetMapBusinessLocked>()) return locked->AnchorHint();
    return nullptr;
}

WidgetHint::Node WidgetHint::get_anchor_business_upgrade() const {
    const auto panel = get_widget_map_business(m_business_slot);
    if (!panel) return nullptr;
    // The point of the button that the card names, where an arrow at the button's middle would stand over its price.
    if (panel->AnchorHintBuy()) return panel->AnchorHintBuy();
    return owner_of(panel->ButtonBuy());
}

WidgetHint::Node WidgetHint::get_anchor_dismiss_ui() const {
    // An active popup goes before the screen, and its answer is final even when it has no dismiss
    // button. The map gives no target, so with only the map up this kind shows no arrow.
    if (const auto popup = PopupManager::get_active()) return popup->TransformButtonDismiss();
    const auto screen = ScreenManager::get_active();
    if (!screen || screen.as<ScreenMap>()) return nullptr;
    return screen->TransformButtonDismiss();
}

WidgetHint::Node WidgetHint::get_anchor_lineage() const {
    const auto map = ScreenManager::get<ScreenMap>();
    const auto tab = map ? map->get_lineage_tab(m_lineage_type) : nullptr;
    return tab ? tab->AnchorHint() : nullptr;
}

WidgetHint::Node WidgetHint::get_anchor_lucky_event() const {
    const auto map = ScreenManager::get<ScreenMap>();
    const auto hud = map ? map->WidgetLuckyEventHUD().as<WidgetLuckyEventHUD>() : nullptr;
    return hud ? hud->TransformButton() : nullptr;
}

WidgetHint::Node WidgetHint::get_anchor_quest_claim() const {
    const auto& quests = QuestManager::CurrentWorldSpecific();
    if (!quests) return nullptr;
    const auto& active = quests->get_quests_active();
    // Takes the first quest in the active list that is complete and unclaimed. Later ones are not
    // tried, so if that quest has no entry in the HUD, the result is null.
    const auto found = std::ranges::find_if(active, [](const std::shared_ptr<Quest>& quest) {
        return quest && quest->IsComplete() && !quest->IsClaimed();
    });
    if (found == active.end() || is_map_under_locked_city()) return nullptr;
    const auto map = ScreenManager::get<ScreenMap>();
    if (!map || !map->WidgetQuestHUD()) return nullptr;
    // The entry's claim button where it names one, which an arrow at the middle of a tall card would stand over.
    const auto entry = map->WidgetQuestHUD()->get_widget(*found);
    if (entry && entry->AnchorHintClaim()) return entry->AnchorHintClaim();
    return owner_of(entry);
}

WidgetHint::Node WidgetHint::get_anchor_business_milestone() const {
    const auto panel = get_widget_map_business(m_business_slot);
    // As with the produce buttons, the empty list must be ruled out before front().
    if (!panel || panel->ButtonMilestone().empty()) return nullptr;
    return owner_of(panel->ButtonMilestone().front());
}

WidgetHint::Node WidgetHint::get_anchor_rank_up() const {
    const auto hud = UIManager::HUDTop().as<HUDTop>();
    const auto progress = hud ? hud->WidgetRankProgress() : nullptr;
    return progress ? progress->AnchorHint() : nullptr;
}

// Needs the trade screen to be open, and points at the trade of the stored lineage there;
// get_anchor_trade_available() points at the HUD's trade button instead.
WidgetHint::Node WidgetHint::get_anchor_trade() const {
    const auto trade = ScreenManager::get<ScreenTrade>();
    const auto widget = trade ? trade->get_widget_trade(m_lineage_type) : nullptr;
    return widget ? widget->AnchorHint() : nullptr;
}

WidgetHint::Node WidgetHint::get_anchor_trade_available() const {
    const auto hud = hud_bottom();
    return hud && hud->WidgetButtonTrade() ? hud->WidgetButtonTrade()->AnchorHint() : nullptr;
}

WidgetHint::Node WidgetHint::get_anchor_unlock_lineage() const {
    const auto map = ScreenManager::get<ScreenMap>();
    const auto bar = map ? map->WidgetLineageTabBar() : nullptr;
    const auto locked = bar ? bar->WidgetLineageLocked() : nullptr;
    return locked ? locked->AnchorHint() : nullptr;
}

}  // namespace Trel
