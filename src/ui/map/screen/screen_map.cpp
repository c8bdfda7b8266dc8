/*
 * Runs the map: a scrolled column of lots for one lineage at a time, with a tab bar, an investor's
 * introduction, a lucky-event button that takes turns with the quest strip, and the prestige ride
 * from top to bottom. The shown lineage, world, purchase type and pending prestige are static, so
 * they outlast one instance of the screen. Showing the screen populates it, and game events then
 * refresh the parts they touch. Scroll limits are measured from anchors in the column. Populating,
 * switching lineage and loading the bars are asynchronous, and after a wait they check a token, a
 * version or a handle before going on.
 */
#include "ui/map/screen/screen_map.h"

#include <cmath>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/tweens/springs.h"
#include "engine/kit/widgets/kit_root.h"
#include "engine/render/screen.h"
#include "framework/config/ab_variables.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/lucky/lucky_event.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/helpers/enum_helper.h"
#include "game/spine/main/main_state.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/sound/sound_helper_trel.h"
#include "ui/hud/bars/hud.h"
#include "ui/map/column/widget_lineage_socket.h"
#include "ui/map/investors/widget_lineage_vorsk.h"
#include "ui/map/panels/widget_map_business_locked.h"
#include "ui/map/tabs/widget_lineage_tab.h"
#include "ui/map/tabs/widget_lineage_tab_bar.h"
#include "ui/progression/quests/widget_quest_hud.h"
#include "ui/progression/rankup/widget_welcome_to_lineage.h"

namespace Trel {

namespace {

// Tutorials are recognised by the name of their class, so these strings must follow any renaming
// of those classes.
constexpr std::string_view TUTORIAL_BUSINESS_UNLOCK_00 = "TutorialBusinessUnlock_00";
constexpr std::string_view TUTORIAL_LINEAGE_UNLOCK_00 = "TutorialLineageUnlock_00";
constexpr std::string_view TUTORIAL_PURCHASE_TOGGLE_BUTTON_00 = "TutorialPurchaseToggleButton_00";
constexpr std::string_view CATEGORY_BUSINESS = "Business";
constexpr std::string_view CATEGORY_LINEAGE = "Lineage";

/// A tutorial of that class, or of one derived from it.
bool is_tutorial(const Engine::Ref<TutorialBase>& tutorial, std::string_view class_name) {
    // A null tutorial matches no name, so the listeners can pass on what the event gave them
    // without a check.
    if (!tutorial) return false;
    for (const auto& tutorial_class : TutorialManager::TutorialTypes()) {
        // The first registered type with this name decides, and its is_instance also accepts
        // derived classes. A name that is not in the registry falls through to an exact comparison
        // below, which derived classes do not pass.
        if (tutorial_class.name == class_name) return tutorial_class.is_instance(*tutorial);
    }
    return tutorial->ClassName() == class_name;
}

}  // namespace

void ScreenMap::describe(Engine::TypeInfo<ScreenMap>& type) {
    type.base<ScreenBase>()
        .field("m_widget_lineage_socket", &ScreenMap::m_widget_lineage_socket)
        .field("m_scroll_view", &ScreenMap::m_scroll_view)
        .field("m_transform_offset", &ScreenMap::m_transform_offset)
        .field("m_widget_lineage_vorsk_intro", &ScreenMap::m_widget_lineage_vorsk_intro)
        .field("m_widget_quest_hud", &ScreenMap::m_widget_quest_hud)
        .field("m_anchor_lucky_event", &ScreenMap::m_anchor_lucky_event)
        .field("m_parent_widget_business_map", &ScreenMap::m_parent_widget_business_map)
        .field("m_resource_id_widget_map_new_business_venture",
               &ScreenMap::m_resource_id_widget_map_new_business_venture)
        .field("m_resource_id_widget_business_map_even", &ScreenMap::m_resource_id_widget_business_map_even)
        .field("m_resource_id_widget_business_map_odd", &ScreenMap::m_resource_id_widget_business_map_odd)
        .field("m_resource_id_widget_business_map_unavailable",
               &ScreenMap::m_resource_id_widget_business_map_unavailable)
        .field("m_resource_id_widget_map_transport", &ScreenMap::m_resource_id_widget_map_transport)
        .field("m_resource_id_widget_lineage_tab_bar_02", &ScreenMap::m_resource_id_widget_lineage_tab_bar_02)
        .field("m_resource_id_widget_lineage_tab_bar_03", &ScreenMap::m_resource_id_widget_lineage_tab_bar_03)
        .field("m_resource_id_widget_lineage_tab_bar_04", &ScreenMap::m_resource_id_widget_lineage_tab_bar_04)
        .field("m_resource_id_widget_lineage_tab_bar_05", &ScreenMap::m_resource_id_widget_lineage_tab_bar_05)
        .field("m_resource_id_widget_lucky_event_hud", &ScreenMap::m_resource_id_widget_lucky_event_hud)
        .field("m_resource_id_widget_lucky_event_hud_festival",
               &ScreenMap::m_resource_id_widget_lucky_event_hud_festival)
        .field("m_resource_id_widget_prestige_map_reveal", &ScreenMap::m_resource_id_widget_prestige_map_reveal)
        .field("m_prestige_scroll_curve", &ScreenMap::m_prestige_scroll_curve)
        .field("m_prestige_scroll_duration", &ScreenMap::m_prestige_scroll_duration)
        .field("m_scroll_min_y_offset", &ScreenMap::m_scroll_min_y_offset);
}

ScreenMap::ScreenMap() = default;

// Static state

void ScreenMap::set_lineage_type(Lineage lineage) {
    // Setting the same lineage again raises nothing, so listeners hear real changes only.
    if (lineage == s_lineage_type) return;
    // The new value is stored before the event goes out, so a listener that reads the static sees
    // the new lineage and gets the old one as an argument.
    const Lineage previous = std::exchange(s_lineage_type, lineage);
    on_lineage_type_changed_event.raise(previous, lineage);
}

// Maps each purchase type to the one that the next press selects. From One, four presses go
// through TenPercent, FiftyPercent and Max back to One. Invalid leads into the cycle at One, and
// nothing leads back to Invalid. The caller looks entries up with at(), which throws for a missing
// key, so a new purchase type needs an entry here.
const std::map<Trel::BusinessPurchaseType, Trel::BusinessPurchaseType>& ScreenMap::BUSINESS_PURCHASE_TYPE_TABLE() {
    using enum Trel::BusinessPurchaseType;
    static const std::map<Trel::BusinessPurchaseType, Trel::BusinessPurchaseType> TABLE = {
        {Invalid, One}, {One, TenPercent}, {TenPercent, FiftyPercent}, {FiftyPercent, Max}, {Max, One}};
    return TABLE;
}

Trel::BusinessPurchaseType ScreenMap::get_start_business_purchase_type() {
    // Only the first session reads the configured default; later ones start at One.
    if (MainState::Session() != 1) return Trel::BusinessPurchaseType::One;
    const std::string name = Ostrik::ABVariables::PURCHASE_TOGGLE_FIRST_SESSION_DEFAULT->Value();
    const auto parsed =
        name.empty() ? Trel::BusinessPurchaseType::Invalid : EnumHelper::parse_enum<Trel::BusinessPurchaseType>(name);
    // An empty setting, or one that parses to Invalid, falls back to One, so the result is never
    // Invalid. That matters to populate_async, which takes Invalid to mean that no type has been
    // chosen yet.
    return parsed == Trel::BusinessPurchaseType::Invalid ? Trel::BusinessPurchaseType::One : parsed;
}

void ScreenMap::on_purchase_type_click() {
    // The type changes first, then the label, then the event goes out, so listeners find both the
    // static and the tab bar up to date.
    s_business_purchase_type = BUSINESS_PURCHASE_TYPE_TABLE().at(s_business_purchase_type);
    relabel_purchase_type();
    on_business_purchase_type_changed_event.raise();
}

void ScreenMap::relabel_purchase_type() {
    // Without a tab bar there is nothing to relabel; populate_async calls this again once the bar
    // has been created.
    if (m_widget_lineage_tab_bar) m_widget_lineage_tab_bar->refresh_business_purchase_type(s_business_purchase_type);
}

void ScreenMap::show_prestige_sequence() {
    // The flag has to be set before the screen is shown, because on_show_start_async reads it
    // after populating and populate_async passes it on to the column.
    s_show_prestige_sequence = true;
    ScreenManager::show<ScreenMap>({});
}

bool ScreenMap::IsPrestigeSequenceEnabled() {
    // prestige_routine divides its duration by this same speed, so zero would leave it without a
    // finite length.
    return Ostrik::ABVariables::ANIMATION_SPEED_RANK_UP_CLOUDS->Value() > 0;
}

// Creation and show

void ScreenMap::on_create() {
    ScreenBase::on_create();
    // These ids and the parent are copied from the instance into statics, so code without a
    // reference to this screen can use them. A newly created screen overwrites what an earlier one
    // left.
    s_parent_widget_business_map = m_parent_widget_business_map;
    s_resource_id_new_business_venture = m_resource_id_widget_map_new_business_venture;
    s_resource_id_business_map_even = m_resource_id_widget_business_map_even;
    s_resource_id_business_map_odd = m_resource_id_widget_business_map_odd;
    s_resource_id_business_map_unavailable = m_resource_id_widget_business_map_unavailable;
    s_resource_id_transport = m_resource_id_widget_map_transport;
    const auto panel = m_scroll_view ? m_scroll_view->Panel() : nullptr;
    if (panel && m_widget_lineage_socket && m_widget_lineage_socket->AnchorScrollMaxY()) {
        const Engine::Vec3 bottom = m_widget_lineage_socket->AnchorScrollMaxY()->Position();
        // The distance between the panel's origin and the column's bottom anchor at creation.
        // refresh_scroll_bounds adds it to every anchor it measures, so the limits are relative to
        // this first layout. It is measured in the panel's space, as the anchors are there.
        m_scroll_map_offset = std::abs(panel->Owner().inverse_transform_point(bottom).y);
    }
    // The untouched position is kept because refresh_scroll_offset runs again on each resize and
    // must start from it; starting from the current position would add up the shifts.
    if (m_transform_offset) m_transform_offset_origin = m_transform_offset->LocalPosition();
}

void ScreenMap::on_show_start() {
    ScreenBase::on_show_start();
    on_show_start_async(CancellationSourceDisable().token());
}

Engine::Task<> ScreenMap::on_show_start_async(Engine::CancellationToken cancel_token) {
    // The column has to be populated before the prestige ride, which takes its start from an
    // anchor in it. The flag stays set until then, so a show that is cancelled while populating
    // leaves the sequence pending for the next one.
    co_await populate_async(cancel_token);
    if (cancel_token.is_cancelled() || !s_show_prestige_sequence) co_return;
    s_show_prestige_sequence = false;
    // Returns to the first lineage and refreshes the scroll limits before the ride reads YMax as
    // its end.
    on_rank_change();
    Ostrik::CoroutineHelper::start_coroutine(this, prestige_routine(), m_prestige_routine);
}

// There is a template for two to five lineages. Any other count gives a null id, which
// create_tab_bar_async logs before it returns and leaves the present bar as it is.
Trel::ResourceID ScreenMap::get_tab_bar_resource_id(int num_lineages) const {
    switch (num_lineages) {
        case 2: return m_resource_id_widget_lineage_tab_bar_02;
        case 3: return m_resource_id_widget_lineage_tab_bar_03;
        case 4: return m_resource_id_widget_lineage_tab_bar_04;
        case 5: return m_resource_id_widget_lineage_tab_bar_05;
        default: return {};
    }
}

// The tab bar takes this offset each time it is populated; without a quest strip it is zero.
int ScreenMap::FestivalOffset() const {
    return m_widget_quest_hud ? m_widget_quest_hud->FestivalTimerPositionYDelta() : 0;
}

// Brings the whole screen in line with the current world. It runs on each show and on a change of
// world, so each step must cope with parts that exist already. The tab bar comes first, then the
// column, and only then the scroll limits, which are measured on the column's anchors.
Engine::Task<> ScreenMap::populate_async(Engine::CancellationToken cancel_token) {
    refresh_scroll_offset();
    SoundHelperTrel::play_music_main(true, 0, true);
    if (s_business_purchase_type == Trel::BusinessPurchaseType::Invalid)
        s_business_purchase_type = get_start_business_purchase_type();

    const Trel::WorldType world = WorldManager::CurrentWorld();
    bool is_auto_scroll_due = false;
    // True on the first populate and after a change of world. The lineage then starts at the
    // world's first, and each lineage may auto-scroll once more. Showing the screen again in the
    // same world keeps the lineage that was chosen.
    if (s_lineage_type == Lineage::Invalid || s_world_type != world) {
        const auto lineages = LineageEnums::get_lineages(world);
        set_lineage_type(lineages.empty() ? Lineage::Invalid : lineages.front());
        s_world_type = world;
        for (const auto lineage : Engine::enum_members<Lineage>()) {
            if (lineage != Lineage::Invalid) m_auto_scroll_applied[lineage] = false;
        }
        // Remembered in a local, since s_world_type already equals the new world by the time the
        // waits below are over and the scroll can be applied.
        is_auto_scroll_due = true;
    }

    co_await create_tab_bar_async(cancel_token);
    if (cancel_token.is_cancelled()) co_return;
    if (m_widget_lineage_tab_bar) m_widget_lineage_tab_bar->populate(s_world_type, FestivalOffset(), Lineage::Invalid);

    if (m_widget_lineage_socket) {
        co_await m_widget_lineage_socket->populate_async(s_world_type, s_lineage_type, m_scroll_view,
                                                         !s_show_prestige_sequence);
        if (cancel_token.is_cancelled()) co_return;
    }
    relabel_purchase_type();
    // An introduction left from before is dismissed first; try_show_vorsk_intro then decides
    // afresh whether one is due for this world and lineage.
    if (IsVorskIntroActive()) dismiss_vorsk_intro();
    try_show_vorsk_intro();
    const auto& pending = LuckyEventManager::PendingLuckyEvent();
    // A pending event of another world does not count here: its button goes back to the pool and
    // the quest strip returns.
    if (pending && pending->WorldType() == WorldManager::CurrentWorld()) {
        show_lucky_event();
    } else {
        return_lucky_event_hud();
        set_quest_hud_active(true);
    }
    refresh_scroll_bounds();
    // Lineages that have not been visited yet start at the bottom. This needs the limits from
    // refresh_scroll_bounds just above and happens once per instance, so populating again does not
    // wipe the remembered positions.
    if (!m_has_scroll_offsets && m_scroll_view) {
        for (const auto lineage : Engine::enum_members<Lineage>()) m_scroll_offsets[lineage] = m_scroll_view->YMax();
        m_has_scroll_offsets = true;
    }
    if (is_auto_scroll_due) apply_auto_scroll();
}

// A tab bar that is still loading counts as the bar: a second populate meanwhile waits for it instead of making one
// more, which would never be given back.
Engine::Task<> ScreenMap::create_tab_bar_async(Engine::CancellationToken cancel_token) {
    const int count = static_cast<int>(LineageEnums::get_lineages(WorldManager::CurrentWorld()).size());
    // The waiting call makes no bar and sets no member; the call that started the load does that.
    if (m_tab_bar_handle.IsValid() && !m_tab_bar_handle.IsDone()) {
        co_await m_tab_bar_handle;
        co_return;
    }
    // The bar is chosen by its number of tabs alone, so worlds with equally many lineages share
    // one, and populate_async fills it anew for the world.
    if (m_widget_lineage_tab_bar && m_widget_lineage_tab_bar->NumTabs() == count) co_return;

    const Trel::ResourceID id = get_tab_bar_resource_id(count);
    if (id.IsNull()) {
        Ostrik::DebugManager::log_error(ClassName(), fmt::format("No tab bar template for {0} lineages", count));
        co_return;
    }
    if (m_widget_lineage_tab_bar) m_widget_lineage_tab_bar->return_to_pool(true);
    m_widget_lineage_tab_bar = nullptr;
    const auto handle = ResourceManager::create_async<Trel::WidgetLineageTabBar>(id, &Owner());
    // Stored before the wait, so that a second call can find the load in progress.
    m_tab_bar_handle = handle;
    const Engine::Ref<Trel::WidgetLineageTabBar> bar = co_await handle;
    // Cleared only if it is still this call's handle, so the end of an older load does not erase
    // the record of a newer one.
    if (m_tab_bar_handle == handle) m_tab_bar_handle = {};
    if (cancel_token.is_cancelled()) {
        // The bar was created although nobody wants it any more; it belongs to no member yet, so
        // it has to be given back here.
        if (bar) bar->return_to_pool(true);
        co_return;
    }
    m_widget_lineage_tab_bar = bar;
    if (bar) bar->Owner().set_active(true);
}

// Switching lineage

Engine::Task<> ScreenMap::show_lineage(Lineage lineage_type) {
    // Pressing the tab of the shown lineage neither raises the start event nor disturbs the scroll
    // position.
    if (lineage_type == s_lineage_type) co_return;
    const auto cancel_token = CancellationSourceDisable().token();
    // A newer switch abandons what remains of this one, so the column only ever shows `LineageType`.
    const int version = ++m_show_lineage_version;
    on_show_lineage_start_event.raise();
    if (IsVorskIntroShowing() && IntroLineage() == lineage_type) dismiss_vorsk_intro();
    // The position must be saved under the old lineage, so this comes before set_lineage_type
    // changes the key.
    if (m_scroll_view) m_scroll_offsets[s_lineage_type] = m_scroll_view->Owner().LocalPosition().y;
    set_lineage_type(lineage_type);
    if (m_widget_lineage_tab_bar) m_widget_lineage_tab_bar->populate(s_world_type, FestivalOffset(), lineage_type);
    if (m_widget_lineage_socket)
        co_await m_widget_lineage_socket->populate_async(s_world_type, s_lineage_type, m_scroll_view, true);
    // Suppose a switch to B waits with version 4 when a switch to C makes it 5. When B's populate
    // returns, 4 differs from 5 and it stops here, so it cannot scroll C's column to a position of
    // its own.
    if (cancel_token.is_cancelled() || version != m_show_lineage_version) co_return;

    refresh_scroll_bounds();
    // On the first visit the auto-scroll picks the place and the remembered offset is ignored. On
    // later visits apply_auto_scroll returns false and the saved position is restored below.
    if (apply_auto_scroll() || !m_scroll_view) co_return;
    const Engine::Vec3 position = m_scroll_view->Owner().LocalPosition();
    const auto found = m_scroll_offsets.find(s_lineage_type);
    if (found != m_scroll_offsets.end())
        UIHelper::snap_to(m_scroll_view, Engine::Vec3(position.x, found->second, position.z));
}

void ScreenMap::scroll_to_business(BusinessSlot* business_slot) {
    if (!business_slot) return;
    if (business_slot->LineageType() != s_lineage_type) show_lineage(business_slot->LineageType());
    if (m_widget_lineage_socket) m_widget_lineage_socket->scroll_to_business(business_slot);
}

// Lookups

Engine::Ref<WidgetLineageTab> ScreenMap::get_lineage_tab(Lineage lineage_type) const {
    return m_widget_lineage_tab_bar ? m_widget_lineage_tab_bar->get_tab(lineage_type) : nullptr;
}

// The lookups return null until the column exists, so callers must check the result.
Engine::Ref<WidgetBusinessSocket> ScreenMap::get_widget_business_socket(const BusinessSlot* business_slot) const {
    return m_widget_lineage_socket ? m_widget_lineage_socket->get_widget_business_socket(business_slot) : nullptr;
}

Engine::Ref<WidgetMapBusinessBase> ScreenMap::get_widget_map_business(const BusinessSlot* business_slot) const {
    return m_widget_lineage_socket ? m_widget_lineage_socket->get_widget_map_business(business_slot) : nullptr;
}

ScreenMap::Node ScreenMap::TransformMap() const {
    return m_widget_lineage_socket ? m_widget_lineage_socket->TransformWidgetMap() : nullptr;
}

// False without a tab bar, as when the bar has nothing to go back from, so the caller can handle
// the step itself.
bool ScreenMap::navigate_backwards() {
    return m_widget_lineage_tab_bar && m_widget_lineage_tab_bar->navigate_backwards();
}

// The investor who introduces the next lineage

bool ScreenMap::IsVorskIntroActive() const {
    return m_widget_lineage_vorsk_intro && m_widget_lineage_vorsk_intro->Owner().IsActiveInHierarchy() &&
           m_widget_lineage_vorsk_intro->IsEnabled();
}

bool ScreenMap::IsVorskIntroShowing() const {
    // Narrower than IsVorskIntroActive: an introduction in the middle of a transition is active
    // but does not count as showing, and IntroLineage reports Invalid for it.
    return IsVorskIntroActive() && !m_widget_lineage_vorsk_intro->IsTransitioning();
}

void ScreenMap::dismiss_vorsk_intro() {
    if (m_widget_lineage_vorsk_intro) m_widget_lineage_vorsk_intro->dismiss();
}

ScreenMap::Lineage ScreenMap::IntroLineage() const {
    return IsVorskIntroShowing() ? m_widget_lineage_vorsk_intro->LineageType() : Lineage::Invalid;
}

// Looks for the lineage right after the highest unlocked one and offers it if it is neither on
// screen nor introduced before. It stays silent during any tutorial and until the lineage tutorial
// is complete. The remaining conditions, rank and money, are checked by show_vorsk_intro.
bool ScreenMap::try_show_vorsk_intro() {
    if (TutorialManager::is_any_active() || !TutorialManager::is_complete(TUTORIAL_LINEAGE_UNLOCK_00)) return false;
    const Lineage highest = LineageManager::get_highest_unlocked_lineage(s_world_type);
    const auto& members = Engine::enum_members<Lineage>();
    const auto found = std::ranges::find(members, highest);
    // The members ascend; past the largest the order wraps to Invalid.
    const Lineage candidate =
        found == members.end() || std::next(found) == members.end() ? Lineage::Invalid : *std::next(found);
    if (candidate == Lineage::Invalid || candidate == s_lineage_type || IsVorskIntroShowing() ||
        WidgetLineageVorskIntroduction::has_shown_lineage_intro(candidate))
        return false;
    return show_vorsk_intro(candidate);
}

bool ScreenMap::show_vorsk_intro(Lineage lineage) {
    if (lineage == Lineage::Invalid || lineage == s_lineage_type) return false;
    const Trel::WorldType world = WorldManager::CurrentWorld();
    const int rank = PlayerRankManager::get_rank(world);
    // Only the main world holds the introduction back until the tabs themselves unlock; the other
    // worlds depend on the rank of the lot alone.
    if (world == Trel::WorldType::Main && rank < TrelSettings::UnlockRankLineageTabs()) return false;
    const auto businesses = BusinessManager::CurrentWorldSpecific();
    const BusinessSlot* slot = businesses ? businesses->get_lineage_unlock_slot(lineage) : nullptr;
    // The lot that opens the lineage must exist and its rank must have been reached, otherwise the
    // investor would announce something that cannot be bought.
    if (!slot || rank < slot->UnlockRank()) return false;

    // The price is compared with the currency of the highest unlocked lineage, the one the player
    // already earns. For example, 500 held against 1000 required gives 0.5 and no introduction,
    // while 1000 gives 1 and shows it.
    const double held = CurrencyManager::get_amount(
        LineageManager::get_currency(LineageManager::get_highest_unlocked_lineage(s_world_type)));
    const double required = slot->UnlockRequirement().Amount();
    // Written as a negated comparison so that 0 / 0, which is not a number, also counts as not
    // affordable.
    if (!(held / required >= 1)) return false;

    if (m_widget_lineage_vorsk_intro) m_widget_lineage_vorsk_intro->populate_async(lineage, true);
    if (m_widget_lineage_tab_bar) m_widget_lineage_tab_bar->pulse_tab(lineage);
    on_lineage_vorsk_intro_show.raise();
    return true;
}

// The lucky-event button

/// Festivals have a button of their own; the quest strip makes room for it meanwhile.
Engine::Task<> ScreenMap::show_lucky_event() {
    const auto token = CancellationSourceDisable().token();
    const bool is_festival = WorldManager::CurrentWorld() != Trel::WorldType::Main;
    const Trel::ResourceID id =
        is_festival ? m_resource_id_widget_lucky_event_hud_festival : m_resource_id_widget_lucky_event_hud;
    // A button loaded from the other template is given back first; that clears the members, so the
    // block below loads the right one.
    if (m_widget_lucky_event_hud && !(m_lucky_event_hud_id == id)) return_lucky_event_hud();
    if (!m_widget_lucky_event_hud && !id.IsNull() && m_anchor_lucky_event) {
        // Calls that arrive during a load share its handle, so only one button is created.
        if (!m_lucky_event_hud_handle.IsValid())
            m_lucky_event_hud_handle = ResourceManager::create_async<WidgetBase>(id, m_anchor_lucky_event);
        const auto handle = m_lucky_event_hud_handle;
        co_await handle;
        // return_lucky_event_hud clears the member handle, as on a change of world. Comparing it
        // with the local copy shows whether this load was abandoned during the wait.
        if (token.is_cancelled() || !(handle == m_lucky_event_hud_handle)) co_return;
        if (handle.Status() == Engine::OperationStatus::Succeeded) {
            m_widget_lucky_event_hud = handle.Result();
            m_lucky_event_hud_id = id;
        }
    }
    // A button that finished loading after its event went is not shown for nothing.
    if (!m_widget_lucky_event_hud || !LuckyEventManager::PendingLuckyEvent()) co_return;
    if (m_widget_lucky_event_hud->IsShowing()) co_return;
    // The strip is hidden only here, once a button is ready, so a slow or failed load does not
    // leave the place empty.
    set_quest_hud_active(false);
    m_widget_lucky_event_hud->show();
}

// Gives up both a finished button and one still loading. Clearing the handle is what tells a
// waiting show_lucky_event to stop.
void ScreenMap::return_lucky_event_hud() {
    ResourceBaseHelper::return_to_pool(m_lucky_event_hud_handle);
    m_lucky_event_hud_handle = {};
    if (m_widget_lucky_event_hud) m_widget_lucky_event_hud->return_to_pool(true);
    m_widget_lucky_event_hud = nullptr;
    m_lucky_event_hud_id = {};
}

void ScreenMap::on_lucky_event_available_listener(std::shared_ptr<LuckyEventBase>) {
    show_lucky_event();
}

// Once the event has been activated the quest strip comes back; the button itself is left alone
// here.
void ScreenMap::on_lucky_event_activated_listener(std::shared_ptr<LuckyEventBase>) {
    set_quest_hud_active(true);
}

void ScreenMap::on_lucky_event_expired_listener(std::shared_ptr<LuckyEventBase>) {
    if (m_widget_lucky_event_hud) m_widget_lucky_event_hud->dismiss();
    set_quest_hud_active(true);
}

void ScreenMap::set_quest_hud_active(bool is_active) {
    if (m_widget_quest_hud) m_widget_quest_hud->Owner().set_active(is_active);
}

// Rank change

void ScreenMap::on_rank_change() {
    if (m_scroll_view) {
        for (const auto lineage : LineageEnums::get_lineages(WorldManager::CurrentWorld()))
            m_scroll_offsets[lineage] = m_scroll_view->YMax();
    }
    set_lineage_type(Lineage::Lineage00);
    if (m_widget_lineage_tab_bar) m_widget_lineage_tab_bar->populate(s_world_type, FestivalOffset(), Lineage::Invalid);
    if (m_widget_lineage_socket)
        m_widget_lineage_socket->populate_async(s_world_type, s_lineage_type, m_scroll_view, true);
    refresh_scroll_bounds();
}

// Listeners

void ScreenMap::add_listeners() {
    ScreenBase::add_listeners();
    Currency::add_category_change_listener(CATEGORY_BUSINESS, {this, &ScreenMap::on_currency_business_change_listener});
    Currency::add_category_change_listener(CATEGORY_LINEAGE, {this, &ScreenMap::on_currency_lineage_change_listener});
    BusinessSlot::on_business_unlocked_event.subscribe(this, &ScreenMap::on_business_unlocked_listener);
    BusinessManager::on_business_unlock_available_event.subscribe(this,
                                                                  &ScreenMap::on_business_unlock_available_listener);
    LineageManager::on_lineage_unlocked_event.subscribe(this, &ScreenMap::on_lineage_unlocked_listener);
    LuckyEventManager::on_lucky_event_available_event.subscribe(this, &ScreenMap::on_lucky_event_available_listener);
    LuckyEventManager::on_lucky_event_activated_event.subscribe(this, &ScreenMap::on_lucky_event_activated_listener);
    LuckyEventManager::on_lucky_event_expired_event.subscribe(this, &ScreenMap::on_lucky_event_expired_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(this, &ScreenMap::on_player_rank_changed_listener);
    TutorialBase::on_tutorial_dismiss_event.subscribe(this, &ScreenMap::on_tutorial_dismiss_listener);
    TutorialBase::on_tutorial_show_event.subscribe(this, &ScreenMap::on_tutorial_show_listener);
    WidgetMapNewBusinessVenture::on_widget_map_new_business_venture_shown_event.subscribe(
        this, &ScreenMap::on_widget_map_new_business_venture_shown_listener);
    WidgetLineageTab::on_tab_clicked_event.subscribe(this, &ScreenMap::on_tab_clicked_listener);
    // Clicking the investor acts like clicking the tab of the lineage he introduces, so both
    // events share a listener.
    WidgetLineageVorskIntroduction::on_vorsk_intro_clicked_event.subscribe(this, &ScreenMap::on_tab_clicked_listener);
    Trel::WidgetLineageTabBar::on_purchase_type_click_event.subscribe(this,
                                                                      &ScreenMap::on_purchase_type_click_listener);
    WorldManager::on_world_changed_event.subscribe(this, &ScreenMap::on_world_changed_listener);
    Engine::Localization::on_localize_event.subscribe(this, &ScreenMap::on_language_changed_listener);
    Engine::Screen::on_resized_event.subscribe(this, &ScreenMap::on_anchors_changed_listener);
}

void ScreenMap::remove_listeners() {
    ScreenBase::remove_listeners();
    Currency::remove_category_change_listener(CATEGORY_BUSINESS,
                                              {this, &ScreenMap::on_currency_business_change_listener});
    Currency::remove_category_change_listener(CATEGORY_LINEAGE,
                                              {this, &ScreenMap::on_currency_lineage_change_listener});
    BusinessSlot::on_business_unlocked_event.unsubscribe(this, &ScreenMap::on_business_unlocked_listener);
    BusinessManager::on_business_unlock_available_event.unsubscribe(this,
                                                                    &ScreenMap::on_business_unlock_available_listener);
    LineageManager::on_lineage_unlocked_event.unsubscribe(this, &ScreenMap::on_lineage_unlocked_listener);
    LuckyEventManager::on_lucky_event_available_event.unsubscribe(this, &ScreenMap::on_lucky_event_available_listener);
    LuckyEventManager::on_lucky_event_activated_event.unsubscribe(this, &ScreenMap::on_lucky_event_activated_listener);
    LuckyEventManager::on_lucky_event_expired_event.unsubscribe(this, &ScreenMap::on_lucky_event_expired_listener);
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(this, &ScreenMap::on_player_rank_changed_listener);
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(this, &ScreenMap::on_tutorial_dismiss_listener);
    TutorialBase::on_tutorial_show_event.unsubscribe(this, &ScreenMap::on_tutorial_show_listener);
    WidgetMapNewBusinessVenture::on_widget_map_new_business_venture_shown_event.unsubscribe(
        this, &ScreenMap::on_widget_map_new_business_venture_shown_listener);
    WidgetLineageTab::on_tab_clicked_event.unsubscribe(this, &ScreenMap::on_tab_clicked_listener);
    WidgetLineageVorskIntroduction::on_vorsk_intro_clicked_event.unsubscribe(this, &ScreenMap::on_tab_clicked_listener);
    Trel::WidgetLineageTabBar::on_purchase_type_click_event.unsubscribe(this,
                                                                        &ScreenMap::on_purchase_type_click_listener);
    WorldManager::on_world_changed_event.unsubscribe(this, &ScreenMap::on_world_changed_listener);
    Engine::Localization::on_localize_event.unsubscribe(this, &ScreenMap::on_language_changed_listener);
    Engine::Screen::on_resized_event.unsubscribe(this, &ScreenMap::on_anchors_changed_listener);
}

void ScreenMap::on_currency_business_change_listener(Currency& currency, double delta, std::string_view) {
    const double amount = currency.Amount();
    // Acts only when the amount crosses 2 from below. Going from 1 to 3 passes, since 3 - 2 = 1
    // was under 2; going from 2 to 3 does not, since 2 was there before. This currency changes
    // often, and rebuilding its panel on each change would be wasted work.
    if (!(amount >= 2 && amount - delta < 2)) return;
    const auto businesses = BusinessManager::CurrentWorldSpecific();
    BusinessSlot* slot = businesses ? businesses->get_business_slot_outputing(currency.CurrencyType()) : nullptr;
    if (m_widget_lineage_socket) m_widget_lineage_socket->refresh_widget_business(slot);
    refresh_scroll_bounds();
}

void ScreenMap::on_currency_lineage_change_listener(Currency& currency, double, std::string_view) {
    // Only the currency of the highest unlocked lineage can pay for the next one, so changes in
    // others cannot make an introduction due.
    if (currency.CurrencyType() ==
        LineageManager::get_currency(LineageManager::get_highest_unlocked_lineage(s_world_type)))
        try_show_vorsk_intro();
}

void ScreenMap::on_business_unlocked_listener(BusinessSlot& slot) {
    if (m_widget_lineage_tab_bar) m_widget_lineage_tab_bar->refresh();
    if (m_widget_lineage_socket) {
        m_widget_lineage_socket->refresh_widget_business(&slot);
        m_widget_lineage_socket->show_unlock_fx(&slot);
    }
    // A lineage in which the player has just bought a lot needs no introduction any more.
    WidgetLineageVorskIntroduction::suppress_lineage_intro(slot.LineageType());
    refresh_scroll_bounds();
}

void ScreenMap::on_business_unlock_available_listener(BusinessSlot& slot) {
    // The column holds the shown lineage only; lots of the others are built when show_lineage
    // populates it.
    if (slot.LineageType() != s_lineage_type) return;
    if (m_widget_lineage_socket) m_widget_lineage_socket->refresh_widget_business(&slot);
    refresh_scroll_bounds();
}

void ScreenMap::on_lineage_unlocked_listener(Trel::WorldType world, Lineage lineage) {
    // An unlock in a world that is not on the map changes nothing here; that world's state is read
    // when it is populated.
    if (world != s_world_type) return;
    if (m_widget_lineage_tab_bar) m_widget_lineage_tab_bar->refresh();
    // The tab bar shows all lineages and is refreshed for any unlock, but the column only if the
    // unlocked lineage is the one on screen.
    if (lineage == s_lineage_type && m_widget_lineage_socket) {
        m_widget_lineage_socket->refresh_widget_businesses_async(true, true);
        refresh_scroll_bounds();
    }
    WidgetLineageVorskIntroduction::suppress_lineage_intro(lineage);
}

void ScreenMap::on_player_rank_changed_listener(Trel::WorldType, int, int, std::vector<std::shared_ptr<RewardBase>>) {
    if (IsVorskIntroActive()) dismiss_vorsk_intro();
    // The decision rests on the world this screen shows; the arguments of the event are not used.
    // In other worlds the column and its scroll position stay as they are.
    if (s_world_type == Trel::WorldType::Main) on_rank_change();
}

void ScreenMap::on_tutorial_dismiss_listener(const Engine::Ref<TutorialBase>& tutorial) {
    if (is_tutorial(tutorial, TUTORIAL_BUSINESS_UNLOCK_00)) UIManager::toggle_ui_input(&Owner(), true);
    // The tutorial ends with the step it teaches: its dismissal moves the purchase type on by one,
    // in place of the press that on_purchase_type_click_listener ignores until the tutorial is
    // complete.
    if (is_tutorial(tutorial, TUTORIAL_PURCHASE_TOGGLE_BUTTON_00)) on_purchase_type_click();
}

void ScreenMap::on_tutorial_show_listener(const Engine::Ref<TutorialBase>& tutorial) {
    if (is_tutorial(tutorial, TUTORIAL_BUSINESS_UNLOCK_00) && m_widget_lineage_socket)
        m_widget_lineage_socket->refresh_widget_businesses_async(true, false);
}

void ScreenMap::on_widget_map_new_business_venture_shown_listener() {
    // The new lot's panel and the introduction would compete for attention, so the introduction
    // gives way.
    if (IsVorskIntroActive()) dismiss_vorsk_intro();
}

void ScreenMap::on_tab_clicked_listener(Lineage lineage) {
    // The returned task is not awaited; a quick second click is sorted out by the version in
    // show_lineage.
    show_lineage(lineage);
}

void ScreenMap::on_purchase_type_click_listener() {
    if (TutorialManager::is_complete(TUTORIAL_PURCHASE_TOGGLE_BUTTON_00)) on_purchase_type_click();
}

void ScreenMap::on_world_changed_listener(Trel::WorldType world) {
    // s_world_type is set by populate_async, so a world that is already on the map is not built
    // twice.
    if (world == s_world_type) return;
    // Festivals and the main world use different buttons, so the old one goes before the new world
    // is populated. This also abandons a button that is still loading.
    return_lucky_event_hud();
    populate_async(CancellationSourceDisable().token());
}

void ScreenMap::on_language_changed_listener() {
    relabel_purchase_type();
}

void ScreenMap::on_anchors_changed_listener() {
    refresh_scroll_offset();
}

// Scrolling

bool ScreenMap::IsIdle() const {
    // The prestige handle counts as busy for as long as it is set, which is why the routine and
    // the stop paths have to clear it.
    if (m_prestige_routine || (m_scroll_view && m_scroll_view->IsDragging())) return false;
    return ScreenBase::IsIdle();
}

void ScreenMap::toggle_additional_input(bool is_available) {
    ScreenBase::toggle_additional_input(is_available);
    if (m_scroll_view) m_scroll_view->set_is_enabled(is_available);
}

void ScreenMap::scroll_to_top(bool instant) {
    if (!m_scroll_view) return;
    const Engine::Vec3 position = m_scroll_view->Owner().LocalPosition();
    // Only y changes, so the sideways position of the view is kept. YMin is the top of the map and
    // YMax its bottom.
    const Engine::Vec3 target(position.x, m_scroll_view->YMin(), position.z);
    if (instant) {
        UIHelper::snap_to(m_scroll_view, target);
    } else {
        Engine::SpringPanel::begin(m_scroll_view->Owner(), target, 16);
    }
}

void ScreenMap::scroll_to_bottom(bool instant) {
    if (m_scroll_view) {
        const Engine::Vec3 position = m_scroll_view->Owner().LocalPosition();
        const Engine::Vec3 target(position.x, m_scroll_view->YMax(), position.z);
        if (instant) {
            UIHelper::snap_to(m_scroll_view, target);
        } else {
            Engine::SpringPanel::begin(m_scroll_view->Owner(), target, 16);
        }
    }
    // Raised even without a scroll view, and for an animated scroll as soon as the spring starts,
    // so listeners must not take it to mean that the map has arrived.
    on_snap_to_bottom_event.raise();
}

// Must run after anything that can move the column's top or bottom anchor. If a part is missing,
// the previous limits stay in force.
void ScreenMap::refresh_scroll_bounds() {
    if (!m_scroll_view || !m_scroll_view->Panel() || !m_widget_lineage_socket) return;
    const Node top = m_widget_lineage_socket->get_scroll_min_anchor(false);
    const Node& bottom = m_widget_lineage_socket->AnchorScrollMaxY();
    if (!top || !bottom) return;
    const Engine::SceneObject& space = m_scroll_view->Panel()->Owner();
    const float a = space.inverse_transform_point(top->Position()).y;
    const float b = space.inverse_transform_point(bottom->Position()).y;
    // Take a bottom anchor at -400 when the screen was created, so the map offset is 400. With the
    // bottom still there, the upper limit is -(-400 + 400) = 0. With the top anchor at 600 and a
    // minimum offset of 50, the lower limit is 50 - (600 + 400) = -950. A column that grows
    // upwards raises the top anchor and so lowers the minimum.
    m_scroll_view->set_y_clamp(m_scroll_min_y_offset - (a + m_scroll_map_offset), -(b + m_scroll_map_offset));
}

void ScreenMap::refresh_scroll_offset() {
    if (!m_transform_offset) return;
    const auto root = Owner().get_component_in_parent<Engine::KitRoot>();
    // Without a root to ask, a portrait design of 1080 by 1920 is assumed.
    const Engine::Vec2 design = root ? root->DesignSize() : Engine::Vec2(1080, 1920);
    const float ratio = Engine::Screen::Aspect();
    const float design_ratio = design.x / design.y;
    Engine::Vec3 position = m_transform_offset_origin;
    // Only screens narrower than the design are shifted. At 1080 by 1920 the design ratio is
    // 0.5625; a screen of ratio 0.5 moves the content down by 0.0625 * 1920 * 0.5 = 60 units.
    // Wider screens keep the original position.
    if (ratio < design_ratio) position.y -= (design_ratio - ratio) * design.y * 0.5f;
    m_transform_offset->set_local_position(position);
}

// Scrolls a lineage once to its starting place, the top if it is unlocked and the bottom if not,
// and returns whether it did. Both callers refresh the scroll limits first, since the targets are
// YMin and YMax.
bool ScreenMap::apply_auto_scroll() {
    // A lineage without an entry yet gets one here with false, so it counts as not scrolled.
    auto& applied = m_auto_scroll_applied[s_lineage_type];
    if (applied) return false;
    if (LineageManager::is_unlocked(s_world_type, s_lineage_type)) {
        scroll_to_top(true);
    } else {
        scroll_to_bottom(true);
    }
    applied = true;
    return true;
}

// The prestige sequence

Engine::Routine ScreenMap::prestige_routine() {
    std::string error;
    Node anchor;
    const auto panel = m_scroll_view ? m_scroll_view->Panel() : nullptr;
    if (!m_scroll_view) {
        error = "m_scroll_view is null";
    } else if (!panel) {
        error = "m_scroll_view.panel is null";
    } else if (!m_widget_lineage_socket) {
        // The next condition also assigns the anchor, so the order of these checks matters: the
        // column must be known to exist before it is asked.
        error = "m_widget_lineage_socket is null";
    } else if (!(anchor = m_widget_lineage_socket->get_scroll_min_anchor(true))) {
        error = "Could not get min scroll anchor";
    }

    if (error.empty()) {
        const Engine::Vec3 position = m_scroll_view->Owner().LocalPosition();
        const float a = panel->Owner().inverse_transform_point(anchor->Position()).y;
        // The same formula as the lower limit in refresh_scroll_bounds, but with the anchor that
        // the column returns for true, so the ride can start somewhere other than YMin.
        const Engine::Vec3 start(position.x, m_scroll_min_y_offset - (a + m_scroll_map_offset), position.z);
        const Engine::Vec3 end(position.x, m_scroll_view->YMax(), position.z);
        UIHelper::snap_to(m_scroll_view, start);

        if (!m_widget_welcome_to_lineage && !m_resource_id_widget_prestige_map_reveal.IsNull()) {
            const auto handle = ResourceManager::create_async<WidgetWelcomeToLineage>(
                m_resource_id_widget_prestige_map_reveal, &Owner());
            co_await handle;
            // A card that fails to load is left out and the ride goes on without it.
            if (handle.Status() == Engine::OperationStatus::Succeeded) m_widget_welcome_to_lineage = handle.Result();
        }
        if (m_widget_welcome_to_lineage) m_widget_welcome_to_lineage->show();
        disable_input(&Owner());
        // Each flag is set right after its request, so stopping the routine gives back only what
        // it has taken. While the card is still loading above, that is nothing.
        m_prestige_holds_input = true;
        HUD::dismiss(UISource::Invalid);
        m_prestige_holds_hud = true;
        set_quest_hud_active(false);
        if (m_widget_lineage_tab_bar) m_widget_lineage_tab_bar->Owner().set_active(false);

        // A higher speed shortens the ride: a duration of 3 at speed 2 lasts 1.5 seconds, and a
        // frame of 0.03 seconds then adds 0.02 to t.
        const float duration =
            m_prestige_scroll_duration / Ostrik::ABVariables::ANIMATION_SPEED_RANK_UP_CLOUDS->Value();
        float t = 0;
        // Leaves the map at its start for one frame before the first step moves it.
        co_await Engine::Wait::frame();
        while (t < 1) {
            t += Engine::FrameTime::Delta() / duration;
            // Without a curve the motion is linear. The clamp catches the last step, where t may
            // reach 1.02, and a curve that overshoots, so the map stays between start and end.
            const float k =
                std::clamp(m_prestige_scroll_curve.IsEmpty() ? t : m_prestige_scroll_curve.evaluate(t), 0.0f, 1.0f);
            UIHelper::snap_to(m_scroll_view, start + (end - start) * k);
            if (t >= 1) break;
            co_await Engine::Wait::frame();
        }
        // The curve need not end at exactly 1, so the end position is set outright.
        UIHelper::snap_to(m_scroll_view, end);
    }

    end_prestige_requests();
    if (m_widget_lineage_socket) {
        // The bars are back by now, but the card and the input lock stay until the panels are
        // rebuilt, so the player cannot press a panel that is about to be replaced.
        const auto rebuild = m_widget_lineage_socket->refresh_widget_businesses_async(true, false);
        while (!rebuild.IsDone()) co_await Engine::Wait::frame();
    }
    release_prestige_input();
    // The routine clears its own handle before the event, so a listener that asks IsIdle no longer
    // finds the ride in progress.
    m_prestige_routine = {};
    // An empty text means that the ride took place; otherwise it names what was missing.
    on_welcome_to_lineage_finished_event.raise(error);
}

void ScreenMap::end_prestige_requests() {
    // The exchange makes a second call do nothing. The normal end and both stop paths come through
    // here, and the HUD must get exactly one show for its one dismiss. The quest strip and the tab
    // bar hang on the same flag, since they are hidden right after it is set.
    if (!std::exchange(m_prestige_holds_hud, false)) return;
    HUD::show(UISource::Invalid);
    set_quest_hud_active(true);
    if (m_widget_lineage_tab_bar) m_widget_lineage_tab_bar->Owner().set_active(true);
}

void ScreenMap::release_prestige_input() {
    // The input lock has a flag of its own because it is held longer than the HUD, until the
    // rebuild is over.
    if (std::exchange(m_prestige_holds_input, false)) enable_input(&Owner());
    if (m_widget_welcome_to_lineage) m_widget_welcome_to_lineage->return_to_pool(true);
    m_widget_welcome_to_lineage = nullptr;
}

// A prestige routine that is stopped midway gives back the HUD, the input and the bars that it had taken: the HUD
// counts dismiss requests, and one left standing would keep it hidden for good.
void ScreenMap::stop_prestige() {
    end_prestige_requests();
    release_prestige_input();
}

bool ScreenMap::is_active(const Slot& routine) const {
    // The first check keeps an empty handle from matching m_prestige_routine while that is empty
    // too, which would report a routine that does not run.
    return (routine && routine == m_prestige_routine) || ScreenBase::is_active(routine);
}

void ScreenMap::on_stop_all_coroutines() {
    ScreenBase::on_stop_all_coroutines();
    // The base call has ended the routines, so the handle is cleared here; the routine can no
    // longer reach its own last lines that do it.
    m_prestige_routine = {};
    stop_prestige();
}

void ScreenMap::on_disable() {
    ScreenBase::on_disable();
    // The routine is stopped before its holds are released, so it cannot take them again
    // afterwards.
    Ostrik::CoroutineHelper::stop_coroutine(this, m_prestige_routine);
    stop_prestige();
}

}  // namespace Trel
