/*
 * Drives two festival buttons: the selection button with its mutually exclusive displays, and the
 * launch button with its locked and claim states. The first works out its state in refresh(),
 * which picks the world to show and then the first display that fits; schedule and download events
 * lead back to it. Clicks go to the download screen, the quit popup or the normal selection. The
 * unlock moment starts with the dismissal of one tutorial, waits for a quiet map and plays a clip.
 * Delayed steps keep their handles in slots that is_active() compares.
 */
#include "ui/festival/festival_buttons.h"

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/content/downloads/asset_bundle_manager_trel.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/events/festivals/festival_manager.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/festival/screen_dlc.h"
#include "ui/hud/motion/animation_helper.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {
namespace {

using Ostrik::CoroutineHelper;

constexpr std::string_view TUTORIAL_EVENTS_UNLOCKED_00 = "TutorialEventsUnlocked_00";

void set_active(const WidgetBase::Node& object, bool is_active) {
    if (object) object->set_active(is_active);
}

// Shows up to two decimals without padding: 12 reads "12" and 12.5 reads "12.5".
std::string unlock_rank_text() {
    return Engine::format("{0:0.##}", static_cast<double>(FestivalManager::UnlockRank()));
}

// Calm means that the map is the active screen and that no popup is open or pending.
bool is_map_calm() {
    return ScreenManager::is_active<ScreenMap>() && !PopupManager::is_any_active(false) &&
           !PopupManager::IsPopupPending();
}

}  // namespace

// The bottom bar's button

void WidgetButtonSelectionFestival::describe(Engine::TypeInfo<WidgetButtonSelectionFestival>& type) {
    type.base<WidgetButtonSelectionScreen>()
        .field("m_popup_quit_id", &WidgetButtonSelectionFestival::m_popup_quit_id)
        .field("m_icons_festival", &WidgetButtonSelectionFestival::m_icons_festival)
        .field("m_label_timer", &WidgetButtonSelectionFestival::m_label_timer)
        .field("m_labels_unlock_rank", &WidgetButtonSelectionFestival::m_labels_unlock_rank)
        .field("m_display_claim", &WidgetButtonSelectionFestival::m_display_claim)
        .field("m_display_dlc_unavailable", &WidgetButtonSelectionFestival::m_display_dlc_unavailable)
        .field("m_display_exit_festival", &WidgetButtonSelectionFestival::m_display_exit_festival)
        .field("m_display_preview", &WidgetButtonSelectionFestival::m_display_preview)
        .field("m_display_locked_info", &WidgetButtonSelectionFestival::m_display_locked_info)
        .field("m_animation_unlock", &WidgetButtonSelectionFestival::m_animation_unlock)
        .field("m_animation_unlock_delay", &WidgetButtonSelectionFestival::m_animation_unlock_delay)
        .field("m_locked_info_dismiss_delay", &WidgetButtonSelectionFestival::m_locked_info_dismiss_delay)
        .field("m_progress_bar_download", &WidgetButtonSelectionFestival::m_progress_bar_download)
        .method("on_dlc_unavailable_click", &WidgetButtonSelectionFestival::on_dlc_unavailable_click)
        .method("on_exit_click", &WidgetButtonSelectionFestival::on_exit_click);
}

void WidgetButtonSelectionFestival::on_create() {
    WidgetButtonSelectionScreen::on_create();
    // Gathered after the base's on_create(). show_display() and DisplayState() know only the nodes
    // in this list, so a new display has to be added here.
    m_display_states = {m_display_available, m_display_claim,    m_display_dlc_unavailable, m_display_exit_festival,
                        m_display_preview,   m_display_selected, m_display_unavailable};
    // A player who has festivals unlocked already counts as having seen the moment, so refresh()
    // can hide the unlock animation.
    if (FestivalManager::IsUnlocked()) SaveSystem::set_bool(SAVE_KEY_HAS_SEEN_UNLOCK, true);
}

// Turns one listed display on and the others off, which keeps the states exclusive. A null
// `display` turns them all off.
void WidgetButtonSelectionFestival::show_display(const Node& display) {
    for (const auto& each : m_display_states) set_active(each, each == display);
}

// Gives the first active display in list order, or null when none is on.
WidgetBase::Node WidgetButtonSelectionFestival::DisplayState() const {
    for (const auto& each : m_display_states) {
        if (each && each->IsActiveSelf()) return each;
    }
    return nullptr;
}

void WidgetButtonSelectionFestival::refresh() {
    // Calls WidgetBase directly and passes over WidgetButtonSelectionScreen; the display is chosen
    // below.
    WidgetBase::refresh();
    // Inside a festival the button is only a way out, so this test comes before lock, download and
    // rewards.
    if (WorldManager::IsCurrentWorldFestival()) {
        m_world_type = WorldManager::CurrentWorld();
        return show_display(m_display_exit_festival);
    }
    // Set before the later steps, because the disk check, the icons and the click handlers use
    // this world.
    m_world_type = FestivalManager::DisplayedFestival();
    // Done ahead of the returns below, so that the rank is up to date in the unavailable state
    // too.
    UIHelper::set_value(m_labels_unlock_rank, unlock_rank_text());
    if (!m_is_available || !FestivalManager::IsUnlockedScreen()) return show_display(m_display_unavailable);
    // The unlock object is hidden once the moment was seen, except while its clip still runs,
    // which a filled m_wait_unlock_clip tells.
    if (m_animation_unlock && SaveSystem::get_bool(SAVE_KEY_HAS_SEEN_UNLOCK) && !m_wait_unlock_clip)
        m_animation_unlock->Owner().set_active(false);

    // Without the assets on disk the button stops here: icons, rewards and timer wait for a later
    // refresh().
    if (!FestivalManager::is_available_on_disk(m_world_type)) {
        show_display(m_display_dlc_unavailable);
        *m_asset_bundle_labels = FestivalManager::get_asset_bundle_labels(m_world_type);
        // Stops the routine of an earlier refresh() first, so that repeated calls do not leave two
        // of them driving the same bar. The new one gets refresh() as its callback, so the display
        // can be worked out again.
        stop_coroutine(m_download_routine);
        if (m_progress_bar_download && !m_asset_bundle_labels->empty())
            CoroutineHelper::start_coroutine(
                this,
                AssetBundleManagerTrel::asset_bundles_coroutine(m_progress_bar_download, m_asset_bundle_labels,
                                                                {this, &WidgetButtonSelectionFestival::refresh}),
                m_download_routine);
        return;
    }
    // Icons are requested only past the disk check. The display below does not wait for them.
    load_icons_async(m_world_type);

    // From here the first match wins: unclaimed rewards, then selection, then available or
    // preview.
    if (FestivalManager::HasUnclaimedRewards()) return show_display(m_display_claim);
    if (m_is_selected) return show_display(m_display_selected);
    // Preview needs a next festival and no current one. If neither exists, the button still reads
    // as available.
    if (FestivalManager::CurrentFestival() != Trel::WorldType::Invalid ||
        FestivalManager::NextFestival() == Trel::WorldType::Invalid) {
        show_display(m_display_available);
        // The label belongs to a display that is also used without an active festival, so that
        // case has to stop the timer as well as hide the label.
        if (FestivalManager::IsActive()) {
            if (m_label_timer) m_label_timer->Owner().set_active(true);
            start_timer({m_label_timer});
        } else if (m_label_timer) {
            stop_timer(m_label_timer);
            m_label_timer->Owner().set_active(false);
        }
        return;
    }
    show_display(m_display_preview);
}

Engine::Task<> WidgetButtonSelectionFestival::load_icons_async(Trel::WorldType world) {
    const auto token = CancellationSourceDisable().token();
    const auto sprite = co_await ThemeManagerTrel::get_sprite_info_icon_async(world, "IconFestival", token);
    // The await may outlast the request, so a cancelled token keeps late icons from being applied.
    if (token.is_cancelled()) co_return;
    UIHelper::set_sprite(m_icons_festival, sprite);
}

// One remaining time serves any label, hence the unused parameter.
double WidgetButtonSelectionFestival::get_timer_seconds(const Label&) const {
    return FestivalManager::TimeRemaining();
}

// An open button leads to the download screen, the quit popup or the normal selection. A locked
// one can at most show its info.
void WidgetButtonSelectionFestival::on_click() {
    if (m_is_available && FestivalManager::IsUnlockedScreen()) {
        // Limited to the main world, because in a festival world the click must still reach
        // on_exit_click().
        if (!FestivalManager::is_available_on_disk(m_world_type) && WorldManager::IsCurrentWorldMain())
            return on_dlc_unavailable_click();
        if (WorldManager::IsCurrentWorldFestival()) return on_exit_click();
        return WidgetButtonSelectionScreen::on_click();
    }
    // The locked info appears only once the main world's specific product exists and is unlocked.
    if (!ProductManager::WorldSpecificMain() || !ProductManager::WorldSpecificMain()->IsUnlocked()) return;
    // An info already visible is left alone, so further clicks do not restart its delay.
    if (!m_display_locked_info || m_display_locked_info->IsActiveSelf()) return;
    m_display_locked_info->set_active(true);
    CoroutineHelper::wait_to_call(this, {this, &WidgetButtonSelectionFestival::hide_locked_info}, m_wait_locked_info,
                                  m_locked_info_dismiss_delay);
}

void WidgetButtonSelectionFestival::hide_locked_info() {
    // Empties the slot so that is_active() no longer reports the finished wait.
    m_wait_locked_info = {};
    set_active(m_display_locked_info, false);
}

void WidgetButtonSelectionFestival::on_dlc_unavailable_click() {
    // A click while the download screen is open leaves it again by going home.
    if (ScreenManager::is_active<ScreenDLC>()) return ScreenManager::go_back_to_home({UISource::HUDButtonFestivals});
    ScreenManager::show<ScreenDLC>({m_world_type, UISource::HUDButtonFestivals});
}

void WidgetButtonSelectionFestival::on_exit_click() {
    // The name from the field wins, and PopupFestivalQuit serves when the field is empty.
    PopupManager::show(PopupID::from_name(m_popup_quit_id.empty() ? "PopupFestivalQuit" : m_popup_quit_id),
                       {UISource::HUDButtonQuitFestival});
}

// The unlock moment

void WidgetButtonSelectionFestival::on_tutorial_dismiss_listener(const Engine::Ref<TutorialBase>& tutorial) {
    if (!tutorial || tutorial->ClassName() != TUTORIAL_EVENTS_UNLOCKED_00) return;
    // Made active ahead of the clip, which on_unlock_moment() starts after the delay.
    if (m_animation_unlock) m_animation_unlock->Owner().set_active(true);
    if (is_map_calm()) wait_for_unlock_moment(m_animation_unlock_delay);
}

void WidgetButtonSelectionFestival::wait_for_unlock_moment(float delay) {
    CoroutineHelper::wait_to_call(this, {this, &WidgetButtonSelectionFestival::on_unlock_moment}, m_wait_unlock, delay);
}

void WidgetButtonSelectionFestival::on_unlock_moment() {
    m_wait_unlock = {};
    // Looks again every half second until the map is calm. The first wait uses the delay from the
    // field instead.
    if (!is_map_calm()) return wait_for_unlock_moment(0.5f);
    if (TutorialManager::is_ui_busy(true)) return;
    // Saved when the clip starts, not when it ends. A refresh() during the clip therefore finds
    // the key set and relies on m_wait_unlock_clip to leave the object visible.
    SaveSystem::set_bool(SAVE_KEY_HAS_SEEN_UNLOCK, true);
    // Without an animation the length is 0 and the callback below has nothing to hide.
    const float length = m_animation_unlock ? AnimationHelper::play(m_animation_unlock, m_animation_unlock->Clip()) : 0;
    // The callback holds a Ref and tests it, because it runs only after the clip's length has
    // passed.
    const Engine::Ref<WidgetButtonSelectionFestival> self(this);
    CoroutineHelper::wait_to_call(
        this,
        [self] {
            if (!self) return;
            self->m_wait_unlock_clip = {};
            if (self->m_animation_unlock) self->m_animation_unlock->Owner().set_active(false);
        },
        m_wait_unlock_clip, length);
}

bool WidgetButtonSelectionFestival::is_active(const Engine::RoutineHandle& handle) const {
    // The handle itself is tested first, since an empty one would equal any slot that is idle.
    if (handle && (handle == m_download_routine || handle == m_wait_unlock || handle == m_wait_unlock_clip ||
                   handle == m_wait_locked_info))
        return true;
    return WidgetButtonSelectionScreen::is_active(handle);
}

void WidgetButtonSelectionFestival::on_stop_all_coroutines() {
    // These are the same four slots that is_active() compares, so a new routine slot belongs in
    // both places.
    m_download_routine = m_wait_unlock = m_wait_unlock_clip = m_wait_locked_info = {};
    WidgetButtonSelectionScreen::on_stop_all_coroutines();
}

void WidgetButtonSelectionFestival::on_disable() {
    // An info left on would make on_click() return early once the widget is enabled again.
    set_active(m_display_locked_info, false);
    WidgetButtonSelectionScreen::on_disable();
}

void WidgetButtonSelectionFestival::on_label_download_complete_listener(const std::string&,
                                                                        const std::exception_ptr& error) {
    // A failed download changes nothing here, so the display stays as it was.
    if (!error) refresh();
}

void WidgetButtonSelectionFestival::add_listeners() {
    // Removing first means that a repeated call does not subscribe the handlers twice.
    remove_listeners();
    WidgetButtonSelectionScreen::add_listeners();
    AssetBundleManager::on_label_download_complete_event.subscribe(
        this, &WidgetButtonSelectionFestival::on_label_download_complete_listener);
    FestivalManager::on_festival_rewards_claimed_event.subscribe(
        this, &WidgetButtonSelectionFestival::on_festival_rewards_claimed_listener);
    FestivalManager::on_festival_schedule_changed_event.subscribe(this, &WidgetButtonSelectionFestival::refresh);
    WorldManager::on_world_changed_event.subscribe(this, &WidgetButtonSelectionFestival::on_world_changed_listener);
    TutorialBase::on_tutorial_dismiss_event.subscribe(this,
                                                      &WidgetButtonSelectionFestival::on_tutorial_dismiss_listener);
}

// Has to match add_listeners() pair by pair, or an event would go on calling this widget after its
// removal.
void WidgetButtonSelectionFestival::remove_listeners() {
    WidgetButtonSelectionScreen::remove_listeners();
    AssetBundleManager::on_label_download_complete_event.unsubscribe(
        this, &WidgetButtonSelectionFestival::on_label_download_complete_listener);
    FestivalManager::on_festival_rewards_claimed_event.unsubscribe(
        this, &WidgetButtonSelectionFestival::on_festival_rewards_claimed_listener);
    FestivalManager::on_festival_schedule_changed_event.unsubscribe(this, &WidgetButtonSelectionFestival::refresh);
    WorldManager::on_world_changed_event.unsubscribe(this, &WidgetButtonSelectionFestival::on_world_changed_listener);
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(this,
                                                        &WidgetButtonSelectionFestival::on_tutorial_dismiss_listener);
}

// The launch button

void WidgetButtonLaunchFestival::describe(Engine::TypeInfo<WidgetButtonLaunchFestival>& type) {
    type.base<WidgetButtonBase>()
        .field("m_display_claim_rewards", &WidgetButtonLaunchFestival::m_display_claim_rewards)
        .field("m_display_festivals_locked", &WidgetButtonLaunchFestival::m_display_festivals_locked)
        .field("m_label_unlock_rank", &WidgetButtonLaunchFestival::m_label_unlock_rank);
}

bool WidgetButtonLaunchFestival::IsBlocked() const {
    // A missing unlock blocks only when IsUnlockedScreen() holds, whereas unclaimed rewards block
    // in either case. While blocked, neither the default nor the unavailable display is wanted.
    const bool is_locked = !FestivalManager::IsUnlocked() && FestivalManager::IsUnlockedScreen();
    return is_locked || FestivalManager::HasUnclaimedRewards();
}

bool WidgetButtonLaunchFestival::ShouldShowDefault() const {
    // The default display stands in where no unavailable one is set, so that an unavailable button
    // still shows something.
    return !IsBlocked() && (m_is_available || !m_display_unavailable);
}

bool WidgetButtonLaunchFestival::ShouldShowUnavailable() const {
    return !IsBlocked() && !m_is_available;
}

void WidgetButtonLaunchFestival::refresh() {
    WidgetButtonBase::refresh();
    // HasUnclaimedRewards() also feeds IsBlocked(), so the claim display takes the place of the
    // default and unavailable ones.
    set_active(m_display_claim_rewards, FestivalManager::HasUnclaimedRewards());
    set_active(m_display_festivals_locked, !FestivalManager::IsUnlocked());
    UIHelper::set_value(m_label_unlock_rank, unlock_rank_text());
}

}  // namespace Trel
