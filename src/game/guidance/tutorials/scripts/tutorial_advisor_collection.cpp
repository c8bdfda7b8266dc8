/*
 * Walks the player through a first advisor upgrade in three linked steps, and separately presents
 * a Rare advisor that the player owns. In the chain, 00 finds one fixed advisor and waits on the
 * heartbeat until it can be upgraded. Steps 01 and 02 each wait for the dismissal of the step
 * before, so control passes through dismissal events and the advisor through 00's static pointer.
 * The Rare step stands apart, with pointers of its own and several triggers that all lead to one
 * guarded show function.
 */
#include "game/guidance/tutorials/scripts/tutorial_advisor_collection.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/helpers/scene_object_helper.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/advisors/popup_advisor_info.h"
#include "ui/advisors/screen_advisor_collection.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button_cost.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/bars/hud_bottom.h"
#include "ui/map/column/widget_lineage_socket.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

using Ostrik::CoroutineHelper;

namespace {

// The three collection texts take the advisor's name as their one argument; the Rare text takes
// the name and the perk's display value.
constexpr std::string_view KEY_COLLECTION_00 = "TUTORIAL_ADVISOR_COLLECTION_00";
constexpr std::string_view KEY_COLLECTION_01 = "TUTORIAL_ADVISOR_COLLECTION_01";
constexpr std::string_view KEY_COLLECTION_02 = "TUTORIAL_ADVISOR_COLLECTION_02";
constexpr std::string_view KEY_RARE_00 = "TUTORIAL_ADVISOR_RARE_00";
constexpr int OUTPUT_PRECISION = 2;

// Gives an empty name when registration found no advisor, so the steps can set their text without
// a null check.
std::string collection_advisor_name() {
    const Advisor* advisor = TutorialAdvisorCollection_00::Advisor();
    return advisor ? advisor->DisplayName() : std::string();
}

}  // namespace

// The advisors button

void TutorialAdvisorCollection_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialAdvisorCollection_00, TutorialAdvisorCollection_02>()) return;
    const auto& advisors = AdvisorManager::WorldSpecificMain();
    s_advisor = advisors ? advisors->get_advisor(ADVISOR_ID) : nullptr;
    // Level 2 means that the upgrade taught here has already happened: level 1 goes on to
    // subscribe, while level 2 or a missing advisor skips. All three steps are skipped together
    // because the later two wait on a dismissal that would not come.
    if (!s_advisor || s_advisor->Level() >= 2) {
        TutorialManager::skip<TutorialAdvisorCollection_00>();
        TutorialManager::skip<TutorialAdvisorCollection_01>();
        return TutorialManager::skip<TutorialAdvisorCollection_02>();
    }
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&unsubscribe_and_show);
}

// Runs on each heartbeat while subscribed. A failed condition just returns and keeps the
// subscription, so the test is repeated until the advisor can be upgraded and the map is free.
void TutorialAdvisorCollection_00::unsubscribe_and_show() {
    if (!s_advisor || !s_advisor->CanUpgrade() || TutorialLookup::is_busy(true) || !TutorialLookup::IsMapActive())
        return;
    // Unsubscribing before the show keeps a later heartbeat from showing the step again.
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&unsubscribe_and_show);
    TutorialManager::show<TutorialAdvisorCollection_00>();
}

TutorialAdvisorCollection_00::Node TutorialAdvisorCollection_00::get_widget_transform() {
    const auto hud = UIManager::HUDBottom().as<HUDBottom>();
    return hud ? TutorialLookup::owner_of(hud->WidgetButtonAdvisors()) : nullptr;
}

void TutorialAdvisorCollection_00::on_show_start() {
    TutorialInteraction::on_show_start();
    set_text_step_loc(KEY_COLLECTION_00, collection_advisor_name());
}

void TutorialAdvisorCollection_00::add_listeners() {
    TutorialInteraction::add_listeners();
    ScreenBase::on_screen_show_event.subscribe(this, &TutorialAdvisorCollection_00::on_screen_show_listener);
}

void TutorialAdvisorCollection_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    ScreenBase::on_screen_show_event.unsubscribe(this, &TutorialAdvisorCollection_00::on_screen_show_listener);
}

void TutorialAdvisorCollection_00::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    // Ends the step when the collection opens, by whatever route, and not on the button press
    // itself. This dismissal is what 01 listens for.
    if (screen.as<ScreenAdvisorCollection>()) dismiss(Source::Invalid);
}

// Its card

void TutorialAdvisorCollection_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialAdvisorCollection_01, TutorialAdvisorCollection_02>()) return;
    // The listener is static because it has to be in place before any instance of this step
    // exists.
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialAdvisorCollection_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (TutorialLookup::is_dismissal_of<TutorialAdvisorCollection_00>(tutorial)) unsubscribe_and_show();
}

void TutorialAdvisorCollection_01::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialAdvisorCollection_01>();
}

TutorialAdvisorCollection_01::Node TutorialAdvisorCollection_01::get_widget_transform() {
    const auto collection = ScreenManager::get<ScreenAdvisorCollection>();
    // The card is found through the advisor that 00 stored, so this step depends on 00 having
    // registered first.
    const auto card = collection ? collection->get_widget_advisor(TutorialAdvisorCollection_00::Advisor()) : nullptr;
    return TutorialLookup::owner_of(card);
}

// The base on_show_start is called inside the coroutine; calling it here too would run it twice.
void TutorialAdvisorCollection_01::on_show_start() {
    sort_and_scroll_async(CancellationSourceDisable().token());
}

Engine::Task<> TutorialAdvisorCollection_01::sort_and_scroll_async(Engine::CancellationToken token) {
    TutorialInteraction::on_show_start();
    set_text_step_loc(KEY_COLLECTION_01, collection_advisor_name());
    const auto collection = ScreenManager::get<ScreenAdvisorCollection>();
    if (!collection) co_return;
    // The sort stays the player's choice afterwards.
    co_await collection->set_advisor_sort_type_async(AdvisorSortType::Rarity);
    // The token can be cancelled while the sort is awaited. Testing it here keeps a cancelled step
    // from scheduling a scroll.
    if (token.is_cancelled()) co_return;
    // The scroll has to follow the sort, since sorting changes where the card stands in the list.
    CoroutineHelper::wait_to_call(this, {this, &TutorialAdvisorCollection_01::scroll_to_advisor}, m_wait_to_scroll,
                                  0.0);
}

void TutorialAdvisorCollection_01::scroll_to_advisor() {
    // The screen is fetched again because this runs from a scheduled call, by which time it may be
    // gone.
    if (const auto collection = ScreenManager::get<ScreenAdvisorCollection>())
        collection->scroll_to(TutorialAdvisorCollection_00::Advisor());
}

void TutorialAdvisorCollection_01::add_listeners() {
    TutorialInteraction::add_listeners();
    PopupBase::on_popup_show_event.subscribe(this, &TutorialAdvisorCollection_01::on_popup_show_listener);
}

void TutorialAdvisorCollection_01::remove_listeners() {
    TutorialInteraction::remove_listeners();
    PopupBase::on_popup_show_event.unsubscribe(this, &TutorialAdvisorCollection_01::on_popup_show_listener);
}

void TutorialAdvisorCollection_01::on_popup_show_listener(const Engine::Ref<PopupBase>& popup) {
    // The type of the popup is the whole test; which advisor it shows is not compared.
    if (popup.as<PopupAdvisorInfo>()) dismiss(Source::Invalid);
}

// Its info popup

void TutorialAdvisorCollection_02::register_tutorial() {
    if (TutorialManager::is_complete<TutorialAdvisorCollection_02>()) return;
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialAdvisorCollection_02::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (TutorialLookup::is_dismissal_of<TutorialAdvisorCollection_01>(tutorial)) unsubscribe_and_show();
}

void TutorialAdvisorCollection_02::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialAdvisorCollection_02>();
}

TutorialAdvisorCollection_02::Node TutorialAdvisorCollection_02::get_widget_transform() {
    const auto popup = PopupManager::get<PopupAdvisorInfo>();
    if (!popup) return nullptr;
    // Asking for the target has a side effect: it enables the popup's upgrade button, because an
    // upgrade is what dismisses this step. The target returned is the whole popup, not the button.
    SceneObjectHelper::set_enabled<Engine::KitButton>(TutorialLookup::owner_of(popup->ButtonCostUpgrade()), true);
    return &popup->Owner();
}

void TutorialAdvisorCollection_02::on_show_start() {
    TutorialInteraction::on_show_start();
    set_text_step_loc(KEY_COLLECTION_02, collection_advisor_name());
}

void TutorialAdvisorCollection_02::add_listeners() {
    TutorialInteraction::add_listeners();
    Advisor::on_advisor_upgrade_event.subscribe(this, &TutorialAdvisorCollection_02::on_advisor_upgrade_listener);
}

void TutorialAdvisorCollection_02::remove_listeners() {
    TutorialInteraction::remove_listeners();
    Advisor::on_advisor_upgrade_event.unsubscribe(this, &TutorialAdvisorCollection_02::on_advisor_upgrade_listener);
}

void TutorialAdvisorCollection_02::on_advisor_upgrade_listener(Advisor::UpgradeInfo) {
    dismiss(Source::Invalid);
}

// The first Rare advisor

void TutorialAdvisorRare_00::describe(Engine::TypeInfo<TutorialAdvisorRare_00>& type) {
    type.base<TutorialInteraction>()
        .field("m_widget_advisor", &TutorialAdvisorRare_00::m_widget_advisor)
        .field("m_icons_business", &TutorialAdvisorRare_00::m_icons_business)
        .field("m_icons_currency_output", &TutorialAdvisorRare_00::m_icons_currency_output)
        .field("m_label_currency_output_before", &TutorialAdvisorRare_00::m_label_currency_output_before)
        .field("m_label_currency_output_after", &TutorialAdvisorRare_00::m_label_currency_output_after);
}

void TutorialAdvisorRare_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialAdvisorRare_00>()) return;
    // Subscribing comes before the search so that a player without a Rare advisor is still
    // covered: the level listener fills s_advisor once one is gained.
    subscribe(true);
    s_advisor = nullptr;
    const auto& advisors = AdvisorManager::WorldSpecificMain();
    if (!advisors) return;
    for (Trel::Advisor* advisor : advisors->get_advisors(AdvisorRarityType::Rare)) {
        // Level 0 counts as not owned. With levels 0, 3 and 1 in list order, the second advisor is
        // taken and the search stops.
        if (advisor && advisor->Level() > 0) {
            s_advisor = advisor;
            break;
        }
    }
}

// Removes the four listeners first in either case, so passing true twice does not subscribe them
// twice, and passing false stops after the removal.
void TutorialAdvisorRare_00::subscribe(bool is_subscribed) {
    Advisor::on_advisor_level_changed_event.unsubscribe(&on_advisor_level_changed_listener);
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&unsubscribe_and_show);
    WidgetLineageSocket::on_business_unlock_complete_event.unsubscribe(&on_business_unlock_complete_listener);
    if (!is_subscribed) return;
    Advisor::on_advisor_level_changed_event.subscribe(&on_advisor_level_changed_listener);
    ScreenBase::on_screen_show_event.subscribe(&on_screen_show_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&unsubscribe_and_show);
    WidgetLineageSocket::on_business_unlock_complete_event.subscribe(&on_business_unlock_complete_listener);
}

void TutorialAdvisorRare_00::on_advisor_level_changed_listener(Trel::Advisor& advisor) {
    // Replaces an advisor found earlier, so until the step is shown the Rare advisor whose level
    // changed last is the one presented.
    if (advisor.RarityType() == AdvisorRarityType::Rare && advisor.Level() > 0) s_advisor = &advisor;
}

void TutorialAdvisorRare_00::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (screen.as<ScreenMap>()) unsubscribe_and_show();
}

void TutorialAdvisorRare_00::on_business_unlock_complete_listener(BusinessSlot&) {
    unsubscribe_and_show();
}

// Shared end of the heartbeat, map screen and business unlock triggers. Each failed check returns
// with the listeners still in place, so the next trigger tries again.
void TutorialAdvisorRare_00::unsubscribe_and_show() {
    if (!s_advisor || !WorldManager::IsCurrentWorldMain() || TutorialLookup::is_busy(true)) return;
    // The step points at a business of the advisor's lineage, so the map must be showing that
    // lineage.
    if (ScreenMap::LineageType() != s_advisor->LineageType()) return;
    const auto map = ScreenManager::get<ScreenMap>();
    if (!map || !map->IsIdle()) return;
    const auto& businesses = BusinessManager::get_world_specific(s_advisor->WorldType());
    // Looked up afresh on each attempt that gets this far; the target lookup and the before and
    // after figures then read the stored slot.
    s_business_slot = businesses ? businesses->get_slot(s_advisor->LineageType(), 0) : nullptr;
    if (!TutorialLookup::is_open(s_business_slot)) return;
    // This also drops the level listener, so a later level change does not swap the advisor under
    // the step being shown.
    subscribe(false);
    TutorialManager::show<TutorialAdvisorRare_00>();
}

TutorialAdvisorRare_00::Node TutorialAdvisorRare_00::get_widget_transform() {
    return s_advisor ? TutorialLookup::owner_of(TutorialLookup::map_business(s_business_slot)) : nullptr;
}

void TutorialAdvisorRare_00::on_show_start() {
    TutorialInteraction::on_show_start();
    if (!s_advisor) return;
    if (m_widget_advisor) m_widget_advisor->populate_async(s_advisor, false, Source::Invalid);
    if (s_business_slot) {
        const auto world = s_business_slot->WorldType();
        // Looks the sprite up once for the slot's world and gives it to every icon in the list,
        // passing over unset entries.
        const auto set_icons = [world](const std::vector<Engine::Ref<WidgetIcon>>& icons, CurrencyType currency) {
            const auto sprite =
                ThemeManagerTrel::get_sprite_info_icon(world, CurrencyManager::get_sprite_name(currency));
            for (const auto& icon : icons) {
                if (icon) icon->set_sprite(sprite);
            }
        };
        set_icons(m_icons_business, s_business_slot->CurrencyTypePoweredBy());
        set_icons(m_icons_currency_output, s_business_slot->CurrencyTypeOutput());
        const double after = s_business_slot->DisplayMaturationAmount();
        // The current output is taken to include the perk already, so the earlier figure is found
        // by division: 300 with a power of 3 shows 100 before and 300 after. A power of 0 or less
        // shows the same figure twice, which avoids dividing by zero.
        const double power = s_advisor->Perk().PowerUserValue();
        UIHelper::set_value(m_label_currency_output_after, after, OUTPUT_PRECISION, true);
        UIHelper::set_value(m_label_currency_output_before, power > 0 ? after / power : after, OUTPUT_PRECISION, true);
    }
    set_text_step_loc(KEY_RARE_00, s_advisor->DisplayName(), s_advisor->Perk().PowerDisplayValue());
}

}  // namespace Trel
