/*
 * Runs one lineage tab of the map and passes currency flyoffs on to its counter. Populating stores
 * the lineage with its two predecessors, registers the tab as a flyoff target, subscribes it and
 * refreshes the display. The predecessors decide whether the tab can be seen and whether it can be
 * opened. A click then either raises on_tab_clicked_event or floats a text that names the lineage
 * to unlock first. Subscriptions are keyed by m_lineage_type, so listeners have to come off before
 * that field changes.
 */
#include "ui/map/tabs/widget_lineage_tab.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/sound/sound_helper_trel.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/currency/widget_currency.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

namespace {

bool is_in_hierarchy(const Engine::SceneObject& object) {
    return object.IsActiveInHierarchy();
}

/// Before the world's first lineage the order gives 0, which is no lineage.
LineageType previous_of(WorldType world, LineageType lineage) {
    const LineageType previous = LineageEnums::get_previous(world, lineage);
    return static_cast<int>(previous) == 0 ? LineageType::Invalid : previous;
}

// The rank gate applies to the main world alone; elsewhere the rank is not even read. The
// comparison is strict: with an unlock rank of 5, rank 4 is below the gate and rank 5 has passed
// it.
bool is_ranked_below_tabs() {
    return WorldManager::IsCurrentWorldMain() &&
           PlayerRankManager::get_rank(WorldType::Main) < TrelSettings::UnlockRankLineageTabs();
}

}  // namespace

// The strings are separate from the member names, so renaming a member leaves its string as it
// was. Whatever looks a member up by name depends on the string.
void WidgetLineageTab::describe(Engine::TypeInfo<WidgetLineageTab>& type) {
    type.base<WidgetBase>()
        .field("m_widget_currency", &WidgetLineageTab::m_widget_currency)
        .field("m_display_active", &WidgetLineageTab::m_display_active)
        .field("m_display_inactive", &WidgetLineageTab::m_display_inactive)
        .field("m_display_available", &WidgetLineageTab::m_display_available)
        .field("m_display_unavailable", &WidgetLineageTab::m_display_unavailable)
        .field("m_display_advisor_currency", &WidgetLineageTab::m_display_advisor_currency)
        .field("m_label_advisor_currency", &WidgetLineageTab::m_label_advisor_currency)
        .field("m_icon_lineage", &WidgetLineageTab::m_icon_lineage)
        .field("m_tweens_pulse", &WidgetLineageTab::m_tweens_pulse)
        .field("m_anchor_hint_active", &WidgetLineageTab::m_anchor_hint_active)
        .field("m_anchor_hint_inactive", &WidgetLineageTab::m_anchor_hint_inactive)
        .field("m_anchor_locked_flyoff", &WidgetLineageTab::m_anchor_locked_flyoff)
        .method("on_tab_clicked", &WidgetLineageTab::on_tab_clicked);
}

// Despite its name, it returns nothing to wait for and has refreshed the tab by the time it
// returns.
void WidgetLineageTab::populate_async(Trel::LineageType lineage_type) {
    if (lineage_type == Trel::LineageType::Invalid) {
        // A tab that shows no lineage answers for none.
        remove_listeners();
        m_lineage_type = lineage_type;
        Owner().set_active(false);
        return;
    }
    Owner().set_active(true);
    // This must run while m_lineage_type still holds the old lineage. After the assignment below,
    // the removal would look under the new key and leave the old milestone subscription in place.
    remove_listeners();
    const WorldType world = WorldManager::CurrentWorld();
    m_lineage_type = lineage_type;
    m_lineage_type_previous = previous_of(world, lineage_type);
    m_lineage_type_previous_previous = previous_of(world, m_lineage_type_previous);
    // The currency is found by name: Lineage00 gives "CurrencyLineage00". The enum's names are
    // therefore part of the currency names, and renaming one changes which currency the tab
    // counts.
    m_currency_type = Trel::CurrencyType(std::string("Currency").append(Engine::enum_name(lineage_type)));

    if (m_widget_currency) {
        // A tab can be populated again without being disabled in between, and the flag keeps it
        // from registering twice. on_disable unregisters it and clears the flag, so the next
        // populate registers it anew.
        if (!m_is_registered) FlyoffManager::register_flyoff_currency_target(Engine::Ref<IFlyoffCurrencyTarget>(this));
        m_is_registered = true;
        m_widget_currency->change_currency_type(m_currency_type);
    }
    add_listeners();
    refresh();
}

void WidgetLineageTab::add_listeners() {
    WidgetBase::add_listeners();
    // Without a lineage there is no key to subscribe under. remove_listeners has the same guard,
    // which keeps the two in step.
    if (m_lineage_type == Trel::LineageType::Invalid) return;
    BusinessSlot::add_lineage_milestones_changed_listener(
        m_lineage_type, {this, &WidgetLineageTab::on_lineage_milestones_changed_listener});
    LineageManager::on_lineage_unlocked_event.subscribe(this, &WidgetLineageTab::on_lineage_unlocked_listener);
}

void WidgetLineageTab::remove_listeners() {
    WidgetBase::remove_listeners();
    if (m_lineage_type == Trel::LineageType::Invalid) return;
    BusinessSlot::remove_lineage_milestones_changed_listener(
        m_lineage_type, {this, &WidgetLineageTab::on_lineage_milestones_changed_listener});
    LineageManager::on_lineage_unlocked_event.unsubscribe(this, &WidgetLineageTab::on_lineage_unlocked_listener);
}

void WidgetLineageTab::on_lineage_unlocked_listener(WorldType world, Trel::LineageType lineage_type) {
    // Its counter follows the balance again once the city is open: after a rank-up, the city reopens on the map.
    if (lineage_type == m_lineage_type && world == WorldManager::CurrentWorld()) refresh();
}

void WidgetLineageTab::on_disable() {
    WidgetBase::on_disable();
    if (!m_is_registered) return;
    FlyoffManager::unregister_flyoff_currency_target(Engine::Ref<IFlyoffCurrencyTarget>(this));
    m_is_registered = false;
}

// The order of the tests matters. An unlocked lineage stays available even below the rank gate,
// and so does one with no predecessor; the gate only holds back the rest. Past the gate, one
// unlocked predecessor is enough: with only the first lineage unlocked, the second is available
// and the third is not.
bool WidgetLineageTab::IsAvailable() const {
    const WorldType world = WorldManager::CurrentWorld();
    if (LineageManager::is_unlocked(world, m_lineage_type)) return true;
    if (m_lineage_type_previous == Trel::LineageType::Invalid) return true;
    if (is_ranked_below_tabs()) return false;
    return LineageManager::is_unlocked(world, m_lineage_type_previous);
}

// Looks one lineage further ahead than IsAvailable, so that a tab can be seen before it can be
// opened. With only the first lineage unlocked and the gate passed, the third tab shows as
// unavailable, because the lineage two before it is unlocked, and the fourth stays hidden. Below
// the gate only Lineage00 shows.
bool WidgetLineageTab::IsVisible() const {
    if (is_ranked_below_tabs()) return m_lineage_type == Trel::LineageType::Lineage00;
    return m_lineage_type_previous_previous == Trel::LineageType::Invalid ||
           LineageManager::is_unlocked(WorldManager::CurrentWorld(), m_lineage_type_previous_previous);
}

void WidgetLineageTab::refresh() {
    WidgetBase::refresh();
    if (m_lineage_type == Trel::LineageType::Invalid) return;
    // The icon's theme comes from the lineage's own world, whereas the unlock checks ask about the
    // current world.
    const WorldType world = LineageEnums::get_world(m_lineage_type);
    // The selection lives in ScreenMap and is only copied here, so a tab shows a new selection at
    // its next refresh.
    m_is_active = m_lineage_type == ScreenMap::LineageType();
    refresh_milestones();

    const SpriteInfo sprite =
        ThemeManagerTrel::get_sprite_info_icon(world, CurrencyManager::get_sprite_name(m_currency_type));
    UIHelper::set_sprite(m_icon_lineage, sprite);
    const bool visible = IsVisible();
    // An invisible tab turns off both displays but leaves its own object active, so it can still
    // refresh and appear later.
    if (m_display_active) m_display_active->set_active(visible && m_is_active);
    if (m_display_inactive) m_display_inactive->set_active(visible && !m_is_active);
    const bool available = IsAvailable();
    for (const auto& display : m_display_available) {
        if (display) display->set_active(available);
    }
    for (const auto& display : m_display_unavailable) {
        if (display) display->set_active(!available);
    }
    if (!m_widget_currency) return;
    // The counter follows the unlock, not the availability: a tab can be available to click while
    // its lineage is locked and its counter disabled. The IsEnabled test below limits the
    // immediate update to the refresh that turns the counter off.
    const bool is_unlocked = LineageManager::is_unlocked(WorldManager::CurrentWorld(), m_lineage_type);
    // A disabled counter writes nothing: it first shows the balance as it is now, or a rank-up's reset that is still
    // counting down would stay on the tab half-way.
    if (!is_unlocked && m_widget_currency->IsEnabled())
        static_cast<WidgetNumberBase&>(*m_widget_currency).update_immediate();
    m_widget_currency->set_is_enabled(is_unlocked);
}

void WidgetLineageTab::refresh_milestones() {
    const auto businesses = BusinessManager::CurrentWorldSpecific();
    // Without businesses for the current world the sum is 0, which also hides the advisor currency
    // displays below.
    const double sum = businesses ? businesses->get_milestone_currency_available(m_lineage_type) : 0;
    UIHelper::set_value(m_label_advisor_currency, sum, 2, true);
    for (const auto& display : m_display_advisor_currency) {
        if (display) display->set_active(sum > 0);
    }
}

void WidgetLineageTab::on_lineage_milestones_changed_listener() {
    // A tab out of sight skips the work; refresh computes the sum afresh in any case.
    if (is_in_hierarchy(Owner())) refresh_milestones();
}

void WidgetLineageTab::on_tab_clicked() {
    const bool available = IsAvailable();
    SoundHelperTrel::play_sound_lineage(available);
    if (!available) {
        // A tab whose predecessor is unlocked can still be refused by the rank gate. Asking the
        // player to unlock that predecessor would then be wrong, so the click ends with the sound
        // alone.
        const bool previous_unlocked =
            m_lineage_type_previous == Trel::LineageType::Invalid ||
            LineageManager::is_unlocked(WorldManager::CurrentWorld(), m_lineage_type_previous);
        if (previous_unlocked || !FlyoffManager::Data()) return;
        FlyoffManager::Options options{
            .Text = Engine::Localization::Format("DESCRIPTION_UNLOCK_FIRST",
                                                 LineageManager::get_display_name(m_lineage_type_previous))};
        options.BezierOptions.Start = m_anchor_locked_flyoff;
        FlyoffManager::show_text_up_flyoff(options, FlyoffDepth());
        return;
    }
    // The tab does not switch the map itself. It only announces its lineage, and its displays stay
    // as they are until a refresh.
    on_tab_clicked_event.raise(m_lineage_type);
}

void WidgetLineageTab::pulse() {
    TweenHelper::play(m_tweens_pulse, true, true);
}

// Several icons may exist, some under a display that is turned off, so the first one active in the
// hierarchy is taken. Without one, the counter's destination serves, and without a counter the
// result is an empty node.
WidgetLineageTab::Node WidgetLineageTab::FlyoffDestination() const {
    for (const auto& icon : m_icon_lineage) {
        if (icon && icon->Owner().IsActiveInHierarchy()) return &icon->Owner();
    }
    return m_widget_currency ? m_widget_currency->FlyoffDestination() : Node();
}

WidgetLineageTab::Node WidgetLineageTab::FlyoffTextOrigin() const {
    return m_widget_currency ? m_widget_currency->FlyoffTextOrigin() : Node();
}

bool WidgetLineageTab::IsPaused() const {
    return m_widget_currency && m_widget_currency->IsPaused();
}

// The currency is compared with the one the counter holds, so a tab without a counter takes no
// flyoffs, nor does one that is hidden or disabled.
bool WidgetLineageTab::is_flyoff_relevant(Trel::CurrencyType currency_type) const {
    return m_widget_currency && currency_type == m_widget_currency->CurrencyType() && Owner().IsActiveInHierarchy() &&
           IsEnabled();
}

// The pause is kept by the counter, not by the tab, so there is no second state to keep in step.
// Without a counter this and the calls below do nothing.
void WidgetLineageTab::pause(Node requester) {
    if (m_widget_currency) m_widget_currency->pause(std::move(requester), -1);
}

void WidgetLineageTab::unpause(Node requester) {
    if (m_widget_currency) m_widget_currency->unpause(std::move(requester));
}

void WidgetLineageTab::pull_to_foreground(float delay, bool disable_collision) {
    if (m_widget_currency) m_widget_currency->pull_to_foreground(delay, disable_collision);
}

void WidgetLineageTab::restore_parent() {
    if (m_widget_currency) m_widget_currency->restore_parent();
}

}  // namespace Trel
