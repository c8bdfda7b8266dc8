// The buy button of a business's card: how many levels a tap buys, the warning before an upgrade that pays little,
// hold-to-buy, and the price shown while the button is pressed.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/kit/input/kit_touches.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_widget.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/text/string_helper.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/map/panels/widget_business_purchase_cost.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/screen/screen_map.h"
#include "ui/progression/quests/widget_quest.h"
#include "ui/progression/quests/widget_quest_hud.h"

namespace Trel {

using Ostrik::CoroutineHelper;

// Buying

double WidgetMapBusiness::get_num_purchases_on_buy() const {
    // The count follows the purchase type chosen on the map screen. With 37 purchases available,
    // ten percent gives 3 and fifty percent 18. With 4 available, ten percent floors to 0 and is
    // raised to 1, so an available business yields at least one purchase. No slot or nothing
    // available gives 0.
    const auto* slot = BusinessSlot();
    if (!slot) return 0;
    const double available = slot->get_num_purchases_available();
    if (available <= 0) return 0;
    switch (ScreenMap::BusinessPurchaseType()) {
        case BusinessPurchaseType::One: return 1;
        case BusinessPurchaseType::TenPercent: return std::max(1.0, std::floor(available * 0.1));
        case BusinessPurchaseType::FiftyPercent: return std::max(1.0, std::floor(available * 0.5));
        default: return available;
    }
}

void WidgetMapBusiness::refresh_buy_button() {
    // Cleared before the work, so a request for a refresh that arrives later sets the flag anew.
    m_is_buy_button_dirty = false;
    const double count = get_num_purchases_on_buy();
    if (m_widget_button_buy) m_widget_button_buy->set_is_available(count > 0);
    if (m_widget_purchase_cost && m_widget_purchase_cost->Owner().IsActiveInHierarchy())
        m_widget_purchase_cost->refresh();
    // With nothing to buy the label still reads as one purchase, while the button itself has been
    // set unavailable by the same count of 0.
    UIHelper::set_value(m_label_buy, Engine::Localization::Format("LABEL_BUSINESS_PURCHASE",
                                                                  StringHelper::build_string(count > 0 ? count : 1)));
}

// A negative count means "take the amount from the selected purchase type"; the button handlers
// pass -1 for this. Returns false when nothing was bought, which the hold routine uses to leave
// its speeding-up phase.
bool WidgetMapBusiness::purchase(double num_purchases) {
    auto* slot = BusinessSlot();
    if (!slot || !Owner().IsActiveInHierarchy()) return false;
    // This one slot can't be upgraded before its tutorial has started. The hold routine repeats
    // the same test, so that a hold doesn't enter its multi-purchase state while purchases are
    // still refused.
    if (slot->SlotID() == BusinessSlotID::BusinessSlot00_01 &&
        !TutorialManager::has_started("TutorialBusiness01Upgrade_00"))
        return false;
    const double count = num_purchases < 0 ? get_num_purchases_on_buy() : num_purchases;
    if (count < 1) return false;
    // The popup receives the slot and the resolved count, and nothing is bought on this path. A
    // caller sees the same false as for a refused purchase.
    if (is_inefficient_upgrade()) {
        PopupManager::show(PopupID::from_name("PopupBusinessUpgradeWarning"), {slot, count});
        return false;
    }
    const bool is_purchased = slot->purchase(count, false);
    SoundManager::play_sound(SoundType::BusinessUpgrade);
    return is_purchased;
}

// The checks run from cheap exclusions to quest analysis, and the first one that decides returns.
// Position in the lineage is judged first, then rank, then the lineages that active and coming
// quests ask for. Returning true makes purchase show the warning instead of buying.
bool WidgetMapBusiness::is_inefficient_upgrade() const {
    const auto* slot = BusinessSlot();
    if (!slot) return false;
    if (!Ostrik::ABVariables::UPGRADE_WARNING_ENABLED->Value() || slot->WorldType() != WorldType::Main) return false;
    // Single-level purchases skip the warning, so the speeding-up hold, which runs in that mode,
    // isn't interrupted by it.
    if (ScreenMap::BusinessPurchaseType() == BusinessPurchaseType::One) return false;
    const auto& businesses = BusinessManager::get_world_specific(slot->WorldType());
    if (!businesses) return false;
    const LineageType lineage = slot->LineageType();
    const int unlocked = businesses->get_num_unlocked_slots(lineage);
    const int index = slot->IndexInLineage();
    // With 5 unlocked slots, indexes 0 to 2 lie below 3 and warn at once. Index 3 is compared with
    // the slot after it, and index 4 goes straight on to the rank and quest checks.
    if (index < unlocked - 2) return true;
    if (index == unlocked - 2) {
        if (const auto* next = businesses->get_slot(lineage, unlocked - 1)) {
            // A cost that isn't valid counts as a multiple of 0, so the comparison below needs no
            // separate case for it.
            const auto multiple = [](const CurrencyDelta& delta) {
                return delta.IsValid() ? CurrencyManager::get_multiple_of_amount(delta) : 0.0;
            };
            const double soft = multiple(next->PurchaseCostCurrencySoft());
            const double lineage_multiple = multiple(next->PurchaseCostCurrencyLineage());
            const double business = multiple(next->PurchaseCostCurrencyBusiness());
            // The soft currency must have strictly the lowest multiple: 2 against 5 and 9 warns,
            // while 2 against 2 and 9 falls through to the quest checks. The next slot must also
            // have a purchase available.
            if (soft < lineage_multiple && soft < business && next->get_num_purchases_available() > 0) return true;
        }
    }

    const int rank = PlayerRankManager::get_rank(slot->WorldType());
    // From the hard limit on, quests no longer matter. The position checks above have already had
    // their say and apply at any rank.
    if (rank >= TrelSettings::BusinessUpgradeWarningRankHardLimit()) return false;

    // Three states matter here: empty means that no lineage has been found yet, a real lineage
    // means that the quests agree on that one, and Invalid means that they point to several or to
    // none in particular. Once Invalid it stays so, because a later lineage differs from it and
    // sets Invalid again.
    std::optional<LineageType> target;
    bool seen = false;
    const auto& quests = QuestManager::get_world_specific(slot->WorldType());
    if (quests) {
        for (const auto& quest : quests->get_quests_active()) {
            if (!quest || quest->IsComplete()) continue;
            const LineageType quest_lineage = quest->LineageType();
            // An unfinished active quest for this very lineage makes the upgrade useful, so it
            // ends the search whatever the other quests say.
            if (quest_lineage == lineage) return false;
            if (quest_lineage == LineageType::Invalid) {
                target = LineageType::Invalid;
                continue;
            }
            // Set before the unlock test, so a quest for another lineage counts as seen even if
            // that lineage can't be worked on yet. Such a quest leaves the target untouched.
            seen = true;
            const WorldType quest_world = LineageEnums::get_world(quest_lineage);
            if (LineageManager::is_unlocked(quest_world, quest_lineage) ||
                LineageManager::is_lineage_ready(quest_world, quest_lineage)) {
                if (!target) {
                    target = quest_lineage;
                } else if (*target != quest_lineage) {
                    target = LineageType::Invalid;
                }
            }
        }
    }
    // Below the soft limit the coming quests aren't consulted: one active quest for another
    // lineage is enough to warn.
    if (rank < TrelSettings::BusinessUpgradeWarningRankSoftLimit()) return seen;

    if (quests) {
        const auto definitions = quests->get_quest_definitions_for_rank(rank);
        // Starts at the next quest, so those of this rank that come before it are left out. The
        // coming quests share the target with the active ones, and the loop stops as soon as they
        // disagree, since nothing later could restore a single target.
        for (int index_definition = quests->NextQuest(); index_definition < static_cast<int>(definitions.size());
             ++index_definition) {
            const LineageType definition_lineage = definitions[index_definition].LineageType();
            if (definition_lineage == LineageType::Invalid) {
                target = LineageType::Invalid;
                break;
            }
            if (!target) {
                target = definition_lineage;
            } else if (*target != definition_lineage) {
                target = LineageType::Invalid;
                break;
            }
        }
    }
    if (target && *target != LineageType::Invalid) return true;
    // With a single unlocked slot there is no other business in the lineage to prefer, so it is
    // excused before the automation test.
    if (unlocked == 1) return false;
    return seen && !businesses->is_highest_automated_business_in_lineage(slot);
}

void WidgetMapBusiness::on_buy_click() {
    purchase(-1);
}

// The price appears as the finger goes down, before it is known whether this becomes a tap or a
// hold.
void WidgetMapBusiness::on_buy_press() {
    start_purchase_cost_display();
}

void WidgetMapBusiness::on_buy_hold() {
    // Shared by all cards: it names the card whose button is being held. The counter beside it
    // rises with each hold and isn't lowered when one ends.
    s_hold_buyer = this;
    ++s_num_holds;
    CoroutineHelper::start_coroutine(this, hold_to_buy_routine(), m_coroutine_hold_to_buy);
    // Keeps the price up for as long as the hold lasts. The timed display started by the press
    // reads this flag when its wait is over.
    set_force_show_purchase_cost(true);
}

// The forced price is let go first, which leaves it to the timed display to hide it. The flag for
// multiple purchases is read before it is reset, since it tells whether the hold has already been
// buying.
void WidgetMapBusiness::on_buy_release() {
    set_force_show_purchase_cost(false);
    stop_hold_to_buy();
    // In single-level mode a hold released within the initial delay has bought nothing yet, so the
    // release makes that one purchase itself.
    if (!m_is_multi_purchasing) purchase(-1);
    m_is_multi_purchasing = false;
}

// Sliding off the button ends the hold without the purchase that a release may make.
void WidgetMapBusiness::on_buy_drag_out() {
    stop_hold_to_buy();
    m_is_multi_purchasing = false;
}

void WidgetMapBusiness::on_buy_unavailable_click() {
    start_purchase_cost_display();
}

void WidgetMapBusiness::on_tutorial_show_listener(const Engine::Ref<TutorialBase>& tutorial) {
    // One without a backdrop leaves the map in use, as the one that asks for a hold of the button does.
    // Lessons wait for the finger to lift, so what may still stand is the price that a tap shows for a while after it.
    if (!tutorial || tutorial->BackdropType() == BackdropType::Invalid) return;
    if (IsPurchaseCostShown()) reset_purchase_cost();
}

void WidgetMapBusiness::stop_hold_to_buy() {
    // Another card may have taken over the hold since, so the shared reference is cleared only
    // while it still names this one.
    if (s_hold_buyer.get() == this) s_hold_buyer = nullptr;
    stop_coroutine(m_coroutine_hold_to_buy);
}

// In the bulk modes this repeats the selected amount at a fixed pace. In single-level mode it
// waits, speeds up along a curve until the maximum time, then buys the largest amount offered
// after each further delay.
Engine::Routine WidgetMapBusiness::hold_to_buy_routine() {
    if (ScreenMap::BusinessPurchaseType() != BusinessPurchaseType::One) {
        purchase(-1);
        // The loop has no exit of its own; stop_hold_to_buy ends it by stopping the coroutine.
        while (true) {
            co_await TrelSettings::WaitForBusinessUpgradeConstantDelay();
            purchase(-1);
        }
    }
    auto* slot = BusinessSlot();
    if (!slot) co_return;
    if (slot->SlotID() == BusinessSlotID::BusinessSlot00_01 &&
        !TutorialManager::has_started("TutorialBusiness01Upgrade_00"))
        co_return;
    co_await TrelSettings::WaitForBusinessUpgradeInitialDelay();

    // From here on the release must not add a purchase of its own.
    m_is_multi_purchasing = true;
    float hold_time = 0;
    // Starting at 1 makes the first pass buy at once instead of waiting for the rate to add up to
    // a whole level.
    double counter = 1.0;
    const float max_time = TrelSettings::BusinessUpgradeMaxTime();
    if (hold_time < max_time) {
        co_await Engine::Wait::frame();
        while (true) {
            if (Engine::KitTouches::HeldCount() == 0) {
                m_is_multi_purchasing = false;
                co_return;
            }
            hold_time += Engine::FrameTime::Delta();
            // Speeds grow tenfold with each milestone index: 0 gives a factor of 1, 2 gives 100.
            const double scale = std::pow(10.0, slot->get_milestone_index());
            // The clamp holds the speed between its minimum and maximum even where the curve runs
            // outside 0 to 1.
            const double blend = std::clamp(static_cast<double>(TrelSettings::BusinessUpgradeSpeedCurve().evaluate(
                                                max_time > 0 ? hold_time / max_time : 1.0f)),
                                            0.0, 1.0);
            const double speed_min = TrelSettings::BusinessUpgradeSpeedMin() * scale;
            const double speed_max = TrelSettings::BusinessUpgradeSpeedMax() * scale;
            counter += (speed_min + (speed_max - speed_min) * blend) * Engine::FrameTime::Delta();
            // Fractions carry over between frames, so the pace doesn't depend on the frame rate. A
            // counter of 0.3 that gains 2.4 becomes 2.7: 2 levels are requested and 0.7 stays for
            // the next frame.
            if (counter >= 1) {
                const double whole = std::floor(counter);
                counter -= whole;
                const double amount = slot->get_upgrade_info(whole, true).UpgradeAmount;
                // A refused purchase ends the speeding-up phase, not the hold: control goes on to
                // the slower loop below, which keeps trying.
                if (!purchase(amount)) break;
            }
            if (hold_time >= max_time) break;
            co_await Engine::Wait::frame();
        }
    }

    while (m_is_multi_purchasing) {
        co_await TrelSettings::WaitForBusinessUpgradeDelay();
        // Checked again after the wait, because the finger may have lifted or the hold may have
        // been cancelled meanwhile.
        if (!m_is_multi_purchasing || Engine::KitTouches::HeldCount() == 0) co_return;
        purchase(slot->get_upgrade_info(std::numeric_limits<double>::max(), true).UpgradeAmount);
    }
}

// The price display

bool WidgetMapBusiness::IsPurchaseCostShown() const {
    return m_display_purchase_cost && m_display_purchase_cost->IsActiveSelf();
}

void WidgetMapBusiness::set_force_show_purchase_cost(bool force) {
    m_force_show_purchase_cost = force;
    // A display that is already running needs no restart, as it reads the flag at its end. If it
    // has ended because the price was forced, clearing the flag starts a new one, which hides the
    // price after its wait.
    if (Owner().IsActiveInHierarchy() && !m_coroutine_purchase_cost_display) start_purchase_cost_display();
}

void WidgetMapBusiness::start_purchase_cost_display() {
    CoroutineHelper::start_coroutine(this, purchase_cost_display_routine(), m_coroutine_purchase_cost_display);
}

Engine::Routine WidgetMapBusiness::purchase_cost_display_routine() {
    show_purchase_cost();
    co_await m_wait_for_purchase_cost_display;
    // Read after the wait rather than before it, so that a tap which has turned into a hold keeps
    // its price.
    if (!m_force_show_purchase_cost) hide_purchase_cost();
    // An empty handle is how set_force_show_purchase_cost knows that no display is running.
    m_coroutine_purchase_cost_display = {};
}

void WidgetMapBusiness::show_purchase_cost() {
    if (s_current_cost_widget && s_current_cost_widget.get() != this) {
        // A copy is needed because hide_purchase_cost clears the shared reference, and the
        // previous card is still used on the line after. This keeps the price to one card at a
        // time.
        const auto previous = s_current_cost_widget;
        previous->hide_purchase_cost();
        previous->stop_coroutine(previous->m_coroutine_purchase_cost_display);
    }
    s_current_cost_widget = this;
    if (m_widget_purchase_cost) m_widget_purchase_cost->refresh();
    // Activation comes before placing, since place_purchase_cost returns early for a price that
    // isn't active in the hierarchy.
    if (m_display_purchase_cost) m_display_purchase_cost->set_active(true);
    place_purchase_cost();
}

namespace {

/// Whether a rectangle of the screen lies over one of the quest cards that the map shows at its top.
bool covers_quests(const Engine::SceneObject& owner, const Engine::Rect& rect) {
    const auto map = owner.get_component_in_parent<ScreenMap>();
    const auto& hud = map ? map->WidgetQuestHUD() : nullptr;
    if (!hud || !hud->Owner().IsActiveInHierarchy()) return false;
    for (const auto& quest : hud->Widgets()) {
        const auto widget = quest ? quest->Owner().get_component<Engine::KitWidget>() : nullptr;
        // Quest cards that are inactive or fully faded out don't push the price away, though they
        // are still in the list.
        if (!widget || !quest->Owner().IsActiveInHierarchy() || widget->FinalAlpha() <= 0) continue;
        const Engine::Rect shown = widget->ScreenRect();
        if (shown.width > 0 && shown.height > 0 && shown.overlaps(rect)) return true;
    }
    return false;
}

}  // namespace

// The price stands above the card, in the room below the card above it. Where the quest cards at the map's top would
// cover it there, as over the topmost business, it stands as far below the card instead, its tip turned up to the
// card, so that the quests stay in sight.
void WidgetMapBusiness::place_purchase_cost() {
    if (!m_display_purchase_cost || !m_display_purchase_cost->IsActiveInHierarchy() || !m_widget_button_buy) return;
    Engine::SceneObject& price = *m_display_purchase_cost;
    const auto box = price.get_component<Engine::KitRect>();
    const auto card_object = m_widget_button_buy->Owner().Parent();
    const auto card = card_object ? card_object->get_component<Engine::KitRect>() : nullptr;
    if (!box || !card || box->Size().y <= 0) return;
    const Engine::Rect shown = box->ScreenRect();
    const Engine::Rect around = card->ScreenRect();
    if (shown.height <= 0 || around.height <= 0) return;
    // A place that the layout gave it, on a change of the window's size too, is the place above.
    const Engine::Vec3 now = price.LocalPosition();
    // The last place set here is remembered to tell it from one given by the layout. Without that,
    // a price already mirrored below the card would be taken for the place above and be mirrored
    // again from there.
    if (!m_purchase_cost_placed || now != *m_purchase_cost_placed) m_purchase_cost_above = now;
    const auto tip = price.find_child("Tip");
    if (tip && (!m_purchase_cost_tip_placed || tip->LocalPosition() != *m_purchase_cost_tip_placed))
        m_purchase_cost_tip_above = tip->LocalPosition();

    // Screen points go up, as the object's do.
    const float per_unit = shown.height / box->Size().y;
    // The test uses the rectangle as it would be above the card, even while the price stands
    // below. Otherwise a price moved below would look clear of the quests and jump back on the
    // next call.
    Engine::Rect above = shown;
    above.y += (m_purchase_cost_above.y - now.y) * per_unit;
    const bool below = covers_quests(Owner(), above);
    Engine::Vec3 to = m_purchase_cost_above;
    Engine::Vec3 tip_to = m_purchase_cost_tip_above;
    // With the card's middle at 300, the price's at 400 and 2 screen points per unit, the shift is
    // (600 - 800) / 2 = -100 units. That puts the price's middle at 200, as far below the card as
    // it was above.
    if (below) {
        // Mirrored about the card's middle, and the tip about the price's.
        to.y += (2 * around.Center().y - 2 * above.Center().y) / per_unit;
        tip_to.y = -m_purchase_cost_tip_above.y;
    }
    if (now != to) price.set_local_position(to);
    m_purchase_cost_placed = to;
    if (tip) {
        if (tip->LocalPosition() != tip_to) tip->set_local_position(tip_to);
        m_purchase_cost_tip_placed = tip_to;
    }
}

void WidgetMapBusiness::hide_purchase_cost() {
    if (s_current_cost_widget.get() == this) s_current_cost_widget = nullptr;
    if (m_display_purchase_cost) m_display_purchase_cost->set_active(false);
}

void WidgetMapBusiness::reset_purchase_cost() {
    m_force_show_purchase_cost = false;
    // The timer is stopped along with the flag, so a display begun for the earlier state can't
    // hide a price shown later.
    stop_coroutine(m_coroutine_purchase_cost_display);
    hide_purchase_cost();
    if (m_widget_purchase_cost) m_widget_purchase_cost->populate(BusinessSlot());
}

void WidgetMapBusiness::on_purchase_type_click_listener() {
    CoroutineHelper::start_coroutine(this, purchase_toggle_flash_routine(), m_coroutine_purchase_toggle);
}

Engine::Routine WidgetMapBusiness::purchase_toggle_flash_routine() {
    // The tweens' objects rest inactive between flashes, so they are switched on before playing
    // and off again after the wait.
    for (const auto& tween : m_tweens_purchase_toggle)
        if (tween) tween->Owner().set_active(true);
    TweenHelper::play(m_tweens_purchase_toggle, true, true);
    co_await m_wait_for_purchase_toggle_display;
    for (const auto& tween : m_tweens_purchase_toggle)
        if (tween) tween->Owner().set_active(false);
    m_coroutine_purchase_toggle = {};
}

}  // namespace Trel
